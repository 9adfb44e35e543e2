/*
 * Lists the screens and nodes that the battle and its leave confirmation switch on and off. The
 * hooks around the battle's list set up the coin header beforehand and move the shared game model
 * to the battle phase afterwards. The confirmation takes away only part of the battle's screens
 * and relies on the battle's own list to restore them.
 */
#include "app/states/battle_states.h"

#include "app/states/screen_controllers.h"
#include "battle/board/battle_node.h"
#include "battle/controls/player_controls_node.h"

namespace Mitosa::App {

using namespace UI;

void BattleState::OnBeforeActivate() {
    // The header may not be found, in which case the battle opens without configuring it.
    if (auto* header = GetUI<UIWalletHeaderController>()) header->Configure(true);
}

void BattleState::OnAfterActivate() {
    _game->GameState.SetValue(Model::GameStateEnum::BattleSession);
}

void BattleState::BuildActivationSchema() {
    ActivateUI<UIBattleMarkersController>(true);
    ActivateUI<UIGameControlsController>(true);
    ActivateUI<UIEmoticonsController>(true);
    ActivateUI<UIBattleController>(true);
    ActivateUI<UILeaderboardController>(true);
    ActivateUI<UIWalletHeaderController>(true);
    ActivateNode<Battle::PlayerControlsNode>(true);
}

void BattleState::BuildDeactivationSchema() {
    ActivateUI<UIBattleMarkersController>(false);
    ActivateUI<UIGameControlsController>(false);
    ActivateUI<UIEmoticonsController>(false);
    ActivateUI<UIBattleController>(false);
    ActivateUI<UILeaderboardController>(false);
    ActivateUI<UIWalletHeaderController>(false);
    ActivateNode<Battle::PlayerControlsNode>(false);
    if (auto* battle = GetNode<Battle::BattleNode>()) battle->BattleStateExited();
}

void ExitBattleConfirmationState::BuildActivationSchema() {
    ActivateUI<UIGameControlsController>(false);
    ActivateUI<UIBattleController>(false);
    ActivateUI<UIConfirmationController>(true);
    ActivateNode<Battle::PlayerControlsNode>(false);
}

// Only the confirmation closes here. The game controls, battle screen and player controls that
// activation hid come back through the battle's activation list.
void ExitBattleConfirmationState::BuildDeactivationSchema() {
    ActivateUI<UIConfirmationController>(false);
}

}  // namespace Mitosa::App
