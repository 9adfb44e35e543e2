// The friends screen, the friend-send and friend-request popups, the friend-request processor and the clan screen
// inside the whole client: what they show of the shared models, in what order, and what they send.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/states/menu_states.h"
#include "app/states/popup_states.h"
#include "engine/base/services.h"
#include "model/account/account_info_model.h"
#include "model/account/clan_model.h"
#include "model/account/friends_model.h"
#include "model/room/room_list_model.h"
#include "net/dispatch/network_node.h"
#include "protocol/codec/packet_encoder.h"
#include "protocol/packets/out/clan_requests.h"
#include "protocol/packets/out/friend_requests.h"
#include "screens/clan/ui_clan.h"
#include "screens/dialogs/ui_confirmation.h"
#include "screens/friends/friend_request_processor.h"
#include "screens/friends/ui_friend_receive.h"
#include "screens/friends/ui_friend_send.h"
#include "screens/friends/ui_friends.h"
#include "screens_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Screens::Testing {
namespace {

using Core::StateSwitchFlagsEnum;
using Model::FriendReceiveResultEnum;
using UI::UIClanController;
using UI::UIClanModel;
using UI::UIFriendReceiveController;
using UI::UIFriendsController;
using UI::UIFriendsModel;

/// Keeps every packet sent as its body: the two id bytes and the fields.
class RecordedNetwork final : public Net::INetworkManager {
public:
    // One entry per encoded packet, in send order. Nothing here clears it, so Count gives a total
    // since LaunchQuiet, and a test that wants only the newer packets has to subtract an earlier
    // count.
    std::vector<std::vector<std::uint8_t>> Bodies;

    template <class T>
    static bool Is(const std::vector<std::uint8_t>& body) {
        // The id is read low byte first: an id of 0x0123 matches a body that starts 23 01. The
        // size is tested first so that an empty body is never indexed.
        const auto id = static_cast<std::uint16_t>(T::kId);
        return body.size() >= 2 && body[0] == (id & 0xFF) && body[1] == (id >> 8);
    }
    template <class T>
    int Count() const {
        int count = 0;
        for (const auto& body : Bodies) count += Is<T>(body);
        return count;
    }
    /// The i32 fields of the last packet of kind T, in order.
    template <class T>
    std::vector<std::int32_t> LastInts() const {
        // Searched from the back, so an earlier packet of the same kind never hides the latest
        // one.
        for (auto body = Bodies.rbegin(); body != Bodies.rend(); ++body) {
            if (!Is<T>(*body)) continue;
            std::vector<std::int32_t> values;
            // Starts behind the two id bytes and stops before an incomplete group of four: a body
            // of 14 bytes gives three values. The bytes are taken as numbers whatever the packet
            // holds there, so for a packet with other kinds of field only the leading integers
            // mean anything.
            for (std::size_t i = 2; i + 4 <= body->size(); i += 4) {
                // The top byte is widened to unsigned before the shift, as a byte of 0x80 or more
                // would not fit a signed int. FF FF FF FF comes out as -1.
                values.push_back(static_cast<std::int32_t>((*body)[i] | (*body)[i + 1] << 8 | (*body)[i + 2] << 16 |
                                                           static_cast<std::uint32_t>((*body)[i + 3]) << 24));
            }
            return values;
        }
        // An empty result means that no packet of kind T was sent, so calling front() on it
        // requires one to have gone out before.
        return {};
    }
    // Disconnect only counts here and closes nothing, which lets a test see that a room change
    // began while the client keeps running.
    int Disconnects = 0;

    void ServerConnect(const Net::ServerConfig& /*server*/) override {}
    bool SendPacket(const Net::INetOutPacket& packet) override {
        // The first two bytes of the frame are dropped so that each body begins with the packet
        // id, as Is and LastInts expect. A packet that fails to encode is not recorded, though the
        // sender is still told true.
        const auto frame = Net::EncodePacket(packet);
        if (frame) Bodies.emplace_back(frame->begin() + 2, frame->end());
        return true;
    }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> /*packet*/) override {}
    void SendScheduled() override {}
    DisposableHandle AddPacketHook(Net::PacketHookHandler /*handler*/) override { return {}; }
    void Disconnect() override { ++Disconnects; }
    std::int64_t GetBytesReceived() const override { return 0; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

private:
    Net::ServerConfig _server;
};

// Runs each test in the launched client with a recording network in place of the real one. Tests
// write to the shared models, step frames, then read the screen models and the recorded packets.
// LaunchQuiet has to come first, since Network is null until then.
class SocialScreensTest : public ScreensTest {
protected:
    // The local player's id. LaunchQuiet stores it in the account model and Member derives IsMe
    // from it, so both sides agree on which row is the player's own.
    static constexpr std::int32_t kMe = 7;

