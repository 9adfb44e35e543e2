// The friend-request popup: an incoming friend request or clan invitation with accept and decline. It is opened
// directly by whoever received the request, not by a game state.
#pragma once

#include <cstdint>
#include <functional>

#include "binding/command_property.h"
#include "binding/properties.h"
#include "model/popups/social_popups.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIFriendReceiveModel final : public UIBaseCanvasModel {
public:
    /// A clan invitation rather than a friend request.
    Binding::BoolProperty IsClan;
    /// Literal rich text: the name helpers shield the requester's name and tag.
    Binding::StringProperty Name;
    Binding::IntProperty Level;
    Binding::ColorProperty LevelColor;
    Binding::CommandProperty<> Accept;

    UILayerEnum Layer() const override { return UILayerEnum::Popups; }

    REFLECT_TARGET(UIFriendReceiveModel, (UIBaseCanvasModel), (IsClan, Name, Level, LevelColor, Accept), (), ())
};

/// Shows one request at a time. A request that arrives while the popup is anything but closed is answered
/// `Busy` at once and leaves the request on screen as it was. An opened request is declined by itself after
/// `kAutoDeclineSeconds`. Each request is answered exactly once, and a tap counts only while the popup is
/// `Opened`.
class UIFriendReceiveController final : public UIBaseController<UIFriendReceiveModel> {
public:
    using Data = Model::FriendReceiveData;
    using RequestTypeEnum = Model::RequestTypeEnum;
    using ResultEnum = Model::FriendReceiveResultEnum;

    static constexpr double kAutoDeclineSeconds = 8.0;

    /// Shows `data`, or calls its callback with `Busy` at once.
    void TryOpen(Data data);
    void Confirm() { Answer(ResultEnum::Accept); }
    void Decline() { Answer(ResultEnum::Decline); }

protected:
    void OnModelSet() override;
    void OnAfterActivate() override;

private:
    void Answer(ResultEnum result);

    /// The shown request's callback, until it has been answered.
    std::function<void(ResultEnum)> _callback;

    REFLECT_INJECTABLE(UIFriendReceiveController, (UIBaseController<UIFriendReceiveModel>), (), (), ())
};

}  // namespace Mitosa::UI
