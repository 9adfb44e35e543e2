// The client from its first frame: the tree and its models, the launch's states, the loading screen and the
// frame rate, started and ended twice in one process.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/game_init_node.h"
#include "app/game_node.h"
#include "app/main_menu_node.h"
#include "app/states/launch_states.h"
#include "app/update/app_update_node.h"
#include "battle/board/battle_node.h"
#include "battle/camera/spectator_node.h"
#include "battle/controls/player_controls_node.h"
#include "battle/field/battle_group_node.h"
#include "client_fixture.h"
#include "core/app/pool_node.h"
#include "engine/scene/application.h"
#include "model/app/app_access.h"
#include "model/facades/ads.h"
#include "model/facades/in_app.h"
#include "model/facades/particle_manager.h"
#include "net/connector/server_connector_node.h"
#include "net/server_list/server_list_node.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/analytics_node.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::App::Testing {
namespace {

// Runs the real client through the client fixture and checks what each stage of the launch leaves
// behind. A test launches the app, steps frames until a condition holds, and then reads the node
// tree, the current state, the open screens and the shared models. The tree's child lists are
// compared as short type names in child order, so a missing, extra or moved node fails. The app
// starts within the frames that follow the launch, which lets a test look at it or set a hook
// before the first one. The models are reached in two ways, by resolving from a node and through
// static access, and both have to lead to the root's own objects.
std::vector<std::string> ChildNames(const Core::Node& node) {
    std::vector<std::string> names;
    for (const Core::Node* child : node.Children()) names.push_back(ShortTypeName(child->ClassFullName()));
    return names;
}

using LaunchTest = ClientFixture;

TEST_F(LaunchTest, BuildsTheTreeInOrderAndOffersTheModelsToEveryNode) {
    Launch(false);
    // The screens' templates load on the thread pool before the nodes after the screen manager come on.
    ASSERT_TRUE(FramesUntil([&] { return _app->IsStarted(); }));
    RootNode& root = Root();
    // Comparing whole vectors fixes both the order and the number of children, so adding a node to
    // the tree means adding it here at its place.
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"LocalStorage", "PointerInputNode", "PoolNode",
                                                          "GameStateManagerNode", "UIManagerNode", "UIParticleFlowNode",
                                                          "SocialNode", "InAppNode", "AdsNode", "GameNode"}));
    Core::Node& game = *root.GetNodeInChildren<GameNode>();
    EXPECT_EQ(ChildNames(game),
              (std::vector<std::string>{"BattleGroupNode", "MainMenuNode", "GameInitNode", "ServerListNode",
                                        "ServerConnectorNode", "AppUpdateNode", "AnalyticsNode"}));
    auto& group = *root.GetNodeInChildren<Battle::BattleGroupNode>();
    EXPECT_EQ(ChildNames(group),
              (std::vector<std::string>{"NetworkNode", "FieldNode", "FoodControllerNode", "BattleNode",
                                        "CinematicCameraNode", "PlayerControlsNode", "SpectatorNode"}));
    // Being in the tree and being on are separate things: all seven nodes of the group exist after
    // the start, but the controls and the spectator are still off.
    EXPECT_TRUE(IsOn<Battle::BattleGroupNode>());
    EXPECT_TRUE(IsOn<Battle::BattleNode>());
    EXPECT_FALSE(IsOn<Battle::PlayerControlsNode>());
    EXPECT_FALSE(IsOn<Battle::SpectatorNode>());
    // Every battle object lies under the field, the background behind the board.
    SceneObject* field = group.BattleFieldRoot();
    // An assertion rather than an expectation, because the lines below dereference the pointer.
    ASSERT_NE(field, nullptr);
    for (const char* part : {"FieldView", "BorderLine", "Food", "PlayerCells", "MassCells", "VirusCells"}) {
        EXPECT_NE(field->FindChild(part), nullptr) << part;
    }
    // Finding the background is not enough: it must be active together with all its parents to be
    // shown.
    EXPECT_TRUE(field->FindChild("FieldView")->ActiveInHierarchy());

    // The deepest node reaches the shared models and the root's facades; the eight models are the root's own.
    Core::Node& deep = *root.GetNodeInChildren<Battle::BattleNode>();
    EXPECT_EQ(deep.Resolve<Model::GameModel>(), root.GameModel.get());
    EXPECT_EQ(deep.Resolve<Model::RoomModel>(), root.RoomModel.get());
    EXPECT_EQ(deep.Resolve<Model::ScreenBlockModel>(), root.ScreenBlock.get());
    // The cast yields the address of the interface part of the root, which may differ from the
    // address of the root itself, so both sides compare as the same pointer type.
    EXPECT_EQ(deep.Resolve<Core::IUpdater>(), static_cast<Core::IUpdater*>(&root));
    EXPECT_EQ(deep.Resolve<Storage::ILocalStorage>(), static_cast<Storage::ILocalStorage*>(root.Storage));
    // Pointers of unrelated types share one list as plain addresses. Only their presence is
    // checked here, unlike the lines above, which compare identity.
    for (void* service :
         {static_cast<void*>(deep.Resolve<Model::CameraModel>()), static_cast<void*>(deep.Resolve<Model::CoreEvents>()),
          static_cast<void*>(deep.Resolve<Model::RoomListModel>()),
          static_cast<void*>(deep.Resolve<Model::ClanModel>()), static_cast<void*>(deep.Resolve<Model::ShopModel>()),
          static_cast<void*>(deep.Resolve<Model::PlayerSkinsModel>()),
          static_cast<void*>(deep.Resolve<Model::SocialAccountModel>()),
          static_cast<void*>(deep.Resolve<Model::InputModel>()),
          static_cast<void*>(deep.Resolve<Model::CinematicCameraModel>()),
          static_cast<void*>(deep.Resolve<Model::ISocial>()), static_cast<void*>(deep.Resolve<Model::IInApp>()),
          static_cast<void*>(deep.Resolve<Model::IAds>()), static_cast<void*>(deep.Resolve<Model::IParticleManager>()),
          static_cast<void*>(deep.Resolve<Core::IUIManager>()), static_cast<void*>(deep.Resolve<Core::IPoolNode>())}) {
        EXPECT_NE(service, nullptr);
    }
    EXPECT_TRUE(deep.Resolve<Model::CameraModel>()->BattleCamera);

    // The classes that are not given the models reach them statically, the settings at once.
    EXPECT_EQ(Model::AppAccess::Network(), root.NetworkModel.get());
    EXPECT_EQ(Model::AppAccess::Room(), root.RoomModel.get());
    // Comparing addresses shows that static access hands out the stored settings object itself, so
    // a change made through it is seen by whoever reads the storage.
    EXPECT_EQ(Model::AppAccess::Prefs(), &root.Storage->Get<Storage::SettingsStorage>());
}