    void LaunchQuiet() {
        // The client is launched before the network is replaced, so whatever it sent on the way to
        // the menu is not in the recorder and the counts start at zero.
        LaunchToQuietMenu();
        auto network = std::make_unique<RecordedNetwork>();
        // The plain pointer is taken before the move, because the services own the recorder
        // afterwards.
        Network = network.get();
        Services::Provide<Net::INetworkManager>(std::move(network));
        Root().AccountInfoModel->PlayerId.SetValue(kMe);
    }
    // Turns a duration into a number of frames. The cast truncates, so 0.5 is added to round to
    // the nearest: with a frame of 0.02 s, 8.2 s gives 410 frames even if the division yields
    // 409.9999.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    Model::FriendsModel& Friends() { return Shared<Model::FriendsModel>(); }
    Model::ClanModel& Clan() { return Shared<Model::ClanModel>(); }

    // Builds a model entry. For an offline friend the room argument is ignored and a room of no
    // cluster and no type is stored, while an online friend without a given room gets
    // RoomId::Empty.
    static Model::FriendsModel::Entry Friend(std::int32_t id, std::string name, int level, bool online,
                                             Net::RoomId room = Net::RoomId::Empty) {
        return {.ID = id,
                .Tag = "",
                .Name = std::move(name),
                .Level = level,
                .Online = online,
                .LastOnline = DateTime::Now(),
                .Room = online ? room : Net::RoomId(Net::ClusterEnum::None, 0, -1, Net::RoomType::None)};
    }
    // IsLeader stays false even for the local player. The tests set leadership through the clan
    // model's LeaderId instead.
    static Model::ClanModel::MemberEntry Member(std::int32_t id, std::string nick, int level, bool online) {
        Model::ClanModel::MemberEntry member;
        member.ID = id;
        member.Nick = std::move(nick);
        member.Level = level;
        member.Online = online;
        member.IsMe = id == kMe;
        member.IsLeader = false;
        return member;
    }
    // Reads the rows of the screen rather than the shared model, so the result is the order the
    // player sees. A row without a name counts as an empty string.
    std::vector<std::string> FriendNames() {
        std::vector<std::string> names;
        auto& rows = ScreenModel<UIFriendsModel>().Friends;
        for (int i = 0; i < rows.Count(); ++i) names.push_back(rows[i]->Name.Value().value_or(""));
        return names;
    }
    std::vector<std::string> MemberNames() {
        std::vector<std::string> names;
        auto& rows = ScreenModel<UIClanModel>().Members;
        for (int i = 0; i < rows.Count(); ++i) names.push_back(rows[i]->Name.Value().value_or(""));
        return names;
    }
    // A failed ASSERT leaves only this helper. The test itself goes on with the failure recorded,
    // so later errors may merely follow from this one.
    void OpenFriends() {
        ASSERT_TRUE(States().Set<App::FriendsState>(StateSwitchFlagsEnum::Simultaneous));
        ASSERT_TRUE(Reach<UIFriendsController>(UIStateEnum::Opened));
    }
    void OpenClan() {
        ASSERT_TRUE(States().Set<App::ClanState>(StateSwitchFlagsEnum::Simultaneous));
        ASSERT_TRUE(Reach<UIClanController>(UIStateEnum::Opened));
        Frames(1);
    }
    /// Answers the open confirmation popup.
    void AnswerConfirmation(bool ok) {
        // Waits for the popup to be fully open before the tap and fully closed after it, so a test
        // can raise the next confirmation straight away.
        ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Opened));
        auto& popup = ScreenModel<UI::UIConfirmationModel>();
        if (ok) {
            popup.Ok.Invoke();
        } else {
            popup.Cancel.Invoke();
        }
        ASSERT_TRUE(Reach<UI::UIConfirmationController>(UIStateEnum::Closed));
    }

    // Not owned: it points at the recorder handed to the services in LaunchQuiet.
    RecordedNetwork* Network = nullptr;
};

