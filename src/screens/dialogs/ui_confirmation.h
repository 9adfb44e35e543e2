// The confirmation popup: a title, a message and OK and Cancel, answering the request that its caller stored in
// the confirmation states' context.
#pragma once

#include <functional>

#include "binding/command_property.h"
#include "binding/properties.h"
#include "model/popups/confirmation_request.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

using Model::ConfirmationResultEnum;
using Model::UIConfirmationRequest;

class UIConfirmationModel final : public UIBaseCanvasModel {
public:
    Binding::StringProperty MessageText;
    Binding::StringProperty TitleText;
    Binding::CommandProperty<> Ok;
    Binding::CommandProperty<> Cancel;
    Binding::BoolProperty OkEnabled;
    Binding::BoolProperty CancelEnabled;

    UILayerEnum Layer() const override { return UILayerEnum::Popups; }

    REFLECT_TARGET(UIConfirmationModel, (UIBaseCanvasModel),
                   (MessageText, TitleText, Ok, Cancel, OkEnabled, CancelEnabled), (), ())
};

/// Shows each request stored in the context, as it is stored. A request is answered at most once, and only while
/// the popup is `Opened`: a second tap, one during the opening or closing animation, or one after the answer when
/// no new request came, does nothing. The close control answers `Cancel`. The caller closes the popup from its
/// callback.
class UIConfirmationController final : public UIBaseController<UIConfirmationModel> {
public:
    void Ok() { Answer(ConfirmationResultEnum::Ok); }
    void Cancel() { Answer(ConfirmationResultEnum::Cancel); }

protected:
    void OnModelSet() override;

private:
    void Show(const UIConfirmationRequest& request);
    void Answer(ConfirmationResultEnum result);

    Injected<Model::ConfirmationContext> _context;
    /// The shown request's callback, until it has answered.
    std::function<void(ConfirmationResultEnum)> _callback;

    REFLECT_INJECTABLE(UIConfirmationController, (UIBaseController<UIConfirmationModel>), (), (), (_context))
};

}  // namespace Mitosa::UI
