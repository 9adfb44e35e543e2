// Friends, clans and ratings on the server, as two clients and the bots meet them over real sockets, read back
// through the client's own decoder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "devserver/dev_server.h"
#include "protocol/packets/in/clan_packets.h"
#include "protocol/packets/in/friend_packets.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "protocol/packets/out/clan_requests.h"
#include "protocol/packets/out/friend_requests.h"
#include "protocol/packets/out/login_requests.h"
#include "protocol/packets/out/room_requests.h"
#include "raw_client.h"

namespace Mitosa::DevServer {
namespace {

using Testing::RawClient;

constexpr std::int32_t kProtocol = 19;

class SocialTest : public testing::Test {
protected:
    // Level 5 is what the friend request later shows for Ann. The bots are needed by the tests
    // that befriend one or invite one to a clan.
    SocialTest() : Server({.Seed = 3, .Level = 5, .Bots = 2}) { Server.Start(); }

    // Holds its client through a unique_ptr, so it can be moved but not copied. In the tests it is
    // a local variable, so the connection ends before the fixture's server does.
    struct Player {
        std::unique_ptr<RawClient> Client;
        std::int32_t Id = 0;
        /// A bot playing in the room.
        std::int32_t BotId = 0;
    };

    /// Logs in, takes a name by playing, and reads up to the end of the room's data.
    Player LogIn(std::string account, std::string name) {
        Player player;
        player.Client = std::make_unique<RawClient>(Server.GamePort());
        const auto key = player.Client->WaitFor<Net::KeyPacket>();
        // The function returns a value, which rules out ASSERT_TRUE. An exception ends the test
        // instead, and gtest reports it as a failure.
        if (!key) throw std::runtime_error("no greeting");
        // The fifth argument asks for room 1, so all players of a test meet in the same room; the
        // friend list later shows that number. The account key is separate from the name, which is
        // sent only with the play request.
        player.Client->Send(
            Net::RequestAuthLogin(kProtocol, 1, std::move(account), key->randomInt, 1, Net::RoomType::FFA, 0));
        const auto answer = player.Client->WaitFor<Net::ResponseAuthLoginPacket>();
        if (!answer) throw std::runtime_error("refused");
        player.Id = answer->PlayerId;
        while (auto packet = player.Client->Next()) {
            if (auto* connected = dynamic_cast<Net::PlayerConnectedPacket*>(packet.get())) {
                // Keeps the first connected player that is not the one logging in. For a second
                // player that can be the first one instead of a bot, so the tests use only the
                // BotId of Ann, who logs in first.
                if (player.BotId == 0 && connected->id != player.Id) player.BotId = connected->id;
            }
            if (dynamic_cast<Net::RoomJoinEndPacket*>(packet.get())) break;
        }
        // Sent without waiting for an answer. The name given here is the one others see, as in the
        // request that reaches Bob from "Ann".
        player.Client->Send(Net::RequestPlay(std::move(name), Net::PlayerSkinEnum::Default, 0, {200, 100, 50, 255}));
        return player;
    }

    DevServer Server;
};

/// The first clan frame that `wanted` accepts, skipping the ones before it; null when none comes in time.
template <class Wanted>
std::unique_ptr<Net::ClanInfoPacket> WaitForClan(RawClient& client, Wanted wanted) {
    // Frames that are skipped are gone, so a test must wait for the clan's states in the order in
    // which they come about.
    while (auto info = client.WaitFor<Net::ClanInfoPacket>()) {
        if (wanted(*info)) return info;
    }
    return nullptr;
}

bool Lists(const Net::FriendListPacket& list, std::int32_t id) {
    return std::ranges::any_of(list.list, [id](const Net::FriendPacket& entry) { return entry.FriendId == id; });
}

TEST_F(SocialTest, PlayersBefriendEachOtherAndSeeWhereTheOtherPlays) {
    Player ann = LogIn("ann-key", "Ann");
    Player bob = LogIn("bob-key", "Bob");
    ann.Client->Send(Net::RequestAddFriend(bob.Id, "lab partner", false));
    const auto request = bob.Client->WaitFor<Net::FriendRequestPacket>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->Name, "Ann");
    EXPECT_EQ(request->Level, 5);