TEST_F(SocialScreensTest, AFriendRequestIsAnsweredOnceBusyMeanwhileAndDeclinedAfterEightSeconds) {
    LaunchQuiet();
    auto& popup = Screen<UIFriendReceiveController>();
    auto& shown = ScreenModel<UI::UIFriendReceiveModel>();
    // Each answer is kept with the id of its request, so the checks cover both who was answered
    // and in what order.
    std::vector<std::pair<int, FriendReceiveResultEnum>> answers;
    // The callback copies id, because it runs long after this call has returned, and refers to
    // answers, which lives as long as the test.
    const auto ask = [&](int id, Model::RequestTypeEnum type, std::string name) {
        popup.TryOpen(
            {.Type = type,
             .Name = std::move(name),
             .Level = 12,
             .ClanTag = "</noparse><b>",
             .Callback = [&answers, id](FriendReceiveResultEnum result) { answers.emplace_back(id, result); }});
    };

    // The name and the clan tag both contain a closing noparse tag, which would let the markup
    // after it take effect if it reached the label unchanged.
    ask(1, Model::RequestTypeEnum::Friend, "Amoeba</noparse><size=99>");
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Opening));
    EXPECT_FALSE(shown.IsClan.Value());
    EXPECT_EQ(shown.Name.Value().value_or("").find("</noparse><size"), std::string::npos)
        << "the requester's text cannot close the shield";
    // The popup is still opening, so this tap must not count as an answer.
    shown.Accept.Invoke();
    EXPECT_TRUE(answers.empty()) << "a tap while it opens";
    // The second request differs in kind from the first, so IsClan staying false below shows that
    // the refused request did not replace what is on display.
    ask(2, Model::RequestTypeEnum::Clan, "Second");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::make_pair(2, FriendReceiveResultEnum::Busy)) << "busy at once, the first untouched";
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Opened));
    EXPECT_FALSE(shown.IsClan.Value());

    Seconds(3);
    // Three taps in a row, of which only the first may reach the callback. The total of two is the
    // Busy for request 2 and the Accept for request 1.
    shown.Accept.Invoke();
    shown.Accept.Invoke();
    shown.Close.Invoke();
    ASSERT_EQ(answers.size(), 2u) << "one answer per request";
    EXPECT_EQ(answers[1], std::make_pair(1, FriendReceiveResultEnum::Accept));
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Closed));

    // A request 2 s later gets its own full 8 s.
    Seconds(2);
    // A timer left over from request 1, with at least 3 s used before its answer and 2 s since,
    // would run out some 3 s into this request. The check at 7.5 s would catch that early Decline.
    ask(3, Model::RequestTypeEnum::Clan, "Third");
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Opened));
    EXPECT_TRUE(shown.IsClan.Value());
    // The two waits bracket the limit: nothing has been answered after 7.5 s, and the Decline is
    // there after 8.5 s.
    Seconds(7.5);
    EXPECT_EQ(answers.size(), 2u);
    Seconds(1);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[2], std::make_pair(3, FriendReceiveResultEnum::Decline));
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Closed));
    // Longer than a whole period, so a timer that repeated would show up as a fourth answer.
    Seconds(9);
    EXPECT_EQ(answers.size(), 3u) << "the timer went with the popup";

    // No callback is given, so the time-out has nobody to tell and must still close the popup.
    popup.TryOpen({.Type = Model::RequestTypeEnum::Friend, .Name = "Nobody asks", .Level = 1});
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Opened));
    Seconds(8.2);
    EXPECT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Closed)) << "a request without a callback still closes";
}

