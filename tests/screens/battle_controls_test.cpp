// The game controls, the emoticon picker, the leaderboard and the spectator overlay inside the whole client.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "battle_fixture.h"
#include "engine/canvas/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "model/account/emoticon_model.h"
#include "model/account/friends_model.h"
#include "model/room/camera_models.h"
#include "model/room/input_model.h"
#include "protocol/ids/room_id.h"
#include "protocol/packets/out/friend_requests.h"
#include "screens/battle/ui_emoticons.h"
#include "screens/battle/ui_game_controls.h"
#include "screens/battle/ui_leaderboard.h"
#include "screens/battle/ui_spectator.h"
#include "storage/game_controls_storage.h"
#include "storage/local_storage.h"
#include "ui/manager/ui_canvas.h"
#include "ui/widgets/pressed_on_screen_button.h"

namespace Mitosa::Screens::Testing {
namespace {

using Model::MassSkinEnum;
using UI::UILeaderboardController;
using UI::UILeaderboardModel;

TEST_F(BattleScreensTest, TheControlsFollowTheSettingsAndHoldTheStickOnlyWhileOpen) {
    LaunchQuiet();
    auto& controls = Shared<Storage::ILocalStorage>().Get<Storage::GameControlsStorage>();
    auto& model = ScreenModel<UI::UIGameControlsModel>();
    EXPECT_TRUE(model.IsLeftSideJoystick.Value());
    EXPECT_FALSE(model.IsTwoButtonsLayout.Value());
    // These are the live settings: each assignment reaches the screen's model at once, with no
    // frame run in between.
    controls.SwapControls = true;
    controls.ControlsV2 = true;
    EXPECT_FALSE(model.IsLeftSideJoystick.Value()) << "swapped: the stick on the right";
    EXPECT_TRUE(model.IsTwoButtonsLayout.Value());

    auto& input = Shared<Model::InputModel>();
    // The button flips between the two modes. Split is where it starts, so the first press gives
    // Shoot with sprite 1 and the second returns to Split with sprite 0.
    model.MultiButtonPressed.Invoke();
    EXPECT_EQ(input.MultiActionMode.Value(), Model::InputModel::MultiActionModeEnum::Shoot);
    EXPECT_EQ(model.MultiButtonSprite.Value(), 1);
    model.MultiButtonPressed.Invoke();
    EXPECT_EQ(input.MultiActionMode.Value(), Model::InputModel::MultiActionModeEnum::Split);
    EXPECT_EQ(model.MultiButtonSprite.Value(), 0);

    EXPECT_EQ(model.Joystick.Value().Input, nullptr);
    // Set before the screen opens, so the joystick value built at the opening has to carry it.
    controls.FloatingJoystick = true;
    EnterBattle();
    ASSERT_TRUE(Reach<UI::UIGameControlsController>(UIStateEnum::Opened));
    // The addresses are compared, as the stick must use the shared pointer input itself and not
    // another instance.
    EXPECT_EQ(model.Joystick.Value().Input, &Shared<Model::IPointerInput>());
    EXPECT_TRUE(model.Joystick.Value().IsFloating);
    EXPECT_NE(model.Joystick.Value().UICamera.Get(), nullptr);
    States().Reset<App::MainMenuState>();
    ASSERT_TRUE(Reach<UI::UIGameControlsController>(UIStateEnum::Closed));
    EXPECT_EQ(model.Joystick.Value().Input, nullptr) << "the stick lets go of the pointer";
}

TEST_F(BattleScreensTest, TheOnScreenButtonsSplitAndFeedThroughTheGamepad) {
    LaunchQuiet();
    EnterBattle();
    ASSERT_TRUE(Reach<UI::UIGameControlsController>(UIStateEnum::Opened));
    auto& input = Shared<Model::InputModel>();
    int splits = 0;
    int feeds = 0;
    const DisposableHandle split = input.SplitAction.Subscribe([&](Vector2) { ++splits; });
    const DisposableHandle feed = input.FeedAction.Subscribe([&](Vector2) { ++feeds; });
    SceneObject* canvas = nullptr;
    World::Current().ForEachObject([&](SceneObject& object) {
        // The name is matched by its ending, and the first object that also has a UICanvas is
        // kept.
        if (!canvas && object.Name().ends_with("UIGameControls") && object.GetComponent<UI::UICanvas>())
            canvas = &object;
    });
    ASSERT_NE(canvas, nullptr);
    // Presses and releases the button at a path under the canvas. The button must be active, so a
    // tap also proves that its layout is the one shown. A failed ASSERT leaves only this lambda;
    // the test goes on, and the count after the tap then fails too.
    const auto tap = [&](std::string_view path) {
        SceneObject* button = canvas->Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->ActiveInHierarchy()) << path;
        auto* control = button->GetComponent<UI::PressedOnScreenButton>();
        ASSERT_NE(control, nullptr) << path;
        PointerEventData data;
        control->OnPointerDown(data);
        // Frames run after the press and again after the release, because the counters are read as
        // soon as the tap returns.
        Frames(2);
        control->OnPointerUp(data);
        Frames(2);
    };