TEST_F(LaunchTest, InitialisesThenOpensTheDisconnectedMenuWithItsServerNodes) {
    Launch();
    // Once the records are read and the language is applied, the initialisation moves on by itself.
    std::vector<std::string> seen;
    // Overwritten each time the predicate runs in the initialising state, so it ends up with the
    // last reading taken there.
    bool initialiserWasOn = false;
    ASSERT_TRUE(FramesUntil([&] {
        const std::string state = std::string(ShortTypeName(States().CurrentState().StateType.FullName));
        // Only changes are recorded: an empty name is skipped, and so is a repeat of the last one.
        // Two looks at GameInitState followed by one at DisconnectedState give two entries.
        if (!state.empty() && (seen.empty() || seen.back() != state)) seen.push_back(state);
        if (States().CurrentState().Is<GameInitState>()) initialiserWasOn = IsOn<GameInitNode>();
        // The state's type can already be the new one while the switch is still under way, so the
        // wait also asks for readiness before the nodes and screens are checked.
        return States().CurrentState().Is<DisconnectedState>() && States().CurrentState().IsReady;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"GameInitState", "DisconnectedState"}));
    EXPECT_TRUE(initialiserWasOn);
    EXPECT_TRUE(States().CurrentState().IsReady);
    // The initialiser belongs to its state only and must have been switched off on the way to the
    // menu.
    EXPECT_FALSE(IsOn<GameInitNode>());
    EXPECT_TRUE(Platform::AnalyticsManager::Instance().IsInitialized());
    for (bool on : {IsOn<MainMenuNode>(), IsOn<Net::ServerListNode>(), IsOn<Net::ServerConnectorNode>(),
                    IsOn<AppUpdateNode>(), IsOn<Platform::AnalyticsNode>()}) {
        EXPECT_TRUE(on);
    }
    // A set ignores the order in which the screens opened, yet one screen too many still fails.
    EXPECT_EQ(OpenScreens(),
              (std::set<std::string>{"UIScreenBlockController", "UITestVideoController", "UIGodVoiceController",
                                     "UIMainMenuController", "UIMainMenuButtonsController"}));
    EXPECT_EQ(Root().GameModel->GameState.Value(), Model::GameStateEnum::Disconnected);
}