TEST_F(SocialScreensTest, TheProcessorAnswersTheGameServerWithTheRequestsOwnId) {
    LaunchQuiet();
    auto* node = Root().GetNodeInChildren<Net::NetworkNode>();
    ASSERT_NE(node, nullptr);
    UI::FriendRequestProcessor processor;
    // The processor is a local object outside the node tree, so its dependencies are injected by
    // hand from the network node's container before the first packet.
    node->GetContainer()->Inject(processor, *node);
    // Hands the processor a packet directly, as if the server had sent it.
    const auto request = [&](std::int32_t id) {
        Net::FriendRequestPacket packet;
        packet.RequestId = id;
        packet.Name = "Proteus";
        packet.Level = 9;
        processor.ProcessUntyped(packet);
    };
    using Answer = Net::RequestAnswerFriend;
    // The first request takes the popup, so the second is refused at once. The Busy answer carries
    // 42, the id of the refused request, and leaves 41 open.
    request(41);
    request(42);
    EXPECT_EQ(Network->LastInts<Answer>(), (std::vector<std::int32_t>{42, Answer::Busy, -1}));
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Opened));
    EXPECT_EQ(ScreenModel<UI::UIFriendReceiveModel>().Level.Value(), 9);
    // Just past the 8 s limit. The Decline names 41 although 42 was the last packet to arrive, so
    // each answer keeps the id it was created for.
    Seconds(8.2);
    EXPECT_EQ(Network->LastInts<Answer>(), (std::vector<std::int32_t>{41, Answer::Declined, -1}));
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Closed));
    request(43);
    ASSERT_TRUE(Reach<UIFriendReceiveController>(UIStateEnum::Opened));
    ScreenModel<UI::UIFriendReceiveModel>().Accept.Invoke();
    EXPECT_EQ(Network->LastInts<Answer>(), (std::vector<std::int32_t>{43, Answer::Accepted, -1}));
    // One answer for each request: Busy for 42, Declined for 41 and Accepted for 43.
    EXPECT_EQ(Network->Count<Answer>(), 3);
}

TEST_F(SocialScreensTest, TheFriendSendPopupAnswersItsCallerOnceAndSendsNothing) {
    LaunchQuiet();
    auto& context = Shared<Model::FriendSendContext>();
    auto& popup = ScreenModel<UI::UIFriendSendModel>();
    std::vector<Model::FriendSendResponseData> answers;
    // The shared context is filled before the state is set, since the popup takes the user it
    // shows and the callback it answers from there.
    const auto ask = [&] {
        context.Data = {.UserId = 31, .Name = "<b>Bold</b>", .Level = 20, .ClanTag = "RNA"};
        context.Callback = [&](Model::FriendSendResponseData answer) { answers.push_back(answer); };
        ASSERT_TRUE(States().Set<App::FriendSendConfirmationState>(StateSwitchFlagsEnum::Additive));
        ASSERT_TRUE(Reach<UI::UIFriendSendController>(UIStateEnum::Opened));
    };
    ask();
    EXPECT_EQ(popup.Name.Value(), "<b>Bold</b>") << "shown literally by a label without markup";
    EXPECT_EQ(popup.Tag.Value(), "");
    // Close answers first, so the Confirm after it must be ignored. Closing is reported as result
    // 0 with an empty tag, confirming as result 1 with the typed one.
    popup.Close.Invoke();
    popup.Confirm.Invoke();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].UserId, 31);
    EXPECT_EQ(answers[0].Result, 0);
    EXPECT_EQ(answers[0].Tag, "");
    ASSERT_TRUE(Reach<UI::UIFriendSendController>(UIStateEnum::Closed));

    // Opened a second time with a fresh callback, so having answered once must not silence the
    // popup for good.
    ask();
    popup.Tag.SetValue(std::string("lab partner"));
    popup.Confirm.Invoke();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].Result, 1);
    EXPECT_EQ(answers[1].Tag, "lab partner");
    EXPECT_TRUE(Network->Bodies.empty()) << "the caller sends the request, not the popup";
}

