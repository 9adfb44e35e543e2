// The three screens of the main menu inside the whole client: the title line, the room list and its clicks, the
// nickname, the button bar and the level badge.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/states/menu_states.h"
#include "engine/desktop/sandbox_accounts.h"
#include "engine/render/screen.h"
#include "foundation/util/color_utils.h"
#include "model/account/account_info_model.h"
#include "model/account/clan_model.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "model/room/server_list_model.h"
#include "screens/menu/ui_main_menu.h"
#include "screens/menu/ui_main_menu_buttons.h"
#include "screens/menu/ui_main_menu_level.h"
#include "screens_fixture.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::Screens::Testing {
namespace {

using Model::RoomConnectionStateEnum;
using Net::ClusterEnum;
using Net::RoomId;
using Net::RoomType;
using Net::ServerListState;
using Net::ServerListStateEnum;
using UI::UIMainMenuModel;

// Builds a list entry whose ID is made of cluster, server, index and type, while the player count
// stays outside it. Calling this again with another count therefore gives a replacement for the
// same room, which the ordering test relies on. Server and index make the row's text: server 2 and
// index 1 show as "2:1".
Model::RoomListModel::Entry Room(ClusterEnum cluster, int server, int index, RoomType type, int online) {
    Model::RoomListModel::Entry entry;
    entry.ID = RoomId(cluster, server, index, type);
    entry.Index = index;
    entry.Online = online;
    return entry;
}

// The tests change the client's models through RoomState and Rooms, then read what the player
// would see through Menu. Most checks follow a change with no frame between, so they also require
// the screen to react at once.
class MainMenuTest : public ScreensTest {
protected:
    UIMainMenuModel& Menu() { return ScreenModel<UIMainMenuModel>(); }
    Model::RoomModel& RoomState() { return *Root().RoomModel; }
    Rx::ReactiveDictionary<RoomId, Model::RoomListModel::Entry>& Rooms() {
        return Shared<Model::RoomListModel>().Rooms;
    }
    // Takes the key from the entry itself, so the two cannot disagree.
    void Add(const Model::RoomListModel::Entry& entry) { Rooms().Add(entry.ID, entry); }

    /// Each row as "type name | id | players", top to bottom.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < Menu().Rooms.Count(); ++i) {
            const auto& row = *Menu().Rooms[i];
            // A text that was never set shows as "?", which keeps it apart from one set to be
            // empty. A room type without a name must give the empty one, as in " | 1:3 | 50".
            rows.push_back(row.RoomTypeText.Value().value_or("?") + " | " + row.RoomIdText.Value().value_or("?") +
                           " | " + std::to_string(row.Online.Value()));
        }
        return rows;
    }
    // Finds the row by its full ID and returns a shared pointer, so the caller holds the row even
    // if the list drops it. An ID with no row gives null, and most callers use the result
    // unchecked, so the room must be listed first.
    std::shared_ptr<UIMainMenuModel::RoomElementData> Row(RoomId id) {
        for (int i = 0; i < Menu().Rooms.Count(); ++i) {
            if (Menu().Rooms[i]->ID == id) return Menu().Rooms[i];
        }
        return nullptr;
    }
};