TEST_F(LaunchTest, TheLoadingScreenFillsFadesInHalfASecondAndGoes) {
    App& app = Launch();
    // A copy of the handle is kept because it turns false when its object is destroyed, which the
    // last check relies on.
    Handle<CanvasGroup> loading = app.LoadingRoot;
    ASSERT_TRUE(loading);
    EXPECT_EQ(app.LoadingProgress->Value(), 0.0f);
    Frames(1);
    ASSERT_TRUE(app.IsStarted());
    EXPECT_EQ(app.LoadingProgress->Value(), 1.0f);
    // After a successful start the app switches itself off. The failing start in the next test
    // leaves it on.
    EXPECT_FALSE(app.Enabled());

    // A quarter of a second is halfway through the fade, so the alpha must lie strictly between
    // its two ends.
    _engine->Step(0.25);
    EXPECT_GT(loading->Alpha, 0.0f);
    EXPECT_LT(loading->Alpha, 1.0f);
    // Two steps of 0.3 s bring the total to 0.85 s, well past the half second of the fade.
    _engine->Step(0.3, 2);
    EXPECT_FALSE(loading) << "the loading screen is destroyed once faded";
}

TEST_F(LaunchTest, AStartThatFailsIsLoggedAtOnceAndLeavesTheLoadingScreenCreeping) {
    ::Mitosa::Testing::ExpectLog("The tree cannot be built");
    App& app = Launch();
    // The hook can still be set after the launch call because the tree is built in the first
    // frame, which runs on the next line.
    app.BeforeTree = [](RootNode&) { throw std::runtime_error("The tree cannot be built"); };
    Frames(1);
    EXPECT_EQ(::Mitosa::Testing::CountLogged("The tree cannot be built"), 1);
    EXPECT_FALSE(app.IsStarted());
    // The app has to stay enabled here, as the bar goes on moving in the frames that follow.
    EXPECT_TRUE(app.Enabled());
    const float before = app.LoadingProgress->Value();
    // The bar gains ground in these frames but must not reach 1, the value that a finished start
    // sets.
    Frames(60);
    EXPECT_GT(app.LoadingProgress->Value(), before);
    EXPECT_LT(app.LoadingProgress->Value(), 1.0f);
    EXPECT_TRUE(app.LoadingRoot) << "the loading screen stays";
}

TEST_F(LaunchTest, RunsInTheBackgroundAtAFrameRateThatFollowsBatterySaving) {
    EXPECT_EQ(Application::Current().TargetFrameRate, -1);
    Launch();
    Frames(1);
    EXPECT_TRUE(Application::Current().RunInBackground);
    EXPECT_EQ(Application::Current().TargetFrameRate, RootNode::kHighFrameRate);

    // This is the live settings object, so setting a value below acts on the running client.
    Storage::SettingsStorage& settings = *Model::AppAccess::Prefs();
    // Maximum appears twice, with Medium in between, so the rate is seen to drop to 30, rise to 60
    // and drop again. Low and None then show that only the strongest saving lowers it.
    const struct {
        Storage::BatterySavingEnum Level;
        int FrameRate;
    } cases[] = {{Storage::BatterySavingEnum::Maximum, 30},
                 {Storage::BatterySavingEnum::Medium, 60},
                 {Storage::BatterySavingEnum::Maximum, 30},
                 {Storage::BatterySavingEnum::Low, 60},
                 {Storage::BatterySavingEnum::None, 60}};
    for (const auto& [level, frameRate] : cases) {
        settings.BatterySaving.SetValue(level);
        // No frame runs between the change and this check: the new rate has to be applied within
        // the call that sets the value.
        EXPECT_EQ(Application::Current().TargetFrameRate, frameRate) << EnumName(level);
    }
}

TEST_F(LaunchTest, StartsAndEndsTwiceInOneProcess) {
    for (int run = 0; run < 2; ++run) {
        if (run > 0) {
            // The old engine is torn down before the next one is made, so the two never exist side
            // by side. This is the first of the two endings; the second run ends by destroying the
            // app's object instead.
            _engine.reset();
            StartEngine();
        }
        LaunchToMenu(false);
        // In the second run this shows that static access was filled again after the first client
        // had gone.
        EXPECT_NE(Model::AppAccess::Network(), nullptr);
        // A best mass waits for its leaderboard commit when the game ends.
        Root().GetNodeInChildren<MainMenuNode>()->SubmitHiScore(5000);
        Frames(3);
    }
    World::Current().Destroy(_app->Owner());
    // One frame is given for the destruction to take effect before the pointers are read.
    Frames(1);
    // Static access must be cleared with the app, or later callers would hold pointers to
    // destroyed models.
    EXPECT_EQ(Model::AppAccess::Network(), nullptr);
    EXPECT_EQ(Model::AppAccess::Prefs(), nullptr);
}

}  // namespace
}  // namespace Mitosa::App::Testing