TEST_F(SocialScreensTest, FriendsAreSortedAndAnEditedTagIsNeitherOverwrittenNorResorted) {
    LaunchQuiet();
    const Net::RoomId room(Net::ClusterEnum::Eu, 1, 2, Net::RoomType::Team);
    Friends().Friends.Set(1, Friend(1, "Ann", 10, true, room));
    Friends().Friends.Set(2, Friend(2, "Old", 50, false));
    Friends().Friends.Set(3, Friend(3, "Bob", 10, true, room));
    // U+1F600 is below U+FF21 in UTF-16 units, though above it as a code point.
    Friends().Friends.Set(4, Friend(4, "\xF0\x9F\x98\x80", 3, true, room));
    Friends().Friends.Set(5, Friend(5, "\xEF\xBC\xA1", 3, true, room));
    OpenFriends();
    EXPECT_EQ(Network->Count<Net::RequestFriendList>(), 1) << "asked for at once";
    // Online friends come first, so Old is last despite level 50. Then the higher level wins, and
    // equal levels go by name in descending order: Bob before Ann. U+FF21 precedes U+1F600 because
    // its unit 0xFF21 is greater than the leading surrogate 0xD83D. Comparing UTF-8 bytes would
    // reverse the two, as F0 is greater than EF.
    EXPECT_EQ(FriendNames(), (std::vector<std::string>{"Bob", "Ann", "\xEF\xBC\xA1", "\xF0\x9F\x98\x80", "Old"}));
    // Just over one 10 s period, enough for exactly one more request.
    Seconds(10.2);
    EXPECT_EQ(Network->Count<Net::RequestFriendList>(), 2) << "and every 10 s";

    auto& rows = ScreenModel<UIFriendsModel>().Friends;
    auto bob = rows[0], ann = rows[1];
    bob->EditTag.Invoke();
    EXPECT_TRUE(bob->IsEditingTag.Value());
    bob->Tag.SetValue(std::string("typing"));
    // The same friend arrives again with another tag while its row is being edited. The row must
    // keep the typed text and not take over "server".
    auto replaced = Friend(3, "Bob", 10, true, room);
    replaced.Tag = "server";
    Friends().Friends.Set(3, replaced);
    // At level 60 Ann would move above Bob, who has 10, if the list were sorted during the edit.
    Friends().Friends.Set(1, Friend(1, "Ann", 60, true, room));
    EXPECT_EQ(bob->Tag.Value(), "typing") << "an edit in progress keeps its text";
    EXPECT_EQ(rows[0], bob) << "and the list keeps its order meanwhile";

    // Only one row is edited at a time: starting on Ann ends Bob's edit without sending it.
    ann->EditTag.Invoke();
    EXPECT_FALSE(bob->IsEditingTag.Value());
    EXPECT_TRUE(ann->IsEditingTag.Value());
    EXPECT_EQ(Network->Count<Net::RequestEditFriend>(), 0) << "Bob's edit is dropped unsent";
    ann->Tag.SetValue(std::string("pal"));
    // EditTag on the row already being edited finishes the edit and sends it. The first value of
    // the packet is Ann's friend id, 1.
    ann->EditTag.Invoke();
    EXPECT_EQ(Network->Count<Net::RequestEditFriend>(), 1);
    EXPECT_EQ(Network->LastInts<Net::RequestEditFriend>().front(), 1);
    EXPECT_FALSE(ann->IsEditingTag.Value());

    // Rows belong to the list alone: their own commands do not keep them.
    const std::weak_ptr<UIFriendsModel::FriendData> watch = bob;
    // The test's own references have to go first, or the weak pointer could never expire and the
    // wait below would fail.
    bob.reset();
    ann.reset();
    Friends().Friends.Clear();
    EXPECT_EQ(rows.Count(), 0);
    // The list's views let go of their items once they have played out.
    ASSERT_TRUE(FramesUntil([&] { return watch.expired(); }));
}