    tap("Safe/JoystickLeft/OneButton/Split");
    EXPECT_EQ(splits, 1);
    // Switches the single button from splitting to feeding, which makes the Feed object the active
    // one.
    ScreenModel<UI::UIGameControlsModel>().MultiButtonPressed.Invoke();
    Frames(1);
    tap("Safe/JoystickLeft/OneButton/Feed");
    // At least one, because the button is held for two frames and the test does not fix how often
    // a held button feeds.
    EXPECT_GE(feeds, 1) << "the one button feeds once switched";

    Shared<Storage::ILocalStorage>().Get<Storage::GameControlsStorage>().ControlsV2 = true;
    Shared<Storage::ILocalStorage>().Get<Storage::GameControlsStorage>().SwapControls = true;
    Frames(1);
    // The single button is still switched to feeding from above; the separate Split button must
    // split all the same.
    tap("Safe/JoystickRight/TwoButtons/Split");
    EXPECT_EQ(splits, 2) << "swapped, with two buttons";
    // The handlers refer to the local counters, so both subscriptions end before those go out of
    // scope.
    split.Dispose();
    feed.Dispose();
}

TEST_F(BattleScreensTest, ThePickerShowsWhatIsOwnedAndFallsBackToTheDefault) {
    LaunchQuiet();
    auto& emoticons = Shared<Model::EmoticonModel>();
    auto& picker = ScreenModel<UI::UIEmoticonsModel>();
    auto& controller = Screen<UI::UIEmoticonsController>();
    EnterBattle();
    ASSERT_TRUE(Reach<UI::UIEmoticonsController>(UIStateEnum::Opened));
    Frames(1);
    EXPECT_FALSE(picker.Visible.Value()) << "nothing owned";
    // There is a row for each ordered emoticon from the start, owned or not; ownership only
    // changes whether a row is visible.
    ASSERT_EQ(picker.Emoticons.Count(), static_cast<int>(Model::EmoticonModel::OrderedEmoticons().size()));
    // Finds the row of a skin, or null when there is none. The checks below dereference the result
    // directly, so ask only for skins that are among the ordered emoticons.
    const auto row = [&](MassSkinEnum skin) {
        for (int i = 0; i < picker.Emoticons.Count(); ++i) {
            if (picker.Emoticons[i]->Skin == skin) return picker.Emoticons[i];
        }
        return std::shared_ptr<UI::UIEmoticonsModel::EmoticonData>();
    };
    // The default needs no stock: its row is visible without being owned, and it shows no count.
    EXPECT_TRUE(row(MassSkinEnum::Default)->Visible.Value());
    EXPECT_FALSE(row(MassSkinEnum::Default)->ShowCount.Value());
    EXPECT_FALSE(row(MassSkinEnum::Heart)->Visible.Value());
    EXPECT_NE(row(MassSkinEnum::Heart)->Sprite.Value(), nullptr);

    // A click on something not owned must leave the selection alone, even though the row exists.
    controller.OnClick(MassSkinEnum::Heart);
    EXPECT_EQ(emoticons.Selected.Value(), MassSkinEnum::Default) << "not owned";
    emoticons.UpdateEmoticon(MassSkinEnum::Heart, 2);
    EXPECT_TRUE(row(MassSkinEnum::Heart)->Visible.Value());
    EXPECT_EQ(row(MassSkinEnum::Heart)->Count.Value(), 2);
    // The row follows the new count at once, but the picker's own visibility is read only after a
    // frame.
    Frames(1);
    EXPECT_TRUE(picker.Visible.Value()) << "shown at the next change of the counts";

    controller.OnClick(MassSkinEnum::Heart);
    EXPECT_EQ(emoticons.Selected.Value(), MassSkinEnum::Heart);
    EXPECT_TRUE(row(MassSkinEnum::Heart)->Selected.Value());
    EXPECT_FALSE(row(MassSkinEnum::Default)->Selected.Value());

    // Running out while selected has three effects, seen after a frame: the selection falls back,
    // the default row is marked, and the picker hides because nothing but the default is left.
    emoticons.UpdateEmoticon(MassSkinEnum::Heart, 0);
    Frames(1);
    EXPECT_EQ(emoticons.Selected.Value(), MassSkinEnum::Default) << "the chosen one ran out";
    EXPECT_TRUE(row(MassSkinEnum::Default)->Selected.Value());
    EXPECT_FALSE(picker.Visible.Value());
}

// Lets a test rank the players and refresh the rows by hand, so that it need not wait for the
// timer or depend on its ranking. The usual order is to add players, enter the battle, Rank, wait
// for the board to open, then Refresh and read the rows.
class LeaderboardTest : public BattleScreensTest {
protected:
    UILeaderboardModel& Board() { return ScreenModel<UILeaderboardModel>(); }
    UILeaderboardController& Controller() { return Screen<UILeaderboardController>(); }