TEST_F(MainMenuTest, TheTitleSaysHowTheConnectionStands) {
    LaunchToQuietMenu();
    Model::ServerListModel& list = *Root().ServerListModel;
    // The steps run with no frame between them, so the client's own fetches cannot cut in.
    const struct {
        const char* What;
        std::function<void()> Change;
        // The title expected right after Change. An error puts its text and its countdown
        // together: 7 gives "Timed out 7", while 0 leaves out the number and keeps the space.
        const char* Title;
    } steps[] = {
        {"a request", [&] { list.ServerListState = ServerListState(ServerListStateEnum::Requesting, 0); },
         "Connecting…"},
        {"an error with its countdown",
         [&] { list.ServerListState = ServerListState(ServerListStateEnum::Error, 7, "Timed out"); }, "Timed out 7"},
        {"an error at the end of its countdown",
         [&] { list.ServerListState = ServerListState(ServerListStateEnum::Error, 0, "Timed out"); }, "Timed out "},
        {"no servers", [&] { list.ServerListState = ServerListState(ServerListStateEnum::NoServers, 4); },
         "No servers answer. Trying again in 4"},
        {"a list, which says nothing new",
         [&] { list.ServerListState = ServerListState(ServerListStateEnum::Success, 0); },
         "No servers answer. Trying again in 4"},
        {"an outdated client", [&] { list.GameVersionOutdated.Execute(); }, "A new version is out: please update"},
        {"the room loading", [&] { RoomState().RoomConnectionState = RoomConnectionStateEnum::LoadingData; },
         "Loading the board…"},
        {"the room online", [&] { RoomState().RoomConnectionState = RoomConnectionStateEnum::Online; },
         "Players online: 0"},
        {"a player joining", [&] { RoomState().Players.Add(4, nullptr); }, "Players online: 1"},
        {"and another", [&] { RoomState().Players.Add(9, nullptr); }, "Players online: 2"},
        {"one leaving", [&] { RoomState().Players.Remove(4); }, "Players online: 1"},
        {"offline again, with the list's news",
         [&] {
             // The list changes while the room is still online, then the room drops. The title
             // must leave the player count and say what the list says by then.
             list.ServerListState = ServerListState(ServerListStateEnum::Requesting, 0);
             RoomState().RoomConnectionState = RoomConnectionStateEnum::Disconnected;
         },
         "Connecting…"},
    };
    // Puts the list in a known state, whatever the launch left in it.
    list.ServerListState = ServerListState(ServerListStateEnum::Requesting, 0);
    // The steps build on one another and cannot be reordered. The successful list is expected to
    // keep the text of the step before it, and the counts 0, 1, 2, 1 come from players added and
    // removed along the way.
    for (const auto& step : steps) {
        step.Change();
        EXPECT_EQ(Menu().Title.Value(), step.Title) << step.What;
    }
    // A join while disconnected is not the room's count any more.
    RoomState().Players.Add(12, nullptr);
    // If the join still counted, the title would have gone back to a line of players online.
    EXPECT_EQ(Menu().Title.Value(), "Connecting…");
}

