// The connected menu and what opens over it: the shop, settings, friends, clan and chat screens, and spectating.
#pragma once

#include "core/gamestate/base_game_state.h"

namespace Mitosa::App {

/// The menu of a connected client. The ping and frame-rate overlay opens here and no state closes it.
class MainMenuState final : public Core::BaseGameState {
public:
    /// The coin header shows no battle score here.
    void OnBeforeActivate() override;

protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;

    REFLECT_INJECTABLE(MainMenuState, (Core::BaseGameState), (), (), ())
};

/// The shop, settings and friends keep the menu's button bar and level bar (the shop its coin header too).
class ShopState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(ShopState, (Core::BaseGameState), (), (), ())
};

class SettingsState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(SettingsState, (Core::BaseGameState), (), (), ())
};

class FriendsState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(FriendsState, (Core::BaseGameState), (), (), ())
};

/// The clan screen alone; it returns with a back.
class ClanState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(ClanState, (Core::BaseGameState), (), (), ())
};

/// Watching another player, with the leaderboard.
class SpectateState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(SpectateState, (Core::BaseGameState), (), (), ())
};

/// The chat over the board; the spectator stays on across it, so a chat opened while spectating keeps watching.
class ChatState final : public Core::BaseGameState {
protected:
    void BuildActivationSchema() override;
    void BuildDeactivationSchema() override;
    REFLECT_INJECTABLE(ChatState, (Core::BaseGameState), (), (), ())
};

}  // namespace Mitosa::App
