/*
 * Brings the game from initialisation to the menu shown without a server. The first state runs the
 * initialisation node under the screen block; the second opens the menu, starts the server, update
 * and analytics nodes, and sets the game phase to disconnected. Its first activation also starts a
 * short task that logs the launch time.
 */
#include "app/states/launch_states.h"

#include <utility>

#include "app/game_init_node.h"
#include "app/main_menu_node.h"
#include "app/states/screen_controllers.h"
#include "app/update/app_update_node.h"
#include "engine/base/log.h"
#include "engine/base/process_clock.h"
#include "engine/base/waits.h"
#include "engine/render/render_world.h"
#include "net/connector/server_connector_node.h"
#include "net/server_list/server_list_node.h"
#include "services/analytics/analytics_node.h"

namespace Mitosa::App {

void GameInitState::BuildActivationSchema() {
    ActivateUI<UI::UIScreenBlockController>(true);
    ActivateUI<UI::UITestVideoController>(true);
    ActivateUI<UI::UIGodVoiceController>(true);
    ActivateNode<GameInitNode>(true);
}

// Only the initialisation node is switched off; the screens opened with it are left open for the
// states that follow.
void GameInitState::BuildDeactivationSchema() {
    ActivateNode<GameInitNode>(false);
}

void DisconnectedState::BuildActivationSchema() {
    ActivateUI<UI::UIMainMenuController>(true);
    ActivateUI<UI::UIMainMenuButtonsController>(true);
    ActivateNode<MainMenuNode>(true);
    ActivateNode<Net::ServerListNode>(true);
    ActivateNode<Net::ServerConnectorNode>(true);
    ActivateNode<AppUpdateNode>(true);
    ActivateNode<Platform::AnalyticsNode>(true);
}

void DisconnectedState::BuildDeactivationSchema() {
    ActivateNode<MainMenuNode>(false);
}

void DisconnectedState::OnAfterActivate() {
    _game->GameState.SetValue(Model::GameStateEnum::Disconnected);
    // The menu first shows here, whether or not a server answers.
    if (!std::exchange(_drawn, true)) _firstDrawing = LogFirstDrawing();
}

Task<> DisconnectedState::LogFirstDrawing() {
    // The frame that the menu became ready in is drawn at its end; the next one starts after that.
    co_await NextFrame();
    // The time is read after the wait, so it includes the drawing of the menu's first frame.
    const double seconds = SecondsSinceProcessStart();
    // A headless run draws nothing, so its message claims only that the menu was ready.
    if (RenderWorld::Current().IsHeadless()) {
        Log::Info("The menu was ready {:.2f} s after the start", seconds);
    } else {
        Log::Info("The menu was first drawn {:.2f} s after the start", seconds);
    }
}

}  // namespace Mitosa::App