    /// Gives the players their masses again and ranks them, heaviest first, as the board's pass does.
    void Rank() {
        // The loop runs over the players in the room, so a leftover weight of someone who was
        // removed has no effect.
        for (const auto& [id, player] : Room().Players) {
            if (const auto kept = Weights.find(id); kept != Weights.end()) player->Mass = kept->second;
        }
        Sort();
    }
    /// Refreshes the rows from that ranking.
    void Refresh() {
        // No frame runs between the ranking and the update, so the timed pass cannot put its own
        // order in between.
        Rank();
        Controller().UpdateList();
    }
    // Rebuilds the list from the room, which also drops players who were removed. Equal masses are
    // ordered by id, so the result does not depend on the order of the map.
    void Sort() {
        auto& sorted = Room().PlayersSortedByMass;
        sorted.clear();
        for (const auto& [id, player] : Room().Players) sorted.push_back(player);
        std::sort(sorted.begin(), sorted.end(),
                  [](const auto& a, const auto& b) { return a->Mass != b->Mass ? a->Mass > b->Mass : a->Id < b->Id; });
    }
    // The text of all rows from top to bottom, with "-" for an empty one, so one comparison covers
    // both the order and the number of rows.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (int i = 0; i < Board().FreeLeaders.Count(); ++i) {
            const auto row = Board().FreeLeaders[i];
            names.push_back(row->IsEmpty.Value() ? "-" : *row->NickName.Value());
        }
        return names;
    }
};

