/*
 * Drives the real chat and moderation screens over fake connections, playing the server by feeding
 * JSON frames in and reading back the frames the screens sent. A test lists the rooms, opens the
 * chat, connects, then clicks rows and buttons through the models and checks both the models and
 * the sent frames. The join is the first frame on a connection, so what a test causes itself
 * starts at index 1. Anything that depends on time is moved on by stepping frames, not by waiting.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "chat_fake_connections.h"
#include "model/account/clan_model.h"
#include "model/account/friends_model.h"
#include "screens/chat/ui_chat.h"
#include "screens/chat/ui_chat_moderation.h"
#include "screens_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Screens::Testing {
namespace {

using UI::UIChatController;
using UI::UIChatModel;
using UI::UIChatModerationController;
using UI::UIChatModerationModel;
using Connection = FakeChatConnections::Connection;

// The player's own id, set in both the account and room models. Lines with this user id count as
// the player's own, and the popup test also makes it the clan leader.
constexpr std::int32_t kMe = 5;

// Builds the text of one chat message frame. The age and clan go in unchecked, so a test can send
// a negative age or a huge one.
std::string Line(std::int64_t id, std::int32_t userId, std::string_view name, std::string_view text,
                 std::int64_t secondsAgo = 0, std::int32_t clanId = 0, std::string_view clanTag = "") {
    Json frame = Json::object();
    frame["action"] = "message";
    frame["id"] = id;
    frame["userId"] = userId;
    frame["level"] = 7;
    frame["name"] = name;
    frame["message"] = text;
    frame["secondsAgo"] = secondsAgo;
    frame["clanId"] = clanId;
    frame["clanTag"] = clanTag;
    return DumpJson(frame);
}

class ChatScreenTest : public ScreensTest {
protected:
    // The factory must be in place before a test opens the chat, or the chat would not connect
    // through the fakes.
    void SetUp() override {
        LaunchToQuietMenu();
        Chat().Connections = Connections.Factory();
        Root().AccountInfoModel->PlayerId = kMe;
        Root().RoomModel->PlayerId = kMe;
    }

    UIChatController& Chat() { return Screen<UIChatController>(); }
    UIChatModel& Model() { return ScreenModel<UIChatModel>(); }

    // Rooms are given as one comma-separated text. With nullopt the list has no chat block at all,
    // which is not the same as a block with an empty list of rooms.
    void ListChat(std::optional<std::string> rooms) {
        auto list = std::make_shared<Net::ServerListConfig>();
        if (rooms) {
            list->Chat.emplace();
            list->Chat->Uri = "ws://127.0.0.1:1/";
            list->Chat->RoomsText = *rooms;
        }
        Root().ServerListModel->ServerList = list;
    }

    // Call ListChat first: the rooms and the address come from the list.
    void Open() {
        States().Set<App::ChatState>();
        ASSERT_TRUE(Reach<UIChatController>(UIStateEnum::Opened));
    }
    void Close() {
        States().Back();
        ASSERT_TRUE(Reach<UIChatController>(UIStateEnum::Closed));
    }
    /// Opens the newest connection and confirms the join with the rights given.
    Connection& Connect(int permissions = 3) {
        // Needs a connection to have been made already, by opening the chat or choosing a tab,
        // since Last() reads the end of the list.
        Connection& connection = Connections.Last();
        FakeChatConnections::Opened(connection);
        FakeChatConnections::Text(connection,
                                  R"({"action":"permissions","permissions":)" + std::to_string(permissions) + "}");
        return connection;
    }
    // Reads frame 0, the join, so the connection must have been opened first; with nothing sent,
    // at() throws.
    std::string JoinedRoom(const Connection& connection) {
        return FakeChatConnections::SentFrame(connection, 0)["room"].get<std::string>();
    }
    // The actions of the sent frames in order, the join included, so one comparison shows both
    // what was sent and that nothing else was.
    std::vector<std::string> Actions(const Connection& connection) {
        std::vector<std::string> actions;
        for (std::size_t i = 0; i < connection.Sent.size(); ++i) {
            actions.push_back(FakeChatConnections::SentFrame(connection, i)["action"].get<std::string>());
        }
        return actions;
    }
    void Click(int row) { Model().Messages[row]->ClickFromUI(); }

    FakeChatConnections Connections;
};

TEST_F(ChatScreenTest, TabsAreTheKnownRoomsAndTheChosenRoomOutlivesTheScreen) {
    // Set before the list is, so that the log line about "zz" is already expected whenever the
    // names are read.
    Mitosa::Testing::ExpectLog("Unknown cluster: zz");
    ListChat("ru,zz,eu");
    EXPECT_TRUE(Model().ChatAvailable.Value());
    Open();
    ASSERT_EQ(Model().Clusters.Count(), 2) << "the unknown room gets no tab";
    // The tabs don't follow the order of the text: "ru,zz,eu" gives Eu and then Ru, and Eu is the
    // one selected at first.
    EXPECT_EQ(Model().Clusters[0]->Cluster, Net::ClusterEnum::Eu);
    EXPECT_EQ(Model().Clusters[1]->Cluster, Net::ClusterEnum::Ru);
    EXPECT_TRUE(Model().Clusters[0]->IsSelected.Value());
    EXPECT_NE(Model().Clusters[1]->Icon.Value(), nullptr);

    // The state is 1 while connecting, 2 once the join is confirmed and 0 with no connection.
    EXPECT_EQ(Model().ConnectionState.Value(), 1);
    Connection& eu = Connect();
    EXPECT_EQ(JoinedRoom(eu), "eu");
    EXPECT_EQ(Model().ConnectionState.Value(), 2);

    // Choosing another tab closes the old room's connection at once and starts a new one, so the
    // state falls from 2 back to 1.
    Model().Clusters[1]->ClickFromUI();
    EXPECT_TRUE(eu.Closed);
    EXPECT_EQ(Model().ConnectionState.Value(), 1);
    EXPECT_TRUE(Model().Clusters[1]->IsSelected.Value());
    EXPECT_FALSE(Model().Clusters[0]->IsSelected.Value());
    // Closing while the new room still connects leaves nothing behind.
    Connection& opening = Connections.Last();
    Close();
    EXPECT_TRUE(opening.Closed);
    EXPECT_EQ(Chat().Socket(), nullptr);
    // A closed fake reports nothing more, so this late opening reaches no handler and no join goes
    // out.
    FakeChatConnections::Opened(opening);
    EXPECT_TRUE(opening.Sent.empty());

    Open();
    EXPECT_EQ(Model().Clusters.Count(), 2) << "built once";
    // The join names "ru", the tab chosen before the screen was closed, and not the first tab.
    EXPECT_EQ(JoinedRoom(Connect()), "ru");
}

TEST_F(ChatScreenTest, WithoutAChatBlockTheScreenSaysSoAndConnectsNowhere) {
    ListChat(std::nullopt);
    Open();
    EXPECT_FALSE(Model().ChatAvailable.Value());
    EXPECT_EQ(Model().ConnectionState.Value(), 0);
    EXPECT_TRUE(Connections.All.empty());
    EXPECT_EQ(Model().Clusters.Count(), 0);
    // The field is emptied even though there is no connection to send the text on.
    Model().MessageInputField.SetValue(std::string("hello"));
    Model().SendMessage.Invoke();
    Frames(2);
    EXPECT_EQ(Model().MessageInputField.Value(), std::string());
}

TEST_F(ChatScreenTest, LinesShowRemoteTextLiterallyAndTheirAges) {
    ListChat("eu");
    Open();
    Connection& connection = Connect();
    // Name and message are treated differently: the message stays in the model exactly as sent,
    // while the name has its markup broken up but keeps its letters. The age of 65 seconds reads
    // as "1m 5s".
    FakeChatConnections::Text(connection, Line(1, 77, "</noparse><b>Ира", "<color=red>hi</color>", 65, 3, "<X>"));
    FakeChatConnections::Text(connection, Line(2, kMe, "Me", "mine", -40));
    // The largest 32-bit value; the row only has to show some age for it.
    FakeChatConnections::Text(connection, Line(3, 78, "Old", "ages ago", 2147483647));
    ASSERT_EQ(Model().Messages.Count(), 3);
    const auto& first = *Model().Messages[0];
    EXPECT_EQ(first.Message.Value(), std::string("<color=red>hi</color>"));
    const std::string nick = first.NickName.Value().value_or("");
    EXPECT_EQ(nick.find("</noparse><b>"), std::string::npos) << nick;
    EXPECT_NE(nick.find("Ира"), std::string::npos);
    EXPECT_EQ(first.Time.Value(), std::string("1m 5s"));
    EXPECT_FALSE(first.IsMe.Value());
    const auto& mine = *Model().Messages[1];
    EXPECT_TRUE(mine.IsMe.Value());
    EXPECT_EQ(mine.Time.Value(), std::string("0s")) << "a negative age reads as now";
    EXPECT_FALSE(Model().Messages[2]->Time.Value().value_or("").empty());

    // One whole refresh period and two frames to spare. The line sent with -40 now reads "5s",
    // which shows that the age was raised to 0 on arrival: -40 plus 5 would still be below zero.
    // The first goes from 65 to 70 seconds, "1m 10s".
    Frames(static_cast<int>(UIChatController::kAgeRefreshSeconds / kFrame) + 2);
    EXPECT_EQ(mine.Time.Value(), std::string("5s"));
    EXPECT_EQ(first.Time.Value(), std::string("1m 10s"));

    // Losing the connection empties the list, so the row references taken above must not be used
    // after this.
    FakeChatConnections::Fail(connection);
    EXPECT_EQ(Model().Messages.Count(), 0);
    EXPECT_EQ(Model().ConnectionState.Value(), 0);
}

TEST_F(ChatScreenTest, EnterSendsATrimmedLineOfTwoOrMoreAndAnswersTheReply) {
    ListChat("eu");
    Open();
    Connection& connection = Connect();
    FakeChatConnections::Text(connection, Line(1, 77, "Ann", "hello"));
    // Checks that the field is emptied for every text, sent or refused; the two frames give that
    // time to happen.
    const auto send = [&](std::string text) {
        Model().MessageInputField.SetValue(std::move(text));
        Model().SendMessage.Invoke();
        Frames(2);
        EXPECT_EQ(Model().MessageInputField.Value(), std::string());
    };
    send("  a  ");
    // This letter takes two bytes in UTF-8, so a length counted in bytes would let it through as
    // long enough.
    send(" \u044f ");
    EXPECT_EQ(connection.Sent.size(), 1u) << "only the join: one letter is short whatever its bytes";

    // The reply puts the author's name before the trimmed text, so " ok " goes out as "Ann, ok".
    // It serves one message only: the next is sent without a name.
    Click(0);
    Model().PopupReply.Invoke();
    EXPECT_TRUE(Model().IsReplyToVisible.Value());
    EXPECT_FALSE(Model().PopupVisible.Value());
    send(" ok ");
    ASSERT_EQ(connection.Sent.size(), 2u);
    EXPECT_EQ(FakeChatConnections::SentFrame(connection, 1)["message"], "Ann, ok");
    EXPECT_FALSE(Model().IsReplyToVisible.Value());
    send("<b>plain</b>");
    EXPECT_EQ(FakeChatConnections::SentFrame(connection, 2)["message"], "<b>plain</b>");
}

TEST_F(ChatScreenTest, ThePopupOpensForOtherPlayersOnlyAndOffersWhatFits) {
    ListChat("eu");
    Open();
    Connection& connection = Connect();
    FakeChatConnections::Text(connection, Line(1, 77, "Ann", "hello"));
    FakeChatConnections::Text(connection, Line(2, kMe, "Me", "mine"));
    FakeChatConnections::Text(connection, Line(3, -1, "System", "notice"));
    FakeChatConnections::Text(connection, Line(4, 78, "Bob", "clanned", 0, 9, "TAG"));

    Click(0);
    EXPECT_TRUE(Model().PopupVisible.Value());
    EXPECT_EQ(Model().PopupNickName.Value(), std::string("Ann"));
    EXPECT_TRUE(Model().PopupAddFriendActive.Value());
    EXPECT_FALSE(Model().PopupInviteToClanActive.Value()) << "no clan to invite into";
    Click(1);
    EXPECT_FALSE(Model().PopupVisible.Value()) << "own line";
    // Opens the popup again first, so that the click on the system line is seen to close it and
    // not merely to leave it closed.
    Click(0);
    Click(2);
    EXPECT_FALSE(Model().PopupVisible.Value()) << "system line";

    // Gives the player a clan to invite into, which the player leads and which has room for ten,
    // and makes Ann a friend. The same row now offers the invitation but no longer the friend
    // request.
    auto& clan = Shared<Model::ClanModel>();
    clan.SetClan(31, 0);
    clan.LeaderId = kMe;
    clan.MaxMembers = 10;
    Shared<Model::FriendsModel>().Friends.Add(77, Model::FriendsModel::Entry{.ID = 77, .Name = "Ann"});
    Click(0);
    EXPECT_TRUE(Model().PopupInviteToClanActive.Value());
    EXPECT_FALSE(Model().PopupAddFriendActive.Value()) << "already a friend";
    Click(3);
    EXPECT_FALSE(Model().PopupInviteToClanActive.Value()) << "the author has a clan";

    // Five seconds after the last click it hides itself; a click in between starts the five anew.
    Frames(static_cast<int>(3.0 / kFrame));
    // Timed from the last click: at 3 seconds the popup is clicked again, at 6 it is still there
    // as only 3 have passed since, and at 8.5 it has been hidden for lack of a click for 5.5.
    Click(3);
    Frames(static_cast<int>(3.0 / kFrame));
    EXPECT_TRUE(Model().PopupVisible.Value());
    Frames(static_cast<int>(2.5 / kFrame));
    EXPECT_FALSE(Model().PopupVisible.Value());
    Model().PopupReport.Invoke();
    EXPECT_EQ(Actions(connection), (std::vector<std::string>{"join"})) << "a hidden popup does nothing";

    Click(3);
    // The first choice uses the popup up, so the second sends nothing. The notice about the
    // invitation is added as the last row without any frame from the server.
    Model().PopupInviteToClan.Invoke();
    Model().PopupInviteToClan.Invoke();
    EXPECT_EQ(Actions(connection), (std::vector<std::string>{"join", "requestClanInvite"}));
    EXPECT_EQ(Model().Messages[Model().Messages.Count() - 1]->Message.Value(),
              std::string("Invitation for clan membership is sent"));
    // The report is frame 2, after the join and the invitation.
    Click(3);
    Model().PopupReport.Invoke();
    EXPECT_EQ(FakeChatConnections::SentFrame(connection, 2)["nick"], "Bob");

    Click(3);
    // Nothing is sent yet: the author's data and a callback go into the shared context, and the
    // confirmation state takes over. The test then calls the callback itself, with 0 for a cancel
    // and 1 for a confirmed request.
    Model().PopupAddFriend.Invoke();
    ASSERT_TRUE(FramesUntil([&] { return States().CurrentState().Is<App::FriendSendConfirmationState>(); }));
    auto& friendSend = Shared<Model::FriendSendContext>();
    EXPECT_EQ(friendSend.Data.UserId, 78);
    EXPECT_EQ(friendSend.Data.ClanTag, "TAG");
    friendSend.Callback(Model::FriendSendResponseData{.UserId = 78, .Result = 0, .Tag = ""});
    EXPECT_EQ(connection.Sent.size(), 3u) << "a cancel sends nothing";
    friendSend.Callback(Model::FriendSendResponseData{.UserId = 78, .Result = 1, .Tag = "pal"});
    EXPECT_EQ(FakeChatConnections::SentFrame(connection, 3)["action"], "requestFriend");
}

TEST_F(ChatScreenTest, RightsDecideTheModerationButtonsAndAModeratorActsOnce) {
    ListChat("eu");
    Open();
    Connection& connection = Connect(3);
    FakeChatConnections::Text(connection, Line(41, 77, "Ann", "rude"));
    EXPECT_FALSE(Model().PopupModerateActive.Value());

    auto& moderation = ScreenModel<UIChatModerationModel>();
    // Each request needs its own opening, because the moderation screen closes after one action.
    const auto openModeration = [&] {
        Click(0);
        Model().PopupModerate.Invoke();
        ASSERT_TRUE(Reach<UIChatModerationController>(UIStateEnum::Opened));
    };
    // A new permissions frame replaces the rights while connected. With 3 there was no moderation;
    // 4 brings it, with the warning alone.
    FakeChatConnections::Text(connection, R"({"action":"permissions","permissions":4})");
    EXPECT_TRUE(Model().PopupModerateActive.Value());
    openModeration();
    EXPECT_TRUE(moderation.WarnButtonActive.Value());
    EXPECT_EQ(moderation.BanChatButtons.Count(), 0);
    EXPECT_EQ(moderation.PlayerName.Value(), std::string("Ann"));
    // Pressed twice while the screen is open and once after it has closed, yet one frame goes out.
    // A warning travels as a "ban" with warn set and 0 seconds.
    moderation.WarnButton.Invoke();
    moderation.WarnButton.Invoke();
    ASSERT_TRUE(Reach<UIChatModerationController>(UIStateEnum::Closed));
    moderation.WarnButton.Invoke();
    EXPECT_EQ(Actions(connection), (std::vector<std::string>{"join", "ban"}));
    EXPECT_EQ(connection.Sent[1], R"({"action":"ban","messageId":41,"warn":true,"seconds":0})");

    // 24 is 16+8 and lacks the 4, so the warning goes away while both rows of ban buttons appear,
    // four in each.
    FakeChatConnections::Text(connection, R"({"action":"permissions","permissions":24})");
    openModeration();
    EXPECT_FALSE(moderation.WarnButtonActive.Value());
    ASSERT_EQ(moderation.BanChatButtons.Count(), 4);
    ASSERT_EQ(moderation.BanNickButtons.Count(), 4);
    EXPECT_EQ(moderation.BanChatButtons[1]->Text.Value(), std::string("Ban chat 1d"));
    // The last button bans for 31536000 seconds, which is 365 days of 86400. The chat ban pressed
    // right after it is ignored, leaving three frames: join, ban and bannickname.
    moderation.BanNickButtons[3]->ClickFromUI();
    moderation.BanChatButtons[0]->ClickFromUI();
    ASSERT_TRUE(Reach<UIChatModerationController>(UIStateEnum::Closed));
    ASSERT_EQ(connection.Sent.size(), 3u) << "one action per request";
    EXPECT_EQ(connection.Sent[2], R"({"action":"bannickname","messageId":41,"seconds":31536000})");

    FakeChatConnections::Text(connection, R"({"action":"permissions","permissions":3})");
    EXPECT_FALSE(Model().PopupModerateActive.Value());
}

TEST_F(ChatScreenTest, RequestsThroughTheChatAreAnsweredThroughItAndTheGameServer) {
    ListChat("eu");
    Open();
    Connection& connection = Connect();
    std::vector<Model::FriendReceiveData> shown;
    // Requests are collected here instead of being shown, so the test can give each answer by
    // calling its callback.
    Chat().OpenRequestPopup = [&](Model::FriendReceiveData data) { shown.push_back(std::move(data)); };

    FakeChatConnections::Text(connection,
                              R"({"action":"friendRequest","userId":77,"level":3,"name":"Ann","clanId":0})");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Type, Model::RequestTypeEnum::Friend);
    EXPECT_EQ(shown[0].ClanTag, "");
    // Busy sends nothing through the chat for a friend request, and Accept then sends the answer.
    // The frame carried no clan tag, which reads as an empty one.
    shown[0].Callback(Model::FriendReceiveResultEnum::Busy);
    EXPECT_EQ(connection.Sent.size(), 1u) << "busy goes to the game server only";
    shown[0].Callback(Model::FriendReceiveResultEnum::Accept);
    EXPECT_EQ(connection.Sent.back(), R"({"action":"friendAnswer","requesterId":77,"name":"","answer":true})");

    FakeChatConnections::Text(connection,
                              R"({"action":"requestClanInvite","userId":78,"clanId":12,"clanTag":"T","name":"Bob"})");
    ASSERT_EQ(shown.size(), 2u);
    // A clan invitation differs from a friend request: busy does go through the chat, as a
    // refusal. The requesterId is the clan's 12, not the 78 of the player who invited.
    shown[1].Callback(Model::FriendReceiveResultEnum::Busy);
    EXPECT_EQ(connection.Sent.back(), R"({"action":"clanInviteAnswer","requesterId":12,"answer":false,"name":""})");

    // Once the player is in a clan, an invitation is dropped before any popup, so the count stays
    // at 2.
    Shared<Model::ClanModel>().SetClan(31, 0);
    FakeChatConnections::Text(connection, R"({"action":"requestClanInvite","userId":78,"clanId":12})");
    EXPECT_EQ(shown.size(), 2u) << "a member of a clan hears nothing of it";

    // The answer may come after the chat has closed: the game server still hears it.
    FakeChatConnections::Text(connection, R"({"action":"friendRequest","userId":79,"name":"Cy"})");
    Close();
    ASSERT_EQ(shown.size(), 3u);
    const std::size_t sent = connection.Sent.size();
    // The callback must still work when the chat's socket is gone; the closed connection gets no
    // further frame.
    shown[2].Callback(Model::FriendReceiveResultEnum::Decline);
    EXPECT_EQ(connection.Sent.size(), sent);
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
