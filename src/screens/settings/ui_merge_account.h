// The question that a link to a social account raises when that account already has game progress of its own:
// keep this device's progress, take the linked account's, or leave things as they are.
#pragma once

#include "binding/command_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "model/popups/social_popups.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::UI {

class UIMergeAccountPopupModel final : public UIBaseCanvasModel {
public:
    Binding::CommandProperty<> Cancel;
    Binding::StringProperty AcceptRemoteText;
    Binding::StringProperty AcceptLocalText;
    Binding::CommandProperty<> AcceptRemote;
    Binding::CommandProperty<> AcceptLocal;
    Binding::BoolProperty AcceptLocalEnabled;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIMergeAccountPopupModel, (UIBaseCanvasModel),
                   (Cancel, AcceptRemoteText, AcceptLocalText, AcceptRemote, AcceptLocal, AcceptLocalEnabled), (), ())
};

/// Shows the request that the settings stored in the merge state's context, each time it opens, and answers
/// through the context's callback, then closes. It answers once per opening and only while `Opened`: a second
/// tap, or one during the opening or closing animation, does nothing. The close control answers `Cancel`.
class UIMergeAccountConfirmationController final : public UIBaseController<UIMergeAccountPopupModel> {
public:
    using Request = Model::MergeAccountRequest;

    void Answer(Model::MergeConfirmationResultEnum result);

protected:
    void OnModelSet() override;
    Task<> OnActivate() override;

private:
    Injected<Core::IGameStateModel> _states;
    Injected<Model::MergeAccountContext> _context;
    /// This opening has answered.
    bool _answered = true;

    REFLECT_INJECTABLE(UIMergeAccountConfirmationController, (UIBaseController<UIMergeAccountPopupModel>), (), (),
                       (_states, _context))
};

}  // namespace Mitosa::UI