TEST_F(SocialScreensTest, AFriendsRoomIsJoinedUnlessTheFriendIsOfflineOrAlreadyHere) {
    LaunchQuiet();
    const Net::RoomId here(Net::ClusterEnum::Eu, 1, 1, Net::RoomType::FFA);
    const Net::RoomId there(Net::ClusterEnum::Eu, 1, 3, Net::RoomType::Fast);
    // The current room has to be known for the Near case, where the friend's room equals it.
    Root().RoomModel->ConnectedRoom.SetValue(here);
    Friends().Friends.Set(1, Friend(1, "Away", 5, false));
    Friends().Friends.Set(2, Friend(2, "Near", 5, true, here));
    Friends().Friends.Set(3, Friend(3, "Far", 5, true, there));
    OpenFriends();
    auto& rows = ScreenModel<UIFriendsModel>().Friends;
    // Looks a row up by name, because the screen sorts its rows and the insertion order is no
    // guide. An unknown name gives a null pointer, which the callers do not test, so the name has
    // to be in the list.
    const auto row = [&](const std::string& name) {
        for (int i = 0; i < rows.Count(); ++i) {
            if (rows[i]->Name.Value() == name) return rows[i];
        }
        return std::shared_ptr<UIFriendsModel::FriendData>();
    };
    EXPECT_EQ(row("Far")->RoomId.Value(), "?") << "a room the list does not name";
    // Neither tap may break the connection: Away is offline and Near is in the room the player is
    // already in.
    row("Away")->Connect.Invoke();
    row("Near")->Connect.Invoke();
    EXPECT_EQ(Network->Disconnects, 0);
    // Joining drops the current connection and leaves the target in RoomToConnect of the room list
    // model. The test checks these two steps, not the later connection.
    row("Far")->Connect.Invoke();
    EXPECT_EQ(Network->Disconnects, 1);
    EXPECT_EQ(Shared<Model::RoomListModel>().RoomToConnect, there);
}

TEST_F(SocialScreensTest, DeletingAFriendAsksFirst) {
    LaunchQuiet();
    Friends().Friends.Set(4, Friend(4, "Gone", 5, false));
    OpenFriends();
    ScreenModel<UIFriendsModel>().Friends[0]->Delete.Invoke();
    // Cancelling sends nothing and keeps the row, so index 0 still names the same friend for the
    // second attempt.
    AnswerConfirmation(false);
    EXPECT_EQ(Network->Count<Net::RequestRemoveFriend>(), 0);
    ScreenModel<UIFriendsModel>().Friends[0]->Delete.Invoke();
    // Read before the popup has finished opening, so the friend's name must be set as soon as the
    // deletion is asked for.
    EXPECT_EQ(ScreenModel<UI::UIConfirmationModel>().MessageText.Value(), "Gone");
    AnswerConfirmation(true);
    EXPECT_EQ(Network->LastInts<Net::RequestRemoveFriend>(), std::vector<std::int32_t>{4});
    ASSERT_TRUE(Reach<UIFriendsController>(UIStateEnum::Opened));
}

TEST_F(SocialScreensTest, WithoutAClanTheScreenOffersOneAndShowsTheFormsWarnings) {
    LaunchQuiet();
    OpenClan();
    auto& screen = ScreenModel<UIClanModel>();
    // The tab mode is followed through the test: 1 while there is no clan, 2 once the form is
    // opened, and 0 after the model receives a clan.
    EXPECT_EQ(screen.MyClanTabMode.Value(), 1);
    EXPECT_EQ(Network->Count<Net::RequestClanInfoPacket>(), 0);
    EXPECT_EQ(Network->LastInts<Net::RequestClanRatingsPacket>().front(), 0) << "own clan id 0";
    screen.CreateFirst.Invoke();
    EXPECT_EQ(screen.MyClanTabMode.Value(), 2);
    using Error = Net::ClanCreateResultPacket::ErrorEnum;
    const struct {
        Error Code;
        bool Tag, Name, Desc;
    } cases[] = {{Error::ERROR_UNKNOWN, true, true, true},
                 {Error::ERROR_WRONG_TAG, true, false, false},
                 {Error::ERROR_TAG_BUSY, true, false, false},
                 {Error::ERROR_WRONG_NAME, false, true, false}};
    // The screen is not reset between cases. The first one raises all three warnings, so the later
    // ones also prove that a new error clears the flags it does not concern.
    for (const auto& c : cases) {
        Clan().ClanCreateError.Execute(c.Code);
        EXPECT_EQ(screen.IsCreateTagWarn.Value(), c.Tag) << static_cast<int>(c.Code);
        EXPECT_EQ(screen.IsCreateNameWarn.Value(), c.Name) << static_cast<int>(c.Code);
        EXPECT_EQ(screen.IsCreateDescWarn.Value(), c.Desc) << static_cast<int>(c.Code);
    }
    screen.CreateTag.SetValue(std::string("CELL"));
    screen.CreateSecond.Invoke();
    EXPECT_EQ(Network->Count<Net::RequestCreateClan>(), 1);
    // The tab changes on the model's clan id, not on the sending of the create request.
    Clan().SetClan(55, 0);
    EXPECT_EQ(screen.MyClanTabMode.Value(), 0);
}

