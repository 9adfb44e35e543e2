// The battle's menu button, the toasts, the diagnostic line and the friend markers inside the whole client.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "battle_fixture.h"
#include "engine/base/frame_time.h"
#include "model/account/friends_model.h"
#include "model/room/network_model.h"
#include "protocol/packets/out/room_requests.h"
#include "screens/battle/ui_battle.h"
#include "screens/battle/ui_battle_markers.h"
#include "screens/battle/ui_game_controls.h"
#include "screens/battle/ui_god_voice.h"
#include "screens/battle/ui_ping_fps.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::Screens::Testing {
namespace {

using UI::UIBattleMarkersController;

TEST_F(BattleScreensTest, LeavingAsksFirstAndCancelReturnsToTheBattle) {
    LaunchQuiet();
    EnterBattle();
    ASSERT_TRUE(Reach<UI::UIBattleController>(UIStateEnum::Opened));
    auto& confirmation = ScreenModel<UI::UIConfirmationModel>();

    ScreenModel<UI::UIBattleModel>().Menu.Invoke();
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    EXPECT_EQ(confirmation.MessageText.Value(), "Leave the battle and watch?");
    EXPECT_EQ(confirmation.TitleText.Value(), "");
    EXPECT_EQ(Screen<UI::UIGameControlsController>().State(), UIStateEnum::Closed) << "the controls step aside";
    ScreenModel<UI::UIBattleModel>().Menu.Invoke();
    confirmation.Cancel.Invoke();
    ASSERT_TRUE(Reach<UI::UIGameControlsController>(UIStateEnum::Opened));
    ASSERT_TRUE(Reach<UI::UIBattleController>(UIStateEnum::Opened));
    EXPECT_TRUE(States().CurrentState().Is<App::BattleState>());
    EXPECT_EQ(Network->Count<Net::RequestSpectate>(), 0);

    // OK while in play asks the server to watch, and the battle screens come back until it answers.
    ScreenModel<UI::UIBattleModel>().Menu.Invoke();
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    confirmation.Ok.Invoke();
    ASSERT_TRUE(Reach<UI::UIBattleController>(UIStateEnum::Opened));
    EXPECT_EQ(Network->Count<Net::RequestSpectate>(), 1);

    // A server that never takes the player out of play is out of step: the line is dropped for a fresh log-in.
    // Asking again does not put that off.
    ::Mitosa::Testing::ExpectLog("did not take the player out of play");
    const int answerFrames = static_cast<int>(UI::UIBattleController::kLeaveAnswerSeconds / kFrame);
    Frames(answerFrames / 2);
    ScreenModel<UI::UIBattleModel>().Menu.Invoke();
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    confirmation.Ok.Invoke();
    EXPECT_EQ(Network->Disconnects, 0);
    Frames(answerFrames / 2 + 5);
    EXPECT_EQ(Network->Disconnects, 1);
}

TEST_F(BattleScreensTest, LeavingWhenTheRoomNoLongerHoldsThePlayerGoesToTheMenu) {
    LaunchQuiet();
    EnterBattle();
    ASSERT_TRUE(Reach<UI::UIBattleController>(UIStateEnum::Opened));
    ScreenModel<UI::UIBattleModel>().Menu.Invoke();
    ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
    // Out of play while the popup is up: OK in the same frame finds no own record, and sends nothing.
    Room().Player.SetValue(nullptr);
    ScreenModel<UI::UIConfirmationModel>().Ok.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<App::MainMenuState>(); }));
    EXPECT_EQ(Network->Count<Net::RequestSpectate>(), 0);
    Frames(static_cast<int>(UI::UIBattleController::kLeaveAnswerSeconds / kFrame) * 2);
    EXPECT_EQ(Network->Disconnects, 0);
}

TEST_F(BattleScreensTest, APlayTheRoomNeverAnswersDropsTheLineAndAnAnsweredOneNever) {
    ::Mitosa::Testing::ExpectLog("did not put the player into play");
    LaunchQuiet();
    Room().RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::Online);
    ASSERT_TRUE(Reach<UI::UIMainMenuButtonsController>(UIStateEnum::Opened));
    const int answerFrames = static_cast<int>(UI::UIMainMenuButtonsController::kPlayAnswerSeconds / kFrame);

    // Answered, even by a player who is eaten at once: the room knows the player.
    ScreenModel<UI::UIMainMenuButtonsModel>().Play.Invoke();
    EXPECT_EQ(Network->Count<Net::RequestPlay>(), 1);
    EnterBattle();
    Room().Player.SetValue(nullptr);
    ASSERT_TRUE(Reach<UI::UIMainMenuButtonsController>(UIStateEnum::Opened));
    Frames(answerFrames * 2);
    EXPECT_EQ(Network->Disconnects, 0);

    // Never answered: the client and the room disagree about who the player is.
    // Pressing again does not put that off.
    ScreenModel<UI::UIMainMenuButtonsModel>().Play.Invoke();
    Frames(answerFrames / 2);
    ScreenModel<UI::UIMainMenuButtonsModel>().Play.Invoke();
    EXPECT_EQ(Network->Count<Net::RequestPlay>(), 3);
    EXPECT_EQ(Network->Disconnects, 0);
    Frames(answerFrames / 2 + 5);
    EXPECT_EQ(Network->Disconnects, 1);
}