TEST_F(LeaderboardTest, EightRowsHoldTheHeaviestAndTheLocalPlayerLast) {
    LaunchQuiet();
    AddPlayer(1, "Proteus", 4100);
    AddPlayer(2, "Zygote", 201);
    EnterBattle();
    // This has to come after EnterBattle, which adds the own player and stores 862 as its weight.
    // Rank then copies the 200 onto the player.
    Weights[kMe] = 200;
    Rank();
    ASSERT_TRUE(Reach<UILeaderboardController>(UIStateEnum::Opened));
    Refresh();
    // Names are expected inside noparse tags, so markup typed into a nickname is shown as plain
    // text; the mass stands outside them.
    const auto name = [](const char* n) { return "<noparse>" + std::string(n) + "</noparse>"; };
    EXPECT_EQ(Names(), (std::vector<std::string>{name("Proteus") + " - 4.1K", name("Zygote") + " - 201",
                                                 name("Nucleus"), "-", "-", "-", "-", "-"}))
        << "a mass of 200 shows the name alone";
    // Colour 1 marks the local player's row; a friend's row has 2, as checked further down.
    EXPECT_EQ(Board().FreeLeaders[2]->ElementColor.Value(), 1);
    // Progress is the mass relative to the heaviest player: 4100 / 4100 = 1, and 201 / 4100 is
    // about 0.049.
    EXPECT_FLOAT_EQ(Board().FreeLeaders[0]->LeaderProgress.Value(), 1.0f);
    EXPECT_NEAR(Board().FreeLeaders[1]->LeaderProgress.Value(), 201.0f / 4100, 1e-6);

    // Twelfth of twelve: the seven heaviest, then the local player.
    for (int id = 20; id < 29; ++id) AddPlayer(id, "p" + std::to_string(id), 1000 + id);
    Shared<Model::FriendsModel>().Friends.Add(28, Model::FriendsModel::Entry{.ID = 28});
    Rank();
    Refresh();
    // By rank the eighth row would go to player 22, but it is given to the local player, who is
    // last with 200.
    EXPECT_EQ(Board().FreeLeaders[7]->Player, Room().Player.Value());
    // Proteus is in row 0, then 28, 27, 26, 25, 24 and 23 fill rows 1 to 6.
    EXPECT_EQ(Board().FreeLeaders[6]->Player->Id, 23);
    EXPECT_EQ(Board().FreeLeaders[1]->ElementColor.Value(), 2) << "a friend";

    // A row keeps its player after they left, until the next refresh: it can still be read.
    const std::shared_ptr<const Model::Player> shown = Board().FreeLeaders[0]->Player;
    Room().Players.Remove(1);
    // Proteus is the heaviest and so comes first in the ranking; this erases the same player that
    // was just removed from the room.
    Room().PlayersSortedByMass.erase(Room().PlayersSortedByMass.begin());
    EXPECT_EQ(shown->Name, "Proteus");
}

TEST_F(LeaderboardTest, TheRefreshStopsWhileClosedAndRunsAgainAtTheNextOpening) {
    LaunchQuiet();
    AddPlayer(1, "Proteus", 4100);
    EnterBattle();
    Rank();
    ASSERT_TRUE(Reach<UILeaderboardController>(UIStateEnum::Opened));
    Frames(70);
    EXPECT_EQ(Board().FreeLeaders[0]->Player->Id, 1);

    States().Reset<App::MainMenuState>();
    // The newcomer is added only once the board has closed, because a refresh still running during
    // the closing could pick them up.
    ASSERT_TRUE(Reach<UILeaderboardController>(UIStateEnum::Closed));
    AddPlayer(2, "Zygote", 9000);
    Rank();
    Frames(70);
    EXPECT_EQ(Board().FreeLeaders[0]->Player->Id, 1) << "closed, it refreshes nothing";

    // Watching opens it again, and its timer with it.
    ASSERT_TRUE(States().Reset<App::SpectateState>());
    ASSERT_TRUE(Reach<UILeaderboardController>(UIStateEnum::Opened));
    Frames(70);
    // The test never calls UpdateList here, so the controller's own refresh must have put the new
    // leader first.
    EXPECT_EQ(Board().FreeLeaders[0]->Player->Id, 2);
}

