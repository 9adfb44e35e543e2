// The menu proper: the nickname, the title line that says how the connection stands, and the rooms of every
// cluster, where a click moves the player to another room.
#pragma once

#include <optional>
#include <string>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "engine/base/task.h"
#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/serial_disposable.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "model/room/server_list_model.h"
#include "storage/local_storage.h"
#include "ui/manager/ui_base_controller.h"
#include "ui/widgets/ui_properties.h"

namespace Mitosa::Storage {
class SettingsStorage;
}
namespace Mitosa::Model {
class GameConfigSingleton;
}

namespace Mitosa::UI {

class UIMainMenuModel final : public UIBaseCanvasModel {
public:
    /// One room of the list.
    class RoomElementData final : public Binding::BaseListElementData {
    public:
        Net::RoomId ID = Net::RoomId::Empty;
        Binding::IntProperty Online;
        Binding::BoolProperty IsSelected;
        Binding::BoolProperty IsConnected;
        Binding::SpriteProperty FlagSprite;
        Binding::SpriteProperty RoomTypeSprite;
        /// "3:1": the server and the room's number on it.
        Binding::StringProperty RoomIdText;
        Binding::StringProperty RoomTypeText;

        REFLECT_TARGET(RoomElementData, (Binding::BaseListElementData),
                       (Online, IsSelected, IsConnected, FlagSprite, RoomTypeSprite, RoomIdText, RoomTypeText), (), ())
    };

    RoomIdProperty SelectedRoom{Net::RoomId::Empty};
    Binding::ListProperty<RoomElementData> Rooms;
    Binding::StringProperty Title{"Title"};
    Binding::StringProperty NickName{""};
    Binding::CommandProperty<> Play;
    Binding::CommandProperty<> Spectate;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIMainMenuModel, (UIBaseCanvasModel), (SelectedRoom, Rooms, Title, NickName, Play, Spectate), (), ())
};

/// The nickname and the title are bound once the settings have been read, for the whole run; the room list is
/// rebuilt at each opening and followed until the screen closes. Rows are ordered by room type, then fullest
/// first; rows that tie keep their order.
class UIMainMenuController final : public UIBaseController<UIMainMenuModel> {
public:
    using RoomElementData = UIMainMenuModel::RoomElementData;

    /// Room type first (by its number), then more players first.
    static bool Precedes(const RoomElementData& left, const RoomElementData& right);

protected:
    void OnModelSet() override;
    void OnAfterActivate() override;

private:
    Task<> BindSettings();
    void BindTitle();
    /// The text for a state of the server list, or none when the state says nothing.
    static std::optional<std::string> OfflineText(const Net::ServerListState& state);
    void FollowConnection(Model::RoomConnectionStateEnum state);
    void BindRooms(Rx::CompositeDisposable& disposables);
    void AddElement(const Model::RoomListModel::Entry& entry);
    void RemoveElement(Net::RoomId id);
    void UpdateElement(const Model::RoomListModel::Entry& entry);
    void UpdateElement(RoomElementData& row, const Model::RoomListModel::Entry& entry);
    void MarkRows();
    void RoomClicked(Net::RoomId id);
    /// The last row with that id, searching from the end; null when there is none.
    std::shared_ptr<RoomElementData> FindRow(Net::RoomId id) const;

    Injected<Storage::ILocalStorage> _storage;
    Injected<Model::ServerListModel> _serverList;
    Injected<Model::RoomModel> _room;
    Injected<Model::RoomListModel> _roomList;
    Storage::SettingsStorage* _settings = nullptr;
    const Model::GameConfigSingleton* _config = nullptr;
    Task<> _binding;
    /// The title's present source: the server list's news while disconnected, the room's otherwise.
    Rx::SerialDisposable _titleSource;

    REFLECT_INJECTABLE(UIMainMenuController, (UIBaseController<UIMainMenuModel>), (), (),
                       (_storage, _serverList, _room, _roomList))
};

}  // namespace Mitosa::UI
