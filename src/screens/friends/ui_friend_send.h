// The friend-send popup: asks the player to confirm a friend request to another player and to type a tag for
// them. It answers its caller through the context's callback and sends nothing itself.
#pragma once

#include "binding/command_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "model/popups/social_popups.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIFriendSendModel final : public UIBaseCanvasModel {
public:
    /// The asked player.
    int ID = 0;
    /// Shown as plain text: another player's name.
    Binding::StringProperty Name;
    Binding::IntProperty Level;
    Binding::ColorProperty LevelColor;
    Binding::StringProperty ClanTag;
    /// The tag the player types for the new friend.
    Binding::StringProperty Tag;
    Binding::CommandProperty<> Confirm;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIFriendSendModel, (UIBaseCanvasModel), (Name, Level, LevelColor, ClanTag, Tag, Confirm), (), ())
};

/// Shows the context's request at each opening. The caller's callback is called once per request, only while
/// the popup is `Opened`: with `Result` 1 and the typed tag on confirm, 0 and no tag on cancel or close. The
/// popup then closes itself with a back.
class UIFriendSendController final : public UIBaseController<UIFriendSendModel> {
public:
    using Data = Model::FriendSendData;
    using ResponseData = Model::FriendSendResponseData;

    void ConfirmRequest() { Answer(true); }
    void Cancel() { Answer(false); }

protected:
    void OnModelSet() override;
    Task<> OnActivate() override;

private:
    void Answer(bool send);

    Injected<Core::IGameStateModel> _states;
    Injected<Model::FriendSendContext> _context;

    REFLECT_INJECTABLE(UIFriendSendController, (UIBaseController<UIFriendSendModel>), (), (), (_states, _context))
};

}  // namespace Mitosa::UI