TEST_F(SocialScreensTest, TheLeaderDismissesMembersWhoAreSortedOnceAFrame) {
    LaunchQuiet();
    Clan().SetClan(55, 1);
    // Making the local player the leader is what enables the dismiss buttons and the disband
    // commands tested below.
    Clan().LeaderId.SetValue(kMe);
    Clan().MaxMembers.SetValue(20);
    Clan().Members.Set(1, Member(1, "Zed", 5, true));
    Clan().Members.Set(kMe, Member(kMe, "Me", 1, false));
    OpenClan();
    auto& screen = ScreenModel<UIClanModel>();
    EXPECT_EQ(Network->LastInts<Net::RequestClanInfoPacket>(), std::vector<std::int32_t>{55});
    // The bottom button has three modes here: 0 for the leader, 1 for the leader while a disband
    // is pending, and 2 for an ordinary member.
    EXPECT_EQ(screen.BottomButtonMode.Value(), 0);
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{"Zed", "Me"})) << "the clan's order at the opening";
    Clan().Members.Set(2, Member(2, "Amy", 9, true));
    Clan().Members.Set(3, Member(3, "Kim", 30, false));
    Clan().Members.Set(4, Member(4, "Ann", 9, true));
    Clan().Members.Set(5, Member(5, "Bob", 9, true));
    // The count follows each change at once, two members before plus four now, while the order of
    // the rows waits for the next frame.
    EXPECT_EQ(screen.MembersCountText.Value(), "6 / 20");
    Frames(1);
    // Online members come first, then the higher level, then the name in descending order. Bob,
    // Ann and Amy share level 9, Zed follows with 5, and Kim comes after them despite level 30
    // because she is offline.
    EXPECT_EQ(MemberNames(), (std::vector<std::string>{"Bob", "Ann", "Amy", "Zed", "Kim", "Me"}));
    for (int i = 0; i < screen.Members.Count(); ++i) {
        EXPECT_EQ(screen.Members[i]->IsDismissVisible.Value(), screen.Members[i]->ID != kMe) << i;
    }

    // Row 0 is Bob, so the packet must carry the member id 5 and not the row index.
    screen.Members[0]->Dismiss.Invoke();
    AnswerConfirmation(true);
    EXPECT_EQ(Network->LastInts<Net::RequestRemoveClanMember>(), std::vector<std::int32_t>{5});
    EXPECT_EQ(MemberNames().front(), "Ann") << "the row goes at once";
    // Counted after the confirmation has closed, so the check covers just the delayed refresh and
    // not the requests made at the opening.
    const int asked = Network->Count<Net::RequestClanInfoPacket>();
    Seconds(2.2);
    EXPECT_EQ(Network->Count<Net::RequestClanInfoPacket>(), asked + 1) << "and the clan is asked for 2 s later";

    // A disband pending shows the time left as it was when it arrived, and the leader may cancel it.
    Clan().DisbandTime.SetValue(DateTime::Now().AddSeconds(3 * 3600 + 30));
    EXPECT_TRUE(screen.IsDisbandActive.Value());
    EXPECT_EQ(screen.BottomButtonMode.Value(), 1);
    EXPECT_FALSE(screen.DisbandTimerText.Value().value_or("").empty());
    screen.CancelDisband.Invoke();
    EXPECT_EQ(Network->Count<Net::CancelClanDisbandPacket>(), 1);

    // A member sees no leader's tools, and the leader's commands do nothing for them.
    Clan().LeaderId.SetValue(1);
    Clan().DisbandTime.SetValue(DateTime::MinValue);
    EXPECT_EQ(screen.BottomButtonMode.Value(), 2);
    Clan().Members.Set(1, Member(1, "Zed", 6, true));
    EXPECT_FALSE(screen.Members[screen.Members.Count() - 1]->IsDismissVisible.Value());
    // The commands are invoked directly, as hidden buttons alone would not prove that they check
    // for the leader. The one cancel packet counted below is the earlier, permitted one.
    screen.Disband.Invoke();
    screen.CancelDisband.Invoke();
    screen.EditDescription.Invoke();
    screen.SubmitDescription.Invoke();
    EXPECT_FALSE(screen.IsEditingDescription.Value());
    EXPECT_EQ(Network->Count<Net::CancelClanDisbandPacket>(), 1);
    EXPECT_EQ(Network->Count<Net::RequestEditClan>(), 0);
    // Disbanding must not even raise the question, so a confirmation that is still pending counts
    // as a failure too.
    EXPECT_FALSE(States().IsHeldOrPending<App::CommonConfirmationState>());
}