class ToastSteps : public BattleScreensTest, public testing::WithParamInterface<double> {};

// Steps that divide the two seconds evenly land the timer on exactly 0; the toast must end there too.
TEST_P(ToastSteps, ToastsFollowOneAnotherForTwoSecondsEach) {
    LaunchQuiet();
    const double step = GetParam();
    const auto run = [&](double seconds) { _engine->Step(step, static_cast<int>(seconds / step + 0.5)); };
    auto& toast = ScreenModel<UI::UIGodVoiceModel>();
    auto& voice = Shared<Model::CoreEvents>().GodVoice;

    voice.Execute("one");
    voice.Execute("two");
    voice.Execute("one");
    voice.Execute("three");
    std::vector<std::string> shown;
    std::string last;
    for (double t = 0; t < 7.0; t += step) {
        _engine->Step(step, 1);
        if (toast.MessageVisible.Value() && toast.MessageText.Value() != last) {
            last = *toast.MessageText.Value();
            shown.push_back(last);
        }
        if (t > 1.0 && t < 1.0 + step) voice.Execute("two") /* already waiting: dropped */;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"one", "two", "three"}));
    EXPECT_FALSE(toast.MessageVisible.Value()) << "the last one ends";

    // The same text again, once it is gone, is shown again; sent twice while showing, it is shown once.
    voice.Execute("three");
    run(0.5);
    EXPECT_TRUE(toast.MessageVisible.Value());
    voice.Execute("three");
    run(1.6);
    EXPECT_FALSE(toast.MessageVisible.Value());
    run(0.5);
    EXPECT_FALSE(toast.MessageVisible.Value());
}

INSTANTIATE_TEST_SUITE_P(Steps, ToastSteps, testing::Values(1.0 / 32, 1.0 / 64, 1.0 / 128, 1.0 / 60));

TEST_F(BattleScreensTest, TheDiagnosticLineCountsItsWindowAndFollowsTheSetting) {
    LaunchQuiet();
    // The line opens with the connected menu and stays open.
    States().Reset<App::MainMenuState>();
    ASSERT_TRUE(Reach<UI::UIPingFpsController>(UIStateEnum::Opened));
    auto& line = ScreenModel<UI::UIPingFpsModel>();
    auto& settings = Shared<Storage::ILocalStorage>().Get<Storage::SettingsStorage>();
    settings.PingFps = false;
    EXPECT_FALSE(line.IsVisible.Value());
    settings.PingFps = true;
    EXPECT_TRUE(line.IsVisible.Value());

    Root().NetworkModel->SmoothPing = 0.0345f;
    Network->Received = 3 * 1024 * 1024 / 2;
    // A window of 90 frames at 60 a second, wherever the last one ended.
    const auto window = [&] {
        const std::string before = *line.Text.Value();
        ASSERT_TRUE(FramesUntil([&] { return line.Text.Value() != before; }));
        Frames(90);
    };
    window();
    EXPECT_EQ(line.Text.Value(), "FPS: 60 Ping: 34ms Traff: 1.50mb");
    settings.PingFps = false;
    EXPECT_FALSE(line.IsVisible.Value());
}

TEST(FriendMarkers, AMarkerSitsWhereTheLineFromTheCentreLeavesTheCanvas) {
    const auto borders = UIBattleMarkersController::Borders({400, 200});
    const struct {
        Vector2 Point;
        Vector2 Expected;
    } cases[] = {
        {{0, 500}, {0, 100}},        // straight above: the top border
        {{0, -30}, {0, -100}},       // below, inside: still the bottom border
        {{1000, 0}, {200, 0}},       // straight right
        {{-300, 300}, {-100, 100}},  // up and left at 45 degrees: the top border comes first
        {{600, 150}, {200, 50}},     // off the right of the top-right corner: the right border comes first
        {{400, 200}, {200, 100}},    // through the corner: both borders, the vertical one wins
    };
    for (const auto& c : cases) {
        const Vector2 found = UIBattleMarkersController::FindBorderIntersect(borders, c.Point);
        EXPECT_NEAR(found.x, c.Expected.x, 1e-3f) << c.Point.x << "," << c.Point.y;
        EXPECT_NEAR(found.y, c.Expected.y, 1e-3f) << c.Point.x << "," << c.Point.y;
    }
    EXPECT_EQ(UIBattleMarkersController::FindBorderIntersect(borders, {0, 0}), Vector2(0.0f));
    EXPECT_EQ(UIBattleMarkersController::LineIntersectionPoint({1, 0}, {-5, 3}, {5, 3}), Vector2(0.0f))
        << "parallel lines meet nowhere";
}

