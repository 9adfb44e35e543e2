/*
 * Enters the game-state classes into the current engine's type registry, in one pass that a
 * repeated call skips.
 */
#include "app/states/app_states.h"

#include "app/states/battle_states.h"
#include "app/states/launch_states.h"
#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "engine/base/type_registry.h"

namespace Mitosa::App {

void RegisterAppStates() {
    TypeRegistry& registry = TypeRegistry::Current();
    // The first class registered stands for the whole list: once it is known, nothing below runs
    // again. It must therefore stay in the list, and a state registered elsewhere beforehand would
    // not stop the others unless it were this one.
    if (registry.IsRegistered<GameInitState>()) return;
    registry.Register<GameInitState>();
    registry.Register<DisconnectedState>();
    registry.Register<MainMenuState>();
    registry.Register<BattleState>();
    registry.Register<SpectateState>();
    registry.Register<ChatState>();
    registry.Register<ShopState>();
    registry.Register<SettingsState>();
    registry.Register<FriendsState>();
    registry.Register<ClanState>();
    registry.Register<ExitBattleConfirmationState>();
    registry.Register<CommonConfirmationState>();
    registry.Register<DeleteFriendConfirmationState>();
    registry.Register<FriendSendConfirmationState>();
    registry.Register<ChatModerationState>();
    registry.Register<MergeAccountConfirmationState>();
}

}  // namespace Mitosa::App