TEST_F(MainMenuTest, RoomsAreOrderedByTypeThenFullestAndFollowTheList) {
    LaunchToQuietMenu();
    Add(Room(ClusterEnum::Eu, 1, 1, RoomType::Team, 5));
    Add(Room(ClusterEnum::Eu, 1, 2, RoomType::FFA, 3));
    // The server may list a type that this client has no name or picture for.
    Add(Room(ClusterEnum::Eu, 1, 3, RoomType::Experimental, 50));
    Add(Room(ClusterEnum::Ru, 2, 1, RoomType::FFA, 9));
    Add(Room(ClusterEnum::None, 3, 1, RoomType::Team, 12));
    // Free for all comes before Teams, and within a type the larger count comes first: 9 before 3,
    // then 12 before 5. The unknown type goes last although its 50 players are the most of all.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Free for all | 2:1 | 9", "Free for all | 1:2 | 3", "Teams | 3:1 | 12",
                                                "Teams | 1:1 | 5", " | 1:3 | 50"}));
    const auto odd = Row(RoomId(ClusterEnum::Eu, 1, 3, RoomType::Experimental));
    // A type without a picture gives a null sprite and still keeps its row and its flag.
    EXPECT_EQ(odd->RoomTypeSprite.Value(), nullptr);
    ASSERT_NE(odd->FlagSprite.Value(), nullptr);
    EXPECT_EQ(odd->FlagSprite.Value()->Name, "Flags/eu");
    EXPECT_EQ(Row(RoomId(ClusterEnum::Ru, 2, 1, RoomType::FFA))->FlagSprite.Value()->Name, "Flags/ru");
    EXPECT_EQ(Row(RoomId(ClusterEnum::None, 3, 1, RoomType::Team))->FlagSprite.Value()->Name, "Flags/eu")
        << "a cluster without a flag of its own shows the Eu flag";
    EXPECT_EQ(Row(RoomId(ClusterEnum::Eu, 1, 1, RoomType::Team))->RoomTypeSprite.Value()->Name, "Rooms/Team");

    // Rows that tie keep their order; a replaced entry moves to its new place; a removed one goes.
    Rooms().Set(RoomId(ClusterEnum::Eu, 1, 2, RoomType::FFA), Room(ClusterEnum::Eu, 1, 2, RoomType::FFA, 9));
    Rooms().Set(RoomId(ClusterEnum::Eu, 1, 1, RoomType::Team), Room(ClusterEnum::Eu, 1, 1, RoomType::Team, 12));
    Rooms().Remove(RoomId(ClusterEnum::Eu, 1, 3, RoomType::Experimental));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Free for all | 2:1 | 9", "Free for all | 1:2 | 9", "Teams | 3:1 | 12",
                                                "Teams | 1:1 | 12"}));

    // A closed menu lets the list go; the next opening starts from the list as it is then.
    Screen<UI::UIMainMenuController>().ActivateUI(false);
    // Closing takes some frames, and the removal below has to happen when the menu no longer
    // follows the list.
    ASSERT_TRUE(Reach<UI::UIMainMenuController>(UIStateEnum::Closed));
    Rooms().Remove(RoomId(ClusterEnum::Ru, 2, 1, RoomType::FFA));
    // The four old rows are still there although the list has lost one: a closed menu is not
    // updated.
    EXPECT_EQ(Menu().Rooms.Count(), 4);
    // Opening builds the rows anew from the three rooms left. Room 1:1 was added to the list
    // before 3:1, so it now leads their tie at 12, where the live replacement had put it second.
    Screen<UI::UIMainMenuController>().ActivateUI(true);
    ASSERT_TRUE(Reach<UI::UIMainMenuController>(UIStateEnum::Opened));
    // Ties take the list's own order again.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Free for all | 1:2 | 9", "Teams | 1:1 | 12", "Teams | 3:1 | 12"}));
}

TEST_F(MainMenuTest, ConnectingSelectsTheRoomAndAClickOnAnotherMovesThere) {
    LaunchToQuietMenu();
    const RoomId first(ClusterEnum::Eu, 1, 1, RoomType::FFA);
    const RoomId second(ClusterEnum::Eu, 1, 2, RoomType::Team);
    Add(Room(ClusterEnum::Eu, 1, 1, RoomType::FFA, 4));
    Add(Room(ClusterEnum::Eu, 1, 2, RoomType::Team, 6));
    auto& roomList = Shared<Model::RoomListModel>();

    // Only the connected room is set here; the selection has to follow by itself.
    RoomState().ConnectedRoom = first;
    EXPECT_EQ(Menu().SelectedRoom.Value(), first);
    EXPECT_TRUE(Row(first)->IsSelected.Value() && Row(first)->IsConnected.Value());
    EXPECT_FALSE(Row(second)->IsSelected.Value() || Row(second)->IsConnected.Value());

    Row(second)->ClickFromUI();
    EXPECT_EQ(Menu().SelectedRoom.Value(), second);
    // The click leaves a request in the list model and does not connect by itself. So the
    // selection moves at once, while the connected mark stays on the first row.
    EXPECT_EQ(roomList.RoomToConnect, second);
    EXPECT_TRUE(Row(second)->IsSelected.Value());
    EXPECT_FALSE(Row(second)->IsConnected.Value());
    EXPECT_FALSE(Row(first)->IsSelected.Value());
    EXPECT_TRUE(Row(first)->IsConnected.Value());

    // The connected room only selects itself.
    roomList.RoomToConnect = RoomId::Empty;
    Row(first)->ClickFromUI();
    EXPECT_EQ(Menu().SelectedRoom.Value(), first);
    EXPECT_EQ(roomList.RoomToConnect, RoomId::Empty);

    // A row whose click empties the list is not freed under its own click.
    Menu().Rooms.OnClick = [&](UIMainMenuModel::RoomElementData& row) {
        Menu().Rooms.Clear();
        EXPECT_EQ(row.ID, second);
    };
    Row(second)->ClickFromUI();
    EXPECT_EQ(Menu().Rooms.Count(), 0);
}

