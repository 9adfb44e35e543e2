// The application's states switching the stand-in screens and the real nodes through the real manager.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/main_menu_node.h"
#include "app/states/battle_states.h"
#include "app/states/launch_states.h"
#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "battle/board/battle_node.h"
#include "battle/camera/spectator_node.h"
#include "battle/controls/player_controls_node.h"
#include "client_fixture.h"
#include "net/connector/server_connector_node.h"
#include "net/manager/network_manager_api.h"
#include "net/server_list/server_list_node.h"

namespace Mitosa::App::Testing {
namespace {

using Core::StateSwitchFlagsEnum;
using Screens = std::set<std::string>;

// Short names for the two switch flags that keep the step tables readable. In the tables, steps
// with S swap screens while keeping shared ones open, and steps with A put a popup over a state
// that stays open.
constexpr auto S = StateSwitchFlagsEnum::Simultaneous;
constexpr auto A = StateSwitchFlagsEnum::Additive;

/// Open whatever the state: the launch's overlays and, once connected, the ping overlay.
const Screens kAlwaysOpen{"UIScreenBlockController", "UITestVideoController", "UIGodVoiceController",
                          "UIPingFpsController"};
// The screens expected in the connected menu, beyond the ones open in every state. Other tests
// build on this set, so a screen added to the menu must be added here too.
const Screens kMenu{"UIMainMenuController", "UIMainMenuButtonsController", "UIMainMenuLevelController",
                    "UIWalletHeaderController"};

// Joins a state's own screens with the shared ones. It works on a copy, so the constant stays as
// it is, and a name present in both sets counts once.
Screens With(const Screens& screens) {
    Screens all = kAlwaysOpen;
    all.insert(screens.begin(), screens.end());
    return all;
}

/// Counts the spectate requests the client sends; connects nowhere.
class SpectateCounter final : public Net::INetworkManager {
public:
    // Counts over the whole life of the object and is not reset between steps, so a check on it
    // covers everything that ran before.
    int Spectates = 0;

    void ServerConnect(const Net::ServerConfig& /*server*/) override {}
    // Reports every packet as sent, whatever its type, but counts only spectate requests. The
    // packet arrives by its interface, so its concrete type has to be found with a cast that
    // yields null for the others.
    bool SendPacket(const Net::INetOutPacket& packet) override {
        if (dynamic_cast<const Net::RequestSpectate*>(&packet)) ++Spectates;
        return true;
    }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> /*packet*/) override {}
    void SendScheduled() override {}
    DisposableHandle AddPacketHook(Net::PacketHookHandler /*handler*/) override { return {}; }
    void Disconnect() override {}
    std::int64_t GetBytesReceived() const override { return 0; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

private:
    Net::ServerConfig _server;
};

// Drives the state model through tables of requests and checks after each one that the open
// screens and the switched nodes match the state.
class StatesTest : public ClientFixture {
protected:
    // One row of a table: a request and everything expected to hold once it has settled. What is
    // printed with a failure, since all rows share the same assertion lines.
    struct Step {
        const char* What;
        // Takes the model by its interface. The rows pass generic lambdas, where the model's type
        // is dependent, hence the template keyword in their calls.
        std::function<void(Core::IGameStateModel&)> Request;
        // Lists only the screens that belong to the state; Run adds the shared ones before
        // comparing.
        Screens Open;
        bool MenuNode;
        bool Controls;
        bool Spectator;
    };