TEST(FriendMarkers, AMarkerKeepsOutOfTheCornersOfTheControlsAndTheLeaderboard) {
    // A 1200x600 area: the controls take 320 across and 180 up from each bottom corner, the leaderboard 280 across
    // and 290 down from the top right.
    const Vector2 area{1200, 600};
    const struct {
        Vector2 Position;
        Vector2 Expected;
    } cases[] = {
        {{-600, -250}, {-600, -120}},  // low on the left side: up above the stick
        {{600, -299}, {600, -120}},    // low on the right side: up above the buttons
        {{-500, -300}, {-280, -300}},  // on the bottom near the left: along to the stick's edge
        {{450, -300}, {280, -300}},    // on the bottom near the right: along to the buttons' edge
        {{600, 200}, {600, 10}},       // high on the right side: down below the leaderboard
        {{500, 300}, {320, 300}},      // on the top near the right: along to the leaderboard's edge
        {{0, -300}, {0, -300}},        // the middle of the bottom is free
        {{-600, -100}, {-600, -100}},  // the side between the corners is free
        {{-600, 300}, {-600, 300}},    // and so is the top left
    };
    for (const auto& c : cases) {
        const Vector2 kept = UIBattleMarkersController::KeepClearOfTheCorners(c.Position, area);
        EXPECT_NEAR(kept.x, c.Expected.x, 1e-3f) << c.Position.x << "," << c.Position.y;
        EXPECT_NEAR(kept.y, c.Expected.y, 1e-3f) << c.Position.x << "," << c.Position.y;
    }
    // In an area as short as a wide screen's, the right side has no room between the leaderboard and the
    // buttons: a marker there goes beside the leaderboard instead. The left side still has room above the stick.
    const Vector2 wide{1200, 400};
    EXPECT_EQ(UIBattleMarkersController::KeepClearOfTheCorners({600, 150}, wide), Vector2(320, 150));
    EXPECT_EQ(UIBattleMarkersController::KeepClearOfTheCorners({-600, -150}, wide), Vector2(-600, -20));
    EXPECT_EQ(UIBattleMarkersController::KeepClearOfTheCorners({-100, -150}, {600, 300}), Vector2(-100, -150))
        << "an area too small for the corners";
}

TEST_F(BattleScreensTest, FriendsOnTheTeamInTheRoomHaveMarkersAndNoOneElse) {
    LaunchQuiet();
    auto& friends = Shared<Model::FriendsModel>().Friends;
    friends.Add(11, Model::FriendsModel::Entry{.ID = 11});
    friends.Add(12, Model::FriendsModel::Entry{.ID = 12});
    AddPlayer(11, "mate", 100, 0);
    AddPlayer(12, "rival", 100, 1);
    AddPlayer(13, "stranger", 100, 0);
    EnterBattle();
    ASSERT_TRUE(Reach<UIBattleMarkersController>(UIStateEnum::Opened));
    auto& markers = ScreenModel<UI::UIBattleMarkersModel>().Markers;
    const auto ids = [&] {
        std::vector<int> found;
        for (int i = 0; i < markers.Count(); ++i) found.push_back(markers[i]->ID);
        return found;
    };
    EXPECT_EQ(ids(), std::vector<int>{11}) << "a friend on another team and a stranger get none";

    friends.Add(13, Model::FriendsModel::Entry{.ID = 13});
    AddPlayer(14, "late", 100, 0);
    friends.Add(14, Model::FriendsModel::Entry{.ID = 14});
    EXPECT_EQ(ids(), (std::vector<int>{11, 13, 14}));
    Frames(2);
    EXPECT_FALSE(markers[0]->IsVisible.Value()) << "a friend with no cell on the board";

    friends.Remove(13);
    Room().Players.Remove(14);
    EXPECT_EQ(ids(), std::vector<int>{11});

    States().Reset<App::MainMenuState>();
    ASSERT_TRUE(Reach<UIBattleMarkersController>(UIStateEnum::Closed));
    EXPECT_EQ(markers.Count(), 0);
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
