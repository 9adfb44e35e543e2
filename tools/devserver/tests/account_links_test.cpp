// Linking social accounts on the local server: every outcome of the dry run and of the action that follows, read
// back as the client reads the answers, from requests written as the client writes them.
#include <gtest/gtest.h>

#include <memory>
#include <span>

#include "devserver/account_links.h"
#include "devserver/client_requests.h"
#include "protocol/codec/packet_decoder.h"
#include "protocol/codec/packet_encoder.h"
#include "protocol/packets/in/friend_packets.h"
#include "protocol/packets/out/friend_requests.h"
#include "support/log_watch.h"

namespace Mitosa::DevServer {
namespace {

using Action = Net::RequestLinkAccount::ActionType;
using Result = Net::LinkAccountResultPacket::ResultType;
using Net::SocialTypeEnum;

// The length prefix of a frame, which the packet readers below do not expect to see.
constexpr std::size_t kLengthBytes = 2;

// A view into `frame`, not a copy, so the frame must outlive it.
std::span<const std::uint8_t> BodyOf(const Frame& frame) {
    return std::span(frame).subspan(kLengthBytes);
}

// Gives null when the frame decodes to another packet type, so a test can check the kind of an
// answer and its content in one go.
template <class T>
std::unique_ptr<T> Decode(const Frame& frame) {
    std::unique_ptr<Net::Packet> packet = Net::DecodePacket(BodyOf(frame), static_cast<int>(frame.size()));
    auto* typed = dynamic_cast<T*>(packet.get());
    if (!typed) return nullptr;
    // Ownership is let go only after the cast has succeeded; on a mismatch `packet` still owns the
    // object and deletes it.
    packet.release();
    return std::unique_ptr<T>(typed);
}

class AccountLinksTest : public testing::Test {
protected:
    // Three different levels, so that the level in a dry run's answer shows which account it was
    // taken from.
    AccountLinksTest() {
        _accounts.LogIn("guest").Level = 12;
        _accounts.LogIn("owner").Level = 20;
        _accounts.LogIn("linked").Level = 30;
    }

    /// The request as the client sends it, read as the server reads it.
    LinkRequest Request(Action action, const std::string& userId, const std::string& token = "token") {
        const auto frame = Net::EncodePacket(
            Net::RequestLinkAccount::MakeRequest(SocialTypeEnum::VK, action, userId, token, "Vera Sandbox"));
        EXPECT_TRUE(frame);
        const auto request = ReadClientRequest(BodyOf(*frame));
        EXPECT_TRUE(request && std::holds_alternative<LinkRequest>(*request));
        return std::get<LinkRequest>(*request);
    }

    /// The link result, and whether the account's links were sent after it.
    std::pair<std::unique_ptr<Net::LinkAccountResultPacket>, bool> Link(const std::string& credential,
                                                                        const LinkRequest& request) {
        // The result comes first and the links, if sent, second; the size of the list therefore
        // tells whether they were sent. A refusal has a result frame too, so the list must not be
        // empty.
        const std::vector<Frame> frames = _links.Answer(_accounts, credential, request);
        EXPECT_FALSE(frames.empty());
        if (frames.size() > 1) EXPECT_TRUE(Decode<Net::GameAccountInfoPacket>(frames[1]));
        return {Decode<Net::LinkAccountResultPacket>(frames.front()), frames.size() > 1};
    }

    // Sets up a link through the ordinary ADD, which works only while nobody else has `userId`. A
    // failed ASSERT leaves this helper but not the test that called it.
    void Own(const std::string& credential, const std::string& userId) {
        ASSERT_EQ(Link(credential, Request(Action::ADD, userId)).first->Result, Result::RESULT_LINKED);
    }