    // Plays the rows in order on the same client, so each starts from the state its predecessor
    // left and the order of rows matters.
    void Run(std::initializer_list<Step> steps) {
        for (const Step& step : steps) {
            step.Request(States());
            Frames(2);
            // A switch still under way after two frames stops the table here, because the checks
            // below would read a half-changed set. The assertion leaves only Run; the calling test
            // goes on.
            ASSERT_TRUE(States().CurrentState().IsReady) << step.What;
            // Compares whole sets, so a screen left open by mistake fails just as a missing one
            // does.
            EXPECT_EQ(OpenScreens(), With(step.Open)) << step.What;
            EXPECT_EQ(IsOn<MainMenuNode>(), step.MenuNode) << step.What;
            EXPECT_EQ(IsOn<Battle::PlayerControlsNode>(), step.Controls) << step.What;
            EXPECT_EQ(IsOn<Battle::SpectatorNode>(), step.Spectator) << step.What;
            // Once on, the server nodes stay on whatever the state.
            EXPECT_TRUE(IsOn<Net::ServerListNode>() && IsOn<Net::ServerConnectorNode>()) << step.What;
        }
    }
};

// Walks through the menu and its sub screens with both ways of returning: a reset to the menu, and
// Back after a Set. The shop keeps the wallet header while settings and friends drop it, and chat
// switches the spectator node on.
TEST_F(StatesTest, TheMenuAndItsSubScreensKeepWhatBothList) {
    LaunchToMenu();
    Run({
        {"connected", [](auto& s) { s.template Reset<MainMenuState>(); }, kMenu, true, false, false},
        {"shop",
         [](auto& s) { s.template Set<ShopState>(S); },
         {"UIMainMenuButtonsController", "UIMainMenuLevelController", "UIShopController", "UIWalletHeaderController"},
         false,
         false,
         false},
        {"back from the shop", [](auto& s) { s.template Reset<MainMenuState>(S); }, kMenu, true, false, false},
        {"settings",
         [](auto& s) { s.template Set<SettingsState>(S); },
         {"UIMainMenuButtonsController", "UIMainMenuLevelController", "UISettingsController"},
         false,
         false,
         false},
        {"friends over settings",
         [](auto& s) { s.template Reset<FriendsState>(S); },
         {"UIMainMenuButtonsController", "UIMainMenuLevelController", "UIFriendsController"},
         false,
         false,
         false},
        {"menu again", [](auto& s) { s.template Reset<MainMenuState>(S); }, kMenu, true, false, false},
        {"clan", [](auto& s) { s.template Set<ClanState>(S); }, {"UIClanController"}, false, false, false},
        {"clan closed", [](auto& s) { s.Back(S); }, kMenu, true, false, false},
        {"chat from the menu", [](auto& s) { s.template Set<ChatState>(S); }, {"UIChatController"}, false, false, true},
        {"chat closed", [](auto& s) { s.Back(); }, kMenu, true, false, false},
        {"connection lost",
         [](auto& s) { s.template Reset<DisconnectedState>(); },
         {"UIMainMenuController", "UIMainMenuButtonsController"},
         true,
         false,
         false},
    });
    EXPECT_EQ(Root().GameModel->GameState.Value(), Model::GameStateEnum::Disconnected);
}

TEST_F(StatesTest, ASubScreenOverTheMenuNeverClosesWhatBothList) {
    LaunchToMenu();
    Run({{"connected", [](auto& s) { s.template Reset<MainMenuState>(); }, kMenu, true, false, false}});
    const std::vector<std::string>& switches = _screens->Switches;
    // Makes one request and returns the names of the screens opened or closed because of it. The
    // log only grows, so the entries past the old size are the ones this request added.
    const auto switchesOf = [&](const std::function<void(Core::IGameStateModel&)>& request) {
        // A position is remembered instead of an iterator, because growing the vector may move its
        // storage.
        const std::size_t before = switches.size();
        request(States());
        Frames(2);
        // The set drops order and repeats: the checks say which switches happened, not in what
        // sequence or how often.
        std::set<std::string> made(switches.begin() + static_cast<std::ptrdiff_t>(before), switches.end());
        return made;
    };
    // The shop shares the buttons, level and wallet screens with the menu. Of the menu's four
    // screens only the main one closes, and one opens.
    EXPECT_EQ(switchesOf([](auto& s) { s.template Set<ShopState>(S); }),
              (std::set<std::string>{"close UIMainMenuController", "open UIShopController"}));
    EXPECT_EQ(switchesOf([](auto& s) { s.template Reset<MainMenuState>(S); }),
              (std::set<std::string>{"close UIShopController", "open UIMainMenuController"}));
    // Clan shares nothing with the menu, so all four menu screens close and one opens.
    EXPECT_EQ(switchesOf([](auto& s) { s.template Set<ClanState>(S); }),
              (std::set<std::string>{"close UIMainMenuController", "close UIMainMenuButtonsController",
                                     "close UIMainMenuLevelController", "close UIWalletHeaderController",
                                     "open UIClanController"}));
}

TEST_F(StatesTest, TheBattleItsLeaveConfirmationAndSpectating) {
    Launch();
    auto counter = std::make_unique<SpectateCounter>();
    // Taken before the pointer is moved away. Moving the pointer leaves the counter at its
    // address, so the reference still reaches it as long as the registered service lives.
    SpectateCounter& network = *counter;
    Services::Provide<Net::INetworkManager>(std::move(counter));
    ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<DisconnectedState>(); }));
    Frames(1);
    const Screens battle{"UIBattleMarkersController", "UIGameControlsController", "UIEmoticonsController",
                         "UIBattleController",        "UILeaderboardController",  "UIWalletHeaderController"};
    Net::PlayerConnectedPacket me;
    // An arbitrary id for the own player, who enters the battle when the room's Player is set
    // below.
    me.id = 7;
    Run({
        {"connected", [](auto& s) { s.template Reset<MainMenuState>(); }, kMenu, true, false, false},
        // The board takes the battle from here.
        {"in play", [&](auto& /*s*/) { Root().RoomModel->Player.SetValue(std::make_shared<Model::Player>(me)); },
         battle, false, true, false},
    });
    EXPECT_EQ(Root().GameModel->GameState.Value(), Model::GameStateEnum::BattleSession);
    // A marker for the check after the popup: it differs from what the battle's entry hooks would
    // leave, so finding 500 again shows they did not run.
    Root().GameModel->MaxMass.SetValue(500);

    // The confirmation hides the game controls and the battle screen and switches the controls
    // node off, while the markers, emoticons, leaderboard and wallet stay. Back with S restores
    // the full set.
    Run({
        {"leave?",
         [](auto& s) { s.template Set<ExitBattleConfirmationState>(A); },
         {"UIBattleMarkersController", "UIEmoticonsController", "UILeaderboardController", "UIWalletHeaderController",
          "UIConfirmationController"},
         false,
         false,
         false},
        {"stay", [](auto& s) { s.Back(S); }, battle, false, true, false},
    });
    EXPECT_EQ(network.Spectates, 0) << "a popup over the battle does not leave it";
    EXPECT_EQ(Root().GameModel->MaxMass.Value(), 500) << "the battle's hooks ran again without a new session";

    Run({
        {"spectate",
         [](auto& s) { s.template Reset<SpectateState>(); },
         {"UISpectatorController", "UILeaderboardController"},
         false,
         false,
         true},
        {"chat while spectating",
         [](auto& s) { s.template Set<ChatState>(); },
         {"UIChatController"},
         false,
         false,
         true},
        {"chat closed",
         [](auto& s) { s.Back(); },
         {"UISpectatorController", "UILeaderboardController"},
         false,
         false,
         true},
        {"exit", [](auto& s) { s.template Reset<MainMenuState>(); }, kMenu, true, false, false},
    });
    // Checked after the chat and the exit to the menu as well, so it also proves that neither of
    // them sends a second request.
    EXPECT_EQ(network.Spectates, 1) << "leaving the battle in play asks to watch, once";
}