    // A wrong request id and another player's answer change nothing; the right answer befriends both.
    bob.Client->Send(Net::RequestAnswerFriend(request->RequestId + 100, Net::RequestAnswerFriend::Accepted, -1));
    // Ann sent the request, so she cannot accept it in Bob's place, even with the right id.
    ann.Client->Send(Net::RequestAnswerFriend(request->RequestId, Net::RequestAnswerFriend::Accepted, -1));
    bob.Client->Send(Net::RequestAnswerFriend(request->RequestId, Net::RequestAnswerFriend::Accepted, -1));
    // Ann's list arriving is the sign that Bob's acceptance has been handled, so nothing has to
    // sleep or poll.
    const auto annList = ann.Client->WaitFor<Net::FriendListPacket>();
    ASSERT_TRUE(annList);
    ASSERT_EQ(annList->list.size(), 1u);
    const Net::FriendPacket& seen = annList->list[0];
    EXPECT_EQ(seen.FriendId, bob.Id);
    EXPECT_EQ(seen.LastName, "Bob");
    // The tag is the text Ann gave with her request, and the name is the one Bob took by playing.
    EXPECT_EQ(seen.Tag, "lab partner");
    EXPECT_TRUE(seen.Online);
    EXPECT_EQ(seen.GetCluster(), Net::ClusterEnum::Eu);
    EXPECT_EQ(seen.RoomId, 1);
    const auto bobList = bob.Client->WaitFor<Net::FriendListPacket>();
    ASSERT_TRUE(bobList && Lists(*bobList, ann.Id));

    ann.Client->Send(Net::RequestEditFriend(bob.Id, "best"));
    // An edit is answered with the whole list again, still one entry long, now with the new tag.
    const auto edited = ann.Client->WaitFor<Net::FriendListPacket>();
    ASSERT_TRUE(edited && edited->list.size() == 1u);
    EXPECT_EQ(edited->list[0].Tag, "best");

    // A bot of the room takes a request by itself.
    ASSERT_NE(ann.BotId, 0);
    ann.Client->Send(Net::RequestAddFriend(ann.BotId, "", false));
    std::unique_ptr<Net::FriendListPacket> withBot;
    // The condition does all the work, so the body is empty: lists without the bot are skipped,
    // and a null one ends the loop and fails the check below.
    while ((withBot = ann.Client->WaitFor<Net::FriendListPacket>()) && !Lists(*withBot, ann.BotId)) {
    }
    ASSERT_TRUE(withBot);
    // Bob and the bot.
    EXPECT_EQ(withBot->list.size(), 2u);

    ann.Client->Send(Net::RequestRemoveFriend(bob.Id));
    // Bob has already read the list from his acceptance, so the next one is taken as the result of
    // the removal. A step added above that sends him another list has to read it there.
    const auto bobAfter = bob.Client->WaitFor<Net::FriendListPacket>();
    ASSERT_TRUE(bobAfter);
    EXPECT_TRUE(bobAfter->list.empty()) << "a removal ends the friendship on both sides";
}

TEST_F(SocialTest, AClanIsFoundedJoinedDismissedDisbandedAndKept) {
    Player ann = LogIn("ann-key", "Ann");
    Player bob = LogIn("bob-key", "Bob");
    using Error = Net::ClanCreateResultPacket::ErrorEnum;
    // Takes the tag first, while the request takes the name first. Ann's client sends all the
    // attempts, so each waits for its own result before the next goes out.
    const auto create = [&](std::string tag, std::string name) {
        ann.Client->Send(Net::RequestCreateClan(std::move(name), std::move(tag), "We split together"));
        return ann.Client->WaitFor<Net::ClanCreateResultPacket>();
    };
    // "CELL" with "Cells" is accepted further down, so each refusal here comes from the one value
    // that differs: the tag in the first two and in the busy case, the name in the third. The
    // refusals do not use up the tag "CELL" either.
    EXPECT_EQ(create("TOOLONG", "Cells")->Error, Error::ERROR_WRONG_TAG);
    EXPECT_EQ(create("<b>", "Cells")->Error, Error::ERROR_WRONG_TAG);
    EXPECT_EQ(create("CELL", "C")->Error, Error::ERROR_WRONG_NAME);
    EXPECT_EQ(create("mito", "Cells")->Error, Error::ERROR_TAG_BUSY) << "a bots' clan holds it";
    const auto founded = create("CELL", "Cells");
    ASSERT_EQ(founded->Error, Error::OK);
    const std::int32_t clanId = founded->ClanId;

    ann.Client->Send(Net::RequestClanInvite(bob.Id));
    bob.Client->Send(Net::RequestClanInviteAnswer(clanId, true));
    const auto profile = bob.Client->WaitFor<Net::MyPlayerInfoPacket>();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->ClanId, clanId);
    // Frames that show the clan with another number of members are passed over until Bob is
    // counted in.
    auto info = WaitForClan(*ann.Client, [](const auto& clan) { return clan.Members.size() == 2; });
    ASSERT_TRUE(info);
    EXPECT_EQ(info->LeaderId, ann.Id);
    EXPECT_EQ(info->ShortName, "CELL");

