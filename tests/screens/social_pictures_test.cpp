// Draws the friends screen, the friend-send and friend-request popups and both tabs of the clan screen offscreen,
// empty and full (fifty friends, long Cyrillic names), at three shapes of screen in English and in Russian, and
// leaves the pictures beside the other test output for a person to look at. The checks catch what a person would
// see at once: a screen that draws nothing, and a panel that leaves the screen or runs into the button bar.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "battle_fixture.h"
#include "model/account/account_info_model.h"
#include "model/account/clan_model.h"
#include "model/account/friends_model.h"
#include "model/room/room_list_model.h"
#include "screen_pictures.h"
#include "screens/clan/ui_clan.h"
#include "screens/friends/ui_friend_receive.h"
#include "screens/friends/ui_friend_send.h"
#include "screens/friends/ui_friends.h"
#include "screens/menu/ui_main_menu_level.h"
#include "storage/system_info.h"

namespace Mitosa::Screens::Testing {
namespace {

using Core::StateSwitchFlagsEnum;

// The account, the clan's leader and the first clan member all use this id, which is how the clan
// list knows the player's own row. The other ids start at 100, 200 and 300, so none can collide
// with it.
constexpr std::int32_t kMe = 7;

/// Names as long as players make them, in both scripts.
std::string LongName(int i) {
    // The names repeat every six, and the number at the end keeps them apart: 1 and 7 share a name
    // but read differently.
    static const char* const kNames[] = {"Константин Длинноимённый", "Амёба Обыкновенная", "Mitochondrial Eve",
                                         "Инфузория-туфелька",       "Xx_Phagocyte_xX",    "Эвглена Зелёная"};
    return fmt::format("{} {}", kNames[i % 6], i);
}

// One room of each type. The room list, the friends and the clan members all draw on this array,
// so every room a row points to is one the client knows.
const Net::RoomId kRooms[] = {Net::RoomId(Net::ClusterEnum::Eu, 1, 1, Net::RoomType::FFA),
                              Net::RoomId(Net::ClusterEnum::Eu, 1, 2, Net::RoomType::Team),
                              Net::RoomId(Net::ClusterEnum::Eu, 1, 3, Net::RoomType::Fast)};

class SocialPicturesTest : public ScreensTest, public testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(_pictures.Open("Social", GetParam(), error)) << error;
        LaunchToQuietMenu();
        // Put in after the launch, so whatever the screens send from here on goes to SentPackets
        // and not to a server.
        Services::Provide<Net::INetworkManager>(std::make_unique<SentPackets>());
        ScreenPictures::DarkenTheBackground();
        Root().AccountInfoModel->PlayerId.SetValue(kMe);
        Root().AccountInfoModel->Level = 19;
        auto& rooms = Shared<Model::RoomListModel>().Rooms;
        // Registered before any screen opens, so a friend's or member's room can be found in the
        // list when its row is shown.
        for (const Net::RoomId& id : kRooms) rooms.Add(id, {.ID = id, .Index = id.Id(), .Online = 20});
    }

    void TearDown() override {
        // The engine is released while the pictures are still open, in the reverse order of SetUp.
        _engine.reset();
        _pictures.Close();
    }

    void Draw(std::string_view what) {
        Frames(30);
        _pictures.Draw(what);
        // More than a tenth of the frame must have been drawn, which catches an empty screen
        // without tying the test to exact pixels. At 1280 by 720 that is over 92160 pixels.
        EXPECT_GT(_pictures.Drawn(), _pictures.Frame().Width * _pictures.Frame().Height / 10) << what;
    }