    // Each test gets a fresh fixture, so the same user ids can be used again without links left
    // over from another test.
    AccountBook _accounts{ServerOptions{}};
    AccountLinks _links;
};

// The dry run only reports: the ADD after it still finds the id free. The same dry run then
// answers RESULT_LINKED, because the asker itself now has the link.
TEST_F(AccountLinksTest, AnAccountNobodyHasIsAddedAndThenReadsAsAlreadyLinked) {
    auto [dry, sentLinks] = Link("guest", Request(Action::DRY_RUN, "100001"));
    EXPECT_EQ(dry->Result, Result::DRY_RESULT_NOT_EXISTS);
    EXPECT_FALSE(sentLinks);
    auto [added, addedLinks] = Link("guest", Request(Action::ADD, "100001"));
    EXPECT_EQ(added->Result, Result::RESULT_LINKED);
    EXPECT_FALSE(added->AccountChanged());
    EXPECT_TRUE(addedLinks);
    // `at` throws if no VK link was stored, which fails the test here.
    EXPECT_EQ(_links.Of("guest").at(static_cast<std::uint8_t>(SocialTypeEnum::VK)).FullName, "Vera Sandbox");

    EXPECT_EQ(Link("guest", Request(Action::DRY_RUN, "100001")).first->Result, Result::RESULT_LINKED);
    const auto info = _links.InfoOnLogIn("guest");
    ASSERT_TRUE(info);
    const auto packet = Decode<Net::GameAccountInfoPacket>(*info);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->vkUserId, "100001");
    EXPECT_EQ(packet->vkUserFullName, "Vera Sandbox");
    EXPECT_FALSE(_links.InfoOnLogIn("owner")) << "an account without links hears nothing at log-in";
}

// The guest has no links, so an id held by the owner is reported as EXISTS. Taking the remote
// account is tried first because it leaves the link with the owner; keeping the local one moves
// the link to the guest, after which the owner has nothing left to take.
TEST_F(AccountLinksTest, AGuestMergesByKeepingItsOwnProgressOrTakingTheOtherAccount) {
    Own("owner", "100001");
    auto [dry, _] = Link("guest", Request(Action::DRY_RUN, "100001"));
    EXPECT_EQ(dry->Result, Result::DRY_RESULT_EXISTS);
    EXPECT_EQ(dry->Level, 20) << "the other account's level";
    EXPECT_TRUE(dry->NewAccountAccessKey.empty());

    auto [remote, remoteLinks] = Link("guest", Request(Action::ACCEPT_REMOTE, "100001"));
    EXPECT_EQ(remote->Result, Result::RESULT_LINKED);
    // The key is the owner's credential, under which the client is to log in next.
    EXPECT_EQ(remote->NewAccountAccessKey, "owner");
    EXPECT_FALSE(remoteLinks) << "the client logs in as the other account and hears its links then";

    auto [local, localLinks] = Link("guest", Request(Action::ACCEPT_LOCAL, "100001"));
    EXPECT_EQ(local->Result, Result::RESULT_LINKED);
    EXPECT_FALSE(local->AccountChanged());
    EXPECT_TRUE(localLinks);
    EXPECT_TRUE(_links.Of("owner").empty()) << "the social account moved to the guest";
    EXPECT_EQ(Link("guest", Request(Action::DRY_RUN, "100001")).first->Result, Result::RESULT_LINKED);
}

// The asker has 200002 already, which turns the answer for the owner's id from EXISTS into SWAP.
// The level is the owner's 20, not the asker's 30, and the swap hands over the owner's credential
// as a remote merge does.
TEST_F(AccountLinksTest, AnAccountWithLinksOfItsOwnIsOfferedASwap) {
    Own("owner", "100001");
    Own("linked", "200002");
    auto [dry, _] = Link("linked", Request(Action::DRY_RUN, "100001"));
    EXPECT_EQ(dry->Result, Result::DRY_RESULT_SWAP);
    EXPECT_EQ(dry->Level, 20);
    auto [swap, swapLinks] = Link("linked", Request(Action::SWAP, "100001"));
    EXPECT_EQ(swap->Result, Result::RESULT_LINKED);
    EXPECT_EQ(swap->NewAccountAccessKey, "owner");
    EXPECT_FALSE(swapLinks);
}

TEST_F(AccountLinksTest, ActionsThatDoNotFitTheLinkAndRequestsWithoutATokenAreRefused) {
    ::Mitosa::Testing::ExpectLog("without a user or a token is refused");
    Own("owner", "100001");
    // The requests are built here, before the loop, so even those with an empty user or token must
    // pass through encoding and reading; the refusal comes from AccountLinks.
    const struct {
        const char* Name;
        std::string Credential;
        LinkRequest Request;
    } cases[] = {
        {"add someone else's", "guest", Request(Action::ADD, "100001")},
        {"take an account nobody has", "guest", Request(Action::ACCEPT_REMOTE, "300003")},
        {"swap to nobody", "guest", Request(Action::SWAP, "300003")},
        {"no token", "guest", Request(Action::DRY_RUN, "300003", "")},
        {"no user", "guest", Request(Action::ADD, "", "token")},
    };
    for (const auto& [name, credential, request] : cases) {
        EXPECT_EQ(Link(credential, request).first->Result, Result::RESULT_UNKNOWN_ERROR) << name;
    }
    // None of the five refusals may leave a link behind.
    EXPECT_TRUE(_links.Of("guest").empty());
}

// Unlinking is answered by the links frame alone, with no link result before it. The last dry run
// asks as the owner, who would be told EXISTS if the guest still held the id; NOT_EXISTS shows
// that it is free for anyone.
TEST_F(AccountLinksTest, UnlinkingFreesTheSocialAccountAndSendsTheLinksLeft) {
    Own("guest", "100001");
    const auto frame = Net::EncodePacket(Net::RequestUnlinkAccountPacket(SocialTypeEnum::VK));
    ASSERT_TRUE(frame);
    const auto request = ReadClientRequest(BodyOf(*frame));
    ASSERT_TRUE(request && std::holds_alternative<UnlinkRequest>(*request));
    const std::vector<Frame> frames = _links.Answer("guest", std::get<UnlinkRequest>(*request));
    ASSERT_EQ(frames.size(), 1u);
    const auto packet = Decode<Net::GameAccountInfoPacket>(frames[0]);
    ASSERT_TRUE(packet);
    EXPECT_FALSE(packet->IsVk());
    EXPECT_EQ(Link("owner", Request(Action::DRY_RUN, "100001")).first->Result, Result::DRY_RESULT_NOT_EXISTS);
}

}  // namespace
}  // namespace Mitosa::DevServer
