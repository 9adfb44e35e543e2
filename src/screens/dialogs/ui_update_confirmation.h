// The popup that offers an available update of the app.
#pragma once

#include <functional>

#include "binding/command_property.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIUpdatePopupModel final : public UIBaseCanvasModel {
public:
    Binding::CommandProperty<> Confirm;
    Binding::CommandProperty<> RemindLater;

    UILayerEnum Layer() const override { return UILayerEnum::Popups; }

    REFLECT_TARGET(UIUpdatePopupModel, (UIBaseCanvasModel), (Confirm, RemindLater), (), ())
};

/// Opened by its caller outside the game states, and closed by it. Each `Open` is answered once, and only while
/// the popup is `Opened`: true for the update, false for later or the close control. A double tap therefore
/// neither counts two refusals nor starts two updates.
class UIUpdateConfirmationController final : public UIBaseController<UIUpdatePopupModel> {
public:
    void Open(std::function<void(bool)> callback);

protected:
    void OnModelSet() override;

private:
    void Answer(bool update);

    std::function<void(bool)> _callback;

    REFLECT_INJECTABLE(UIUpdateConfirmationController, (UIBaseController<UIUpdatePopupModel>), (), (), ())
};

}  // namespace Mitosa::UI