    void FillFriends() {
        auto& friends = Shared<Model::FriendsModel>().Friends;
        for (int i = 0; i < 50; ++i) {
            // Two in three are online: with 50 friends that makes 34 online and 16 offline. Since
            // i % 3 is then 0 or 1, online friends sit in the first two rooms only, and offline
            // ones get the empty room id.
            const bool online = i % 3 != 2;
            // The key repeats the entry's ID. Levels run within 1 to 100, and the last visits
            // reach from 4000 seconds back to 200000, a little over two days, so the rows show
            // both short and long absences.
            friends.Set(100 + i, {.ID = 100 + i,
                                  .Tag = i % 4 == 0 ? "лаборатория" : "",
                                  .Name = LongName(i),
                                  .Level = 1 + (i * 7) % 100,
                                  .Online = online,
                                  .LastOnline = DateTime::Now().AddSeconds(-(i + 1) * 4000.0),
                                  .Room = online ? kRooms[i % 3]
                                                 : Net::RoomId(Net::ClusterEnum::None, 0, -1, Net::RoomType::None)});
        }
    }
    void FillClan() {
        auto& clan = Shared<Model::ClanModel>();
        clan.SetClan(55, 1);
        clan.ShortName.SetValue("ЯДРО");
        clan.LongName.SetValue("Клан Очень Длинного Названия");
        clan.Description.SetValue(
            "Держимся вместе, делимся только по делу и никогда не едим своих. Приходите в комнату 1:1 по вечерам.");
        clan.LeaderId.SetValue(kMe);
        clan.PowerPlace.SetValue(3);
        clan.Score.SetValue(48'250'000);
        // Equal to the number of members added below, so the clan is drawn full.
        clan.MaxMembers.SetValue(20);
        // 500 seconds from now, so the clan is drawn with its disbanding under way. It is counted
        // from the present so the time is still ahead at every run.
        clan.DisbandTime.SetValue(DateTime::Now().AddSeconds(8 * 60 + 20));
        for (int i = 0; i < 20; ++i) {
            Model::ClanModel::MemberEntry member;
            // Member 0 is the player and must keep the same id as LeaderId above, since IsMe and
            // IsLeader are plain flags set by hand and nothing here checks them against it.
            member.ID = i == 0 ? kMe : 200 + i;
            member.IsMe = i == 0;
            member.IsLeader = i == 0;
            member.Nick = i == 0 ? "Nucleus" : LongName(i);
            member.Level = 1 + (i * 11) % 100;
            member.Online = i % 2 == 0;
            // Set for online members too. The span runs from 9000 seconds, two and a half hours,
            // to 180000, just over two days.
            member.LastOnline = DateTime::Now().AddSeconds(-(i + 1) * 9000.0);
            member.Room = kRooms[i % 3];
            clan.Members.Set(member.ID, member);
        }
    }
    void FillRatings() {
        auto& clan = Shared<Model::ClanModel>();
        for (int i = 0; i < 30; ++i) {
            // Scores are whole-number divisions that fall with the place, from 9,000,000,000 down
            // to 300,000,000 at place 30. The LL suffix and the size matter: the first ones do not
            // fit in 32 bits. Members count from 20 down to 1 and start over, never reaching 0.
            clan.Ratings.Add({.ID = 300 + i,
                              .Place = i + 1,
                              .Name = i % 2 ? "Клан Очень Длинного Названия" : "Phage Hunters of the Petri Dish",
                              .Tag = i % 2 ? "ЯДРО" : "PHG",
                              .Members = 20 - i % 20,
                              .Score = 9'000'000'000LL / (i + 1)});
        }
        // Matches the second row of the ratings: place 2, the same tag and name, and 9,000,000,000
        // / 2 = 4,500,000,000 points. Keep the two in step, or the picture contradicts itself.
        Model::ClanModel::ClanDetailedInfo details{.Tag = "ЯДРО",
                                                   .Name = "Клан Очень Длинного Названия",
                                                   .PowerPlace = 2,
                                                   .MaxMembers = 20,
                                                   .Power = 4'500'000'000LL,
                                                   .Members = {}};
        for (int i = 0; i < 20; ++i) {
            Model::ClanModel::MemberEntry member;
            member.Nick = LongName(i);
            // Falls from 90 to 33 across the 20 members, so it stays positive; more members or a
            // bigger step would need another look.
            member.Level = 90 - i * 3;
            member.Online = i % 3 == 0;
            member.IsLeader = i == 0;
            details.Members.push_back(member);
        }
        // Sent once the member list is complete, and as an event, so FillRatings is meant to be
        // called with the clan screen already open.
        Shared<Model::ClanModel>().ClanDetails.Execute(details);
    }

    ScreenPictures _pictures;
};

TEST_P(SocialPicturesTest, TheFriendsScreenAndItsPopups) {
    ASSERT_TRUE(States().Set<App::FriendsState>(StateSwitchFlagsEnum::Simultaneous));
    ASSERT_TRUE(Reach<UI::UIFriendsController>(UIStateEnum::Opened));
    // The empty list is drawn and measured before any friend exists; filling comes later in the
    // same open screen.
    Draw("friends-empty");
    ExpectInside("UIFriends", "Safe/Frame");
    EXPECT_FALSE(OnScreen(CanvasPart("UIFriends", "Safe/Frame"))
                     .Overlaps(OnScreen(CanvasPart("UIMainMenuButtons", "Safe/Bar"))));
    EXPECT_FALSE(OnScreen(CanvasPart("UIFriends", "Safe/Frame"))
                     .Overlaps(OnScreen(CanvasPart("UIMainMenuLevel", "Safe/Badge"))));
    FillFriends();
    auto& rows = ScreenModel<UI::UIFriendsModel>().Friends;
    // No frame has passed since the friends were added, so this also shows that the open screen
    // follows the model at once.
    ASSERT_EQ(rows.Count(), 50);
    // Puts one row into tag editing, so the full picture shows that form beside ordinary rows.
    rows[1]->EditTag.Invoke();
    Draw("friends-full");

    // The popup reads this shared context, so the data and the callback are set before its state.
    // The callback does nothing because only the closing matters here.
    auto& send = Shared<Model::FriendSendContext>();
    send.Data = {.UserId = 5, .Name = LongName(0), .Level = 42, .ClanTag = "ЯДРО"};
    send.Callback = [](Model::FriendSendResponseData) {};
    ASSERT_TRUE(States().Set<App::FriendSendConfirmationState>(StateSwitchFlagsEnum::Additive));
    ASSERT_TRUE(Reach<UI::UIFriendSendController>(UIStateEnum::Opened));
    Draw("friend-send");
    ScreenModel<UI::UIFriendSendModel>().Close.Invoke();
    // Waiting for the popup to be gone keeps it out of the next picture.
    ASSERT_TRUE(Reach<UI::UIFriendSendController>(UIStateEnum::Closed));

    auto& receive = Screen<UI::UIFriendReceiveController>();
    // Unlike the send popup, this one is opened through its controller, with the request and its
    // callback passed together.
    receive.TryOpen({.Type = Model::RequestTypeEnum::Friend,
                     .Name = LongName(3),
                     .Level = 64,
                     .ClanTag = "PHG",
                     .Callback = [](Model::FriendReceiveResultEnum) {}});
    ASSERT_TRUE(Reach<UI::UIFriendReceiveController>(UIStateEnum::Opened));
    Draw("friend-request");
    ScreenModel<UI::UIFriendReceiveModel>().Close.Invoke();
    ASSERT_TRUE(Reach<UI::UIFriendReceiveController>(UIStateEnum::Closed));
    // The same popup serves a second kind of request. It has to be closed first, so that this
    // picture shows the invitation and not the friend request before it.
    receive.TryOpen({.Type = Model::RequestTypeEnum::Clan,
                     .Name = LongName(1),
                     .Level = 3,
                     .ClanTag = "ЯДРО",
                     .Callback = [](Model::FriendReceiveResultEnum) {}});
    ASSERT_TRUE(Reach<UI::UIFriendReceiveController>(UIStateEnum::Opened));
    Draw("clan-invitation");
}

TEST_P(SocialPicturesTest, TheClanScreenOnBothTabs) {
    ASSERT_TRUE(States().Set<App::ClanState>(StateSwitchFlagsEnum::Simultaneous));
    ASSERT_TRUE(Reach<UI::UIClanController>(UIStateEnum::Opened));
    auto& screen = ScreenModel<UI::UIClanModel>();
    Draw("clan-none");
    ExpectInside("UIClan", "Safe/Frame");
    screen.CreateFirst.Invoke();
    // The error is raised by hand with nothing sent, after the form is open, so the picture shows
    // the form together with its message.
    Shared<Model::ClanModel>().ClanCreateError.Execute(Net::ClanCreateResultPacket::ErrorEnum::ERROR_UNKNOWN);
    Draw("clan-create");

    // The clan arrives while the creation form is still up, so the next picture also shows the
    // screen moving on to the player's own clan.
    FillClan();
    Draw("clan-mine");
    // The ratings tab is drawn once before any data, then again after FillRatings, without being
    // reopened.
    screen.Tab.SetValue(1);
    Draw("clan-ratings-empty");
    FillRatings();
    Draw("clan-ratings");
}

INSTANTIATE_TEST_SUITE_P(Shapes, SocialPicturesTest, PictureShapes(), ShapeName);

}  // namespace
}  // namespace Mitosa::Screens::Testing
