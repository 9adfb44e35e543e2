// The popups, pushed over any state with `Additive` and closed with a back. A requester writes the state's
// context first (the manager registers each context in the root's container under its own class), and the
// popup's screen reads the same object.
#pragma once

#include "core/gamestate/base_game_state.h"
#include "model/popups/confirmation_request.h"
#include "model/popups/social_popups.h"

namespace Mitosa::App {

/// The generic confirmation; its context also serves the friend-deletion and leave-battle confirmations.
class CommonConfirmationState final : public Core::ContextedGameState<Model::ConfirmationContext> {
public:
    using Context = Model::ConfirmationContext;

protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(CommonConfirmationState, (Core::ContextedGameState<Model::ConfirmationContext>), (), (), ())
};

/// Shows the confirmation screen over the common confirmation's context.
class DeleteFriendConfirmationState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(DeleteFriendConfirmationState, (Core::BaseGameState), (), (), ())
};

class FriendSendConfirmationState final : public Core::ContextedGameState<Model::FriendSendContext> {
public:
    using Context = Model::FriendSendContext;

protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(FriendSendConfirmationState, (Core::ContextedGameState<Model::FriendSendContext>), (), (), ())
};

class ChatModerationState final : public Core::ContextedGameState<Model::ChatModerationContext> {
public:
    using Context = Model::ChatModerationContext;

protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(ChatModerationState, (Core::ContextedGameState<Model::ChatModerationContext>), (), (), ())
};

class MergeAccountConfirmationState final : public Core::ContextedGameState<Model::MergeAccountContext> {
public:
    using Context = Model::MergeAccountContext;

protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(MergeAccountConfirmationState, (Core::ContextedGameState<Model::MergeAccountContext>), (), (),
                       ())
};

}  // namespace Mitosa::App