TEST_F(LeaderboardTest, TeamRoomsShowTheTeamsShares) {
    LaunchQuiet();
    Room().ConnectedRoom = Net::RoomId(Net::ClusterEnum::Eu, 1, 3, Net::RoomType::Team);
    // The mode follows the type in the room id at once, without a frame or a refresh.
    EXPECT_EQ(Board().Mode.Value(), static_cast<int>(UILeaderboardModel::ModeEnum::Team));
    // Sets the three masses, updates the board and returns five values: the fill of each team,
    // then the rotation of the second and third.
    const auto teams = [&](std::array<std::int64_t, 3> mass) {
        Room().TeamMass = mass;
        Controller().UpdateTeams();
        std::vector<float> values;
        for (int i = 0; i < 3; ++i) values.push_back(Board().TeamLeaders[i]->Fill.Value());
        for (int i = 1; i < 3; ++i) values.push_back(Board().TeamLeaders[i]->Rotation.Value());
        return values;
    };
    // With no mass at all there is no total to divide by, and every value must be a plain 0.
    for (const float value : teams({0, 0, 0})) EXPECT_EQ(value, 0.0f);
    const std::vector<float> shares = teams({100, 100, 200});
    // Of a total of 400 the shares are 0.25, 0.25 and 0.5. Each segment starts where the one
    // before it ends: -360 * 0.25 = -90, then -360 * (0.25 + 0.25) = -180.
    const float expected[] = {0.25f, 0.25f, 0.5f, -90.0f, -180.0f};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(shares[i], expected[i], 0.01f) << i;
    Room().ConnectedRoom = Net::RoomId(Net::ClusterEnum::Eu, 1, 1, Net::RoomType::FFA);
    EXPECT_EQ(Board().Mode.Value(), static_cast<int>(UILeaderboardModel::ModeEnum::Normal));
}

TEST_F(LeaderboardTest, ARightSwipeOverTheBoardHidesIt) {
    LaunchQuiet();
    EnterBattle();
    ASSERT_TRUE(Reach<UILeaderboardController>(UIStateEnum::Opened));
    Frames(2);
    // The swipe zone's centre on the screen.
    const RectTransform& zone = *RectTransform::Of(*Board().SwipeZoneRect.Value());
    const auto corners = zone.WorldCorners();
    const Camera& camera = *Shared<Model::CameraModel>().UICamera->GetComponent<Camera>();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre.
    const Vector2 inside = camera.WorldToScreen((corners[0] + corners[2]) * 0.5f);
    // Moved 40 off the first corner on both axes, which puts the start clearly outside the zone.
    const Vector2 outside = camera.WorldToScreen(corners[0]) - Vector2(40.0f);
    const auto swipe = [&](Model::SwipeDirection direction, Vector2 start) {
        // Start and end are the same point, so the result can depend only on the direction and on
        // where the swipe began.
        Controller().CloseLeaderboardBySwipe({.Direction = direction, .Start = start, .End = start});
    };
    // The first swipe has the wrong direction and the second the wrong place; neither may hide the
    // board.
    swipe(Model::SwipeDirection::Left, inside);
    swipe(Model::SwipeDirection::Right, outside);
    EXPECT_TRUE(Board().IsVisible.Value());
    swipe(Model::SwipeDirection::Right, inside);
    EXPECT_FALSE(Board().IsVisible.Value());
    Board().ToggleVisibility.Invoke();
    EXPECT_TRUE(Board().IsVisible.Value());
}