TEST_F(MainMenuTest, TheNicknameIsStoredWithoutMarkupAndShownAsStored) {
    LaunchToQuietMenu();
    auto& settings = Shared<Storage::ILocalStorage>().Get<Storage::SettingsStorage>();
    // The tags go, while the text and the space between them stay. The cleaned name has to come
    // back into the field as well, so that the player sees what was stored.
    Menu().NickName.SetValue(std::string("<b>Zoë</b> <color=red>42</color>"));
    EXPECT_EQ(settings.NickName.Value(), "Zoë 42");
    EXPECT_EQ(Menu().NickName.Value(), "Zoë 42");
    // The other direction: a change made in the settings reaches the open menu without any typing.
    settings.NickName.SetValue("Amœba");
    EXPECT_EQ(Menu().NickName.Value(), "Amœba");
    EXPECT_EQ(ScreenModel<UI::UIMainMenuLevelModel>().NickName.Value(), std::nullopt)
        << "the badge follows the name only while it is open";
}

TEST_F(MainMenuTest, TheBarNeedsTheRoomForItsGameButtonsAndOpensClansFromLevelFive) {
    LaunchToQuietMenu();
    auto& bar = ScreenModel<UI::UIMainMenuButtonsModel>();
    auto& account = *Root().AccountInfoModel;
    auto& clan = Shared<Model::ClanModel>();
    EXPECT_FALSE(bar.IsOnline.Value());
    // Loading the board is not enough for the game buttons; the room has to be online.
    RoomState().RoomConnectionState = RoomConnectionStateEnum::LoadingData;
    EXPECT_FALSE(bar.IsOnline.Value());
    RoomState().RoomConnectionState = RoomConnectionStateEnum::Online;
    EXPECT_TRUE(bar.IsOnline.Value());
    // The chat also needs a chat service in the server list.
    EXPECT_FALSE(bar.IsChatEnabled.Value());
    auto list = std::make_shared<Net::ServerListConfig>();
    // An empty chat section is enough, since its presence is what counts and not its contents.
    list->Chat.emplace();
    Root().ServerListModel->ServerList = list;
    EXPECT_TRUE(bar.IsChatEnabled.Value());
    // The chat needs both conditions: with the service still listed, it goes off as soon as the
    // room is not online.
    RoomState().RoomConnectionState = RoomConnectionStateEnum::LoadingData;
    EXPECT_FALSE(bar.IsChatEnabled.Value());
    RoomState().RoomConnectionState = RoomConnectionStateEnum::Online;

    account.Level = 4;
    // Below level 5 and without a clan, the button still answers a press, with a toast in place of
    // the clan screen.
    bar.Clan.Invoke();
    EXPECT_EQ(Toasts, std::vector<std::string>{"Clans open at level 5"});
    EXPECT_FALSE(bar.IsClanButtonUnlocked.Value());
    clan.SetClan(31, 0);
    EXPECT_TRUE(bar.IsClanButtonUnlocked.Value()) << "a clan at any level";
    // Leaves the clan again, so that the unlock below can come from the level alone.
    clan.DropClan();
    account.Level = 5;
    EXPECT_TRUE(bar.IsClanButtonUnlocked.Value());
    bar.Clan.Invoke();
    // The count is still 1, so the second press went through without another toast.
    EXPECT_EQ(Toasts.size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<App::ClanState>(); }));
}