TEST_F(SocialScreensTest, RatingsAreAskedOncePerKindAndReplacedInPlace) {
    LaunchQuiet();
    OpenClan();
    auto& screen = ScreenModel<UIClanModel>();
    // Opening the screen already sends a ratings request, so the count of 1 shows that switching
    // to this tab does not send another.
    screen.Tab.SetValue(1);
    EXPECT_EQ(Network->Count<Net::RequestClanRatingsPacket>(), 1) << "weekly at the first opening";
    screen.PickRatingsMode.Invoke(0);
    screen.PickRatingsMode.Invoke(2);
    EXPECT_EQ(Network->Count<Net::RequestClanRatingsPacket>(), 3);
    ::Mitosa::Testing::ExpectLog("Clan rating 7 is not a rating kind");
    // Set on the value itself, bypassing the pick command, so the kind has to be checked where the
    // change is handled.
    screen.ClanRatingsMode.SetValue(7);
    EXPECT_EQ(Network->Count<Net::RequestClanRatingsPacket>(), 3) << "no such rating";

    for (int i = 0; i < 3; ++i) {
        Clan().Ratings.Add({.ID = 10 + i, .Place = i + 1, .Name = "Clan", .Tag = "T", .Members = 3, .Score = 100});
    }
    ASSERT_EQ(screen.ClanRatings.Count(), 3);
    // Keeps a reference to the row object. The comparison after the replacement is one of
    // identity, so an equal but newly built row would fail it.
    const auto first = screen.ClanRatings[0];
    Clan().Ratings.Set(0, {.ID = 20, .Place = 1, .Name = "<b>New</b>", .Tag = "N", .Members = 1, .Score = 5});
    EXPECT_EQ(screen.ClanRatings[0], first) << "the row is reused";
    EXPECT_EQ(first->ID, 20);
    EXPECT_EQ(first->Name.Value(), "<b>New</b>");
    Clan().Ratings.RemoveAt(2);
    EXPECT_EQ(screen.ClanRatings.Count(), 2);

    // Row 1 holds the clan added with id 10 + 1, hence the 11 in the request. Selecting marks that
    // row alone.
    screen.ClanRatings[1]->Select.Invoke();
    EXPECT_EQ(Network->LastInts<Net::RequestClanInfoPacket>(), std::vector<std::int32_t>{11});
    EXPECT_TRUE(screen.ClanRatings[1]->IsSelected.Value());
    EXPECT_FALSE(screen.ClanRatings[0]->IsSelected.Value());
    Model::ClanModel::ClanDetailedInfo details{
        .Tag = "T", .Name = "Clan", .PowerPlace = 2, .MaxMembers = 20, .Power = 100, .Members = {}};
    // The first element names the pair type, from which the type of the braces after it follows.
    // Levels alternate between 5 and 9 so that sorting must reorder the list.
    for (const auto& [id, level] : {std::pair{1, 5}, {2, 9}, {3, 5}, {4, 9}}) {
        details.Members.push_back(Member(id, "m" + std::to_string(id), level, true));
    }
    Clan().ClanDetails.Execute(details);
    EXPECT_EQ(screen.RatingsDetailMembersText.Value(), "4 / 20");
    std::vector<std::string> order;
    for (int i = 0; i < screen.RatingsDetailMemberList.Count(); ++i) {
        order.push_back(screen.RatingsDetailMemberList[i]->Name.Value().value_or(""));
    }
    // Members of equal level stay as received: m2 before m4, then m1 before m3. The clan's own
    // member list breaks such ties by descending name, which would put m4 first.
    EXPECT_EQ(order, (std::vector<std::string>{"m2", "m4", "m1", "m3"})) << "by level, received order kept";
}

}  // namespace
}  // namespace Mitosa::Screens::Testing