    ann.Client->Send(Net::RequestRemoveClanMember(bob.Id));
    EXPECT_TRUE(bob.Client->WaitFor<Net::DismissedFromClanPacket>());
    // Back to Ann alone, which the last step of this test relies on.
    ASSERT_TRUE(WaitForClan(*ann.Client, [](const auto& clan) { return clan.Members.size() == 1; }));

    ann.Client->Send(Net::RequestDisbandClanPacket());
    // DateTime::MinValue stands for "no disbanding planned", so any other time means that the
    // request is pending.
    ASSERT_TRUE(WaitForClan(*ann.Client, [](const auto& clan) { return clan.DisbandTime != DateTime::MinValue; }))
        << "pending";
    ann.Client->Send(Net::CancelClanDisbandPacket());
    // The wait above has used up the frames up to the pending one, so an empty time found here
    // belongs to the cancellation and not to the clan's earlier state.
    info = WaitForClan(*ann.Client, [](const auto& clan) { return clan.DisbandTime == DateTime::MinValue; });
    ASSERT_TRUE(info && info->Found) << "kept";

    // The ratings hold the bots' clans and the new one, best first.
    ann.Client->Send(Net::RequestClanRatingsPacket(Net::ClanRatingsTypeEnum::POWER, clanId));
    const auto ratings = ann.Client->WaitFor<Net::ClanRatingsPacket>();
    ASSERT_TRUE(ratings);
    // The new clan and four held by the bots.
    EXPECT_EQ(ratings->Ratings.size(), 5u);
    // Compares neighbours by score with greater, so the order is descending and equal scores pass.
    EXPECT_TRUE(
        std::ranges::is_sorted(ratings->Ratings, std::ranges::greater(), &Net::ClanRatingsPacket::Entry::Score));

    // Leaving as the only member ends the clan.
    ann.Client->Send(Net::RequestLeaveClan());
    // Found turning false is how a clan frame says that there is no clan any more.
    EXPECT_TRUE(WaitForClan(*ann.Client, [](const auto& clan) { return !clan.Found; }));
}

TEST_F(SocialTest, ABotInvitedToAClanJoinsIt) {
    Player ann = LogIn("ann-key", "Ann");
    ann.Client->Send(Net::RequestCreateClan("Cells", "CELL", ""));
    // The clan has to exist before anyone can be invited to it, so its result is awaited first.
    const auto founded = ann.Client->WaitFor<Net::ClanCreateResultPacket>();
    ASSERT_TRUE(founded);
    ASSERT_NE(ann.BotId, 0);
    ann.Client->Send(Net::RequestClanInvite(ann.BotId));
    // No answer is sent for the bot here; the second member appears because the bot accepts on the
    // server's side. The check below makes sure that it is the invited bot.
    const auto info = WaitForClan(*ann.Client, [](const auto& clan) { return clan.Members.size() == 2; });
    ASSERT_TRUE(info);
    EXPECT_TRUE(std::ranges::any_of(info->Members, [&](const auto& member) { return member.PlayerId == ann.BotId; }));
}

}  // namespace
}  // namespace Mitosa::DevServer