TEST_F(MainMenuTest, SpectateActsOnlyWhileTheBarIsOpen) {
    LaunchToQuietMenu();
    auto& buttons = Screen<UI::UIMainMenuButtonsController>();
    // Forces the bar into the middle of closing, where a late press can still arrive.
    buttons.DEBUG_ForceSetState(UIStateEnum::Closing);
    ScreenModel<UI::UIMainMenuButtonsModel>().Spectate.Invoke();
    // A state change may take some frames, so these give a wrong one the time to show before the
    // check.
    Frames(3);
    EXPECT_TRUE(States().CurrentState().Is<App::DisconnectedState>());
    buttons.DEBUG_ForceSetState(UIStateEnum::Opened);
    ScreenModel<UI::UIMainMenuButtonsModel>().Spectate.Invoke();
    EXPECT_TRUE(FramesUntil([&] { return States().CurrentState().Is<App::SpectateState>(); }));
}

TEST_F(MainMenuTest, TheFullScreenCommandTogglesThePlatformsFullScreen) {
    LaunchToQuietMenu();
    auto& bar = ScreenModel<UI::UIMainMenuButtonsModel>();
    EXPECT_FALSE(bar.IsFullscreenAvailable.Value()) << "the bar shows no button for it";
    Mitosa::Screen& screen = Mitosa::Screen::Current();
    std::vector<bool> asked;
    DisposableHandle heard = screen.FullScreenRequested.Subscribe([&](bool full) { asked.push_back(full); });
    bar.Fullscreen.Invoke();
    // The command only asks for full screen; the platform's answer is played here by hand. The
    // second press asks for the opposite because the screen has been told that it is full by then.
    screen.ReportFullScreen(true);
    bar.Fullscreen.Invoke();
    // Screen::Current is reached from outside this test, so its state is put back.
    screen.ReportFullScreen(false);
    // The handler writes to the local vector, so it must be let go before that vector is
    // destroyed.
    heard.Dispose();
    EXPECT_EQ(asked, (std::vector<bool>{true, false}));
}

TEST_F(MainMenuTest, TheRatingsButtonShowsTheLeaderboardOnceSignedIn) {
    ::Mitosa::Testing::ExpectLog("Sandbox: signed in to the games service");
    ::Mitosa::Testing::ExpectLog("Sandbox: the leaderboard CgkI7v2mbest_mass has no scores yet");
    ::Mitosa::Testing::AllowLog("Sandbox: ");
    // Comes before the launch, so that the client starts with the sandbox services in place.
    UseSandboxServices();
    LaunchToQuietMenu();
    // No assertion follows the press: the log lines expected at the top of the test are the check.
    ScreenModel<UI::UIMainMenuButtonsModel>().Ratings.Invoke();
}

TEST(MainMenuLevel, TheTableGrowsInSinglePrecisionAndTheLevelsReadIt) {
    using Level = UI::UIMainMenuLevelController;
    const auto& table = Level::ExpLevels();
    // The step starts at 5000 and grows by 1.15 with the fraction cut: 5750, then 6612 from
    // 6612.5, then 7603 from 7603.8. Adding them up gives 10750, 17362 and 24965.
    EXPECT_EQ((std::vector<std::int64_t>(table.begin(), table.begin() + 4)),
              (std::vector<std::int64_t>{5000, 10750, 17362, 24965}));
    std::int64_t step = 5000;
    for (std::size_t i = 1; i < table.size(); ++i) {
        // The cut step feeds the next one, so a single different rounding shifts the entries after
        // it. Steps above 16777216 may no longer fit a float exactly, so working in double could
        // give another table. The multiplication has to stay in single precision here and in the
        // controller.
        step = static_cast<std::int64_t>(static_cast<float>(step) * 1.15f);
        ASSERT_EQ(table[i], table[i - 1] + step) << "entry " << i;
    }
    // An entry is the experience at which the next level begins: 4999 is still level 1 and 5000 is
    // already level 2. Negative experience counts as level 1, and reaching the last entry gives
    // 101, one level past the table.
    const struct {
        std::int64_t Exp;
        int Level;
    } levels[] = {{-5, 1}, {0, 1}, {4999, 1}, {5000, 2}, {10749, 2}, {10750, 3}, {table[98], 100}, {table[99], 101}};
    for (const auto& [exp, level] : levels) EXPECT_EQ(Level::DetectLevel(exp), level) << exp;
}