TEST_F(StatesTest, PopupsOpenOverAnyStateAndShareTheirContextsThroughTheRoot) {
    LaunchToMenu();
    Run({{"connected", [](auto& s) { s.template Reset<MainMenuState>(); }, kMenu, true, false, false}});
    // The contexts are resolved from the board's node instead of the root, which shows that a node
    // further down the tree can reach them.
    Core::Node& screenSide = *Root().GetNodeInChildren<Battle::BattleNode>();
    auto* confirmation = screenSide.Resolve<Model::ConfirmationContext>();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_NE(screenSide.Resolve<Model::FriendSendContext>(), nullptr);
    EXPECT_NE(screenSide.Resolve<Model::ChatModerationContext>(), nullptr);
    EXPECT_NE(screenSide.Resolve<Model::MergeAccountContext>(), nullptr);

    // Each popup state with the one screen it adds. Two of the states share the confirmation
    // screen.
    const struct {
        std::function<void(Core::IGameStateModel&)> Open;
        const char* Screen;
    } popups[] = {
        {[](auto& s) { s.template Set<CommonConfirmationState>(A); }, "UIConfirmationController"},
        {[](auto& s) { s.template Set<DeleteFriendConfirmationState>(A); }, "UIConfirmationController"},
        {[](auto& s) { s.template Set<FriendSendConfirmationState>(A); }, "UIFriendSendController"},
        {[](auto& s) { s.template Set<ChatModerationState>(A); }, "UIChatModerationController"},
        {[](auto& s) { s.template Set<MergeAccountConfirmationState>(A); }, "UIMergeAccountConfirmationController"},
    };
    for (const auto& popup : popups) {
        // A fresh copy for each popup, so the screens of earlier ones do not pile up. The additive
        // switch leaves the menu screens and its node on, and Back returns to the plain menu for
        // the next round.
        Screens over = kMenu;
        over.insert(popup.Screen);
        Run({{popup.Screen, popup.Open, over, true, false, false},
             {"answered", [](auto& s) { s.Back(S); }, kMenu, true, false, false}});
    }
}

}  // namespace
}  // namespace Mitosa::App::Testing
