// The friends screen: the player's friends with online state, level, room and the player's own tag for each.
// A tag can be edited, a friend deleted after a confirmation, and an online friend's room joined with a tap.
#pragma once

#include <cstdint>
#include <memory>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "model/account/friends_model.h"
#include "model/popups/confirmation_request.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::Model {
class GameConfigSingleton;
}

namespace Mitosa::UI {

class UIFriendsModel final : public UIBaseCanvasModel {
public:
    class FriendData final : public Binding::BaseListElementData {
    public:
        std::int32_t ID = 0;
        /// The friend's room; its cluster is `None` for a friend who is in no room the client knows.
        Net::RoomId Room = Net::RoomId::Empty;
        /// Both shown as plain text.
        Binding::StringProperty Name;
        Binding::StringProperty Tag;
        Binding::BoolProperty IsEditingTag{false};
        /// Edits the tag, or saves it while it is being edited.
        Binding::CommandProperty<> EditTag;
        Binding::IntProperty Level;
        Binding::BoolProperty Online;
        Binding::StringProperty OfflineTime;
        Binding::SpriteProperty ClusterIcon;
        Binding::StringProperty RoomId;
        Binding::CommandProperty<> Connect;
        Binding::CommandProperty<> Delete;

        REFLECT_TARGET(FriendData, (Binding::BaseListElementData),
                       (Name, Tag, IsEditingTag, EditTag, Level, Online, OfflineTime, ClusterIcon, RoomId, Connect,
                        Delete),
                       (), ())
    };

    Binding::ListProperty<FriendData> Friends;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIFriendsModel, (UIBaseCanvasModel), (Friends), (), ())
};

/// The rows are rebuilt at each opening and follow `FriendsModel` while the screen is open; the list is asked
/// for at once and every `kPollSeconds`. Rows are sorted after each update, unless a tag is being edited, so that
/// the row being edited keeps its place and its text. A row's commands hold the row weakly: only the list owns
/// it.
class UIFriendsController final : public UIBaseController<UIFriendsModel> {
public:
    using FriendData = UIFriendsModel::FriendData;

    static constexpr double kPollSeconds = 10.0;

    static bool Precedes(const FriendData& left, const FriendData& right);

    void EditTag(FriendData& row);
    void Connect(const FriendData& row);
    void Delete(std::int32_t id, const std::string& name);

protected:
    void OnModelSet() override;
    void OnAfterActivate() override;

private:
    void AddRow(const Model::FriendsModel::Entry& entry);
    void UpdateRow(FriendData& row, const Model::FriendsModel::Entry& entry);
    void RemoveRow(std::int32_t id);
    std::shared_ptr<FriendData> FindRow(std::int32_t id) const;
    bool AnyRowEditing() const;

    Injected<Core::IGameStateModel> _states;
    Injected<Model::FriendsModel> _friends;
    Injected<Model::RoomModel> _room;
    Injected<Model::RoomListModel> _roomList;
    Injected<Model::ConfirmationContext> _confirmation;
    const Model::GameConfigSingleton* _config = nullptr;

    REFLECT_INJECTABLE(UIFriendsController, (UIBaseController<UIFriendsModel>), (), (),
                       (_states, _friends, _room, _roomList, _confirmation))
};

}  // namespace Mitosa::UI