TEST(MainMenuLevel, TheBarSpansTheLevelAsDetectedAndHoldsAnyLevelTheServerSends) {
    using Level = UI::UIMainMenuLevelController;
    const auto& table = Level::ExpLevels();
    // The level and the experience come in separately and may disagree, so the bar has to hold for
    // any pair. Level 3 runs from 10750 to 17362, a span of 6612, so 12403 is 1653 in, a quarter.
    // Experience outside the level is held at its ends, levels below 1 count as level 1, and
    // levels past 100 show a full bar with no span. The lowest experience also needs care with
    // order: taking 10750 from it would overflow.
    const struct {
        const char* What;
        int Level;
        std::int64_t Exp;
        float Progress;
        std::int64_t Into, Span;
    } bars[] = {
        {"the first level", 1, 2500, 0.5f, 2500, 5000},
        {"the third, a quarter in", 3, 10750 + 1653, 1653.0f / 6612.0f, 1653, 6612},
        {"the last of the table, full", 100, table[99], 1.0f, table[99] - table[98], table[99] - table[98]},
        {"past the table", 101, table[99] + 10, 1.0f, 0, 0},
        {"far past it", 100000, 0, 1.0f, 0, 0},
        {"no level yet", 0, 1000, 0.2f, 1000, 5000},
        {"a negative level", -7, 1000, 0.2f, 1000, 5000},
        {"less than the level's start", 3, 0, 0.0f, 0, 6612},
        {"the lowest experience", 3, std::numeric_limits<std::int64_t>::min(), 0.0f, 0, 6612},
        {"the highest", 3, std::numeric_limits<std::int64_t>::max(), 1.0f, 6612, 6612},
    };
    for (const auto& bar : bars) {
        // Bar is called without any screen or client, so the arithmetic is tested apart from the
        // badge.
        const Level::LevelBar seen = Level::Bar(bar.Level, bar.Exp);
        EXPECT_FLOAT_EQ(seen.Progress, bar.Progress) << bar.What;
        EXPECT_EQ(seen.Into, bar.Into) << bar.What;
        EXPECT_EQ(seen.Span, bar.Span) << bar.What;
    }
}

TEST_F(MainMenuTest, TheBadgeShowsTheServersLevelWhileOpen) {
    LaunchToQuietMenu();
    auto& badge = ScreenModel<UI::UIMainMenuLevelModel>();
    // The quiet menu leaves the badge closed, and a closed badge does not follow the models, so it
    // is opened before they change.
    Screen<UI::UIMainMenuLevelController>().ActivateUI(true);
    ASSERT_TRUE(Reach<UI::UIMainMenuLevelController>(UIStateEnum::Opened));
    Shared<Storage::ILocalStorage>().Get<Storage::SettingsStorage>().NickName.SetValue("Zoë");
    Root().AccountInfoModel->Exp = 12400;
    Root().AccountInfoModel->Level = 3;
    EXPECT_EQ(badge.NickName.Value(), "Zoë");
    EXPECT_EQ(badge.CurrentLevel.Value(), 3);
    // 12400 is 1650 past the start of level 3 at 10750, shown rounded as 1.7K, and the level's
    // span of 6612 shows as 6.6K. The progress below uses the exact numbers, not the rounded ones.
    EXPECT_EQ(badge.ProgressText.Value(), "1.7K / 6.6K");
    EXPECT_FLOAT_EQ(badge.Progress.Value(), 1650.0f / 6612.0f);
    EXPECT_EQ(badge.LevelColor.Value(), Tools::ColorUtils::GetPlayerLevelColor(3));
    // Level 250 is past the table and has no span to show. The bar is then full, and the text
    // falls back to the whole experience, still 12400.
    Root().AccountInfoModel->Level = 250;
    EXPECT_FLOAT_EQ(badge.Progress.Value(), 1.0f);
    EXPECT_EQ(badge.ProgressText.Value(), "12.4K");
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