TEST_F(LeaderboardTest, ATappedRowOffersTheFriendshipForThreeSeconds) {
    LaunchQuiet();
    AddPlayer(1, "Proteus", 4100, 0, 61);
    AddPlayer(2, "Zygote", 2600);
    EnterBattle();
    Rank();
    ASSERT_TRUE(Reach<UILeaderboardController>(UIStateEnum::Opened));
    Refresh();
    // By mass, row 0 is Proteus, row 1 Zygote and row 2 the local player with 862; the rows from 3
    // on are empty.
    auto& rows = Board().FreeLeaders;

    Controller().LeaderboardElementClick(*rows[2]);
    EXPECT_FALSE(Board().IsAddFriendVisible.Value()) << "the local player's own row";
    Controller().LeaderboardElementClick(*rows[5]);
    EXPECT_FALSE(Board().IsAddFriendVisible.Value()) << "an empty row";

    Controller().LeaderboardElementClick(*rows[0]);
    EXPECT_TRUE(Board().IsAddFriendVisible.Value());
    EXPECT_EQ(Board().AddFriendId.Value(), 1);
    EXPECT_EQ(Board().AddFriendLevel.Value(), 61);
    Controller().LeaderboardElementClick(*rows[0]);
    EXPECT_FALSE(Board().IsAddFriendVisible.Value()) << "a second tap closes it";

    Controller().LeaderboardElementClick(*rows[1]);
    // Checked just before and just after the limit: 2.9 s is still open, and 0.2 s more makes 3.1
    // s.
    Frames(static_cast<int>(2.9 / kFrame));
    EXPECT_TRUE(Board().IsAddFriendVisible.Value());
    Frames(static_cast<int>(0.2 / kFrame));
    EXPECT_FALSE(Board().IsAddFriendVisible.Value()) << "left alone, it closes after 3 s";

    // Asked in the friend-send popup; a yes sends the request with the tag typed there.
    Controller().LeaderboardElementClick(*rows[0]);
    Board().AddFriend.Invoke();
    EXPECT_FALSE(Board().IsAddFriendVisible.Value());
    auto& context = Shared<Model::FriendSendContext>();
    EXPECT_EQ(context.Data.UserId, 1);
    EXPECT_EQ(context.Data.Name, "Proteus");
    // A state change may need frames to finish, so a popup that is only pending counts as well.
    EXPECT_TRUE(States().IsHeldOrPending<App::FriendSendConfirmationState>());
    ASSERT_TRUE(context.Callback);
    // Taking the callback out empties the context and lets the test answer twice, first with a no
    // and then with a yes.
    auto answer = std::exchange(context.Callback, nullptr);
    answer({.UserId = 1, .Result = 0, .Tag = ""});
    EXPECT_EQ(Network->Count<Net::RequestAddFriend>(), 0) << "declined";
    answer({.UserId = 1, .Result = 1, .Tag = "pal"});
    // The total is 1, so the refusal added nothing. The recorder keeps only the kinds of packets,
    // so the tag in the request is not checked here.
    EXPECT_EQ(Network->Count<Net::RequestAddFriend>(), 1);
}

TEST_F(LeaderboardTest, TheOfferedPlayerWhoLeftIsNotAsked) {
    LaunchQuiet();
    AddPlayer(1, "Proteus", 4100);
    EnterBattle();
    Rank();
    ASSERT_TRUE(Reach<UILeaderboardController>(UIStateEnum::Opened));
    Refresh();
    Controller().LeaderboardElementClick(*Board().FreeLeaders[0]);
    // The player leaves between the offer and the answer. The rows are not refreshed, so the id on
    // offer is stale, and AddFriend has to look in the room again before it opens the popup.
    Room().Players.Remove(1);
    Rank();
    Board().AddFriend.Invoke();
    EXPECT_FALSE(States().IsHeldOrPending<App::FriendSendConfirmationState>());
}

TEST_F(BattleScreensTest, TheSpectatorLeadsToTheMenuOrTheChat) {
    LaunchQuiet();
    ASSERT_TRUE(States().Reset<App::SpectateState>());
    ASSERT_TRUE(Reach<UI::UISpectatorController>(UIStateEnum::Opened));
    auto& overlay = ScreenModel<UI::UISpectatorModel>();
    overlay.Chat.Invoke();
    EXPECT_TRUE(States().IsHeldOrPending<App::ChatState>());
    ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<App::ChatState>(); }));
    // The chat was opened on top of the spectator, so going back returns there and the overlay can
    // be used again.
    States().Back();
    ASSERT_TRUE(Reach<UI::UISpectatorController>(UIStateEnum::Opened));
    overlay.Menu.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<App::MainMenuState>(); }));
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
