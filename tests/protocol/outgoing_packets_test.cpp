// Every kind the client sends, encoded and compared with frames written by hand from the wire tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "protocol/codec/packet_encoder.h"
#include "protocol/hex.h"
#include "protocol/packets/out/clan_requests.h"
#include "protocol/packets/out/friend_requests.h"
#include "protocol/packets/out/login_requests.h"
#include "protocol/packets/out/purchase_requests.h"
#include "protocol/packets/out/room_requests.h"
#include "protocol/packets/out/shop_requests.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

using Testing::Hex;
using Testing::ToHex;

// Make builds the packet when the row is run, and Frame is the whole expected frame, starting with
// its two length bytes.
struct Case {
    std::string_view Name;
    std::function<std::unique_ptr<INetOutPacket>()> Make;
    std::string_view Frame;
};

// The arguments are copied into the returned function and passed on as const values, not moved, so
// it can be called more than once and outlives the row that created it.
template <class T, class... Args>
std::function<std::unique_ptr<INetOutPacket>()> Make(Args... args) {
    return [=] { return std::make_unique<T>(args...); };
}

// A refused packet becomes the word "nothing", so a comparison fails with readable text instead of
// dereferencing an empty optional.
std::string Encoded(const INetOutPacket& packet, FrameLength length = FrameLength::Written) {
    const auto frame = EncodePacket(packet, length);
    return frame ? ToHex(*frame) : "nothing";
}

TEST(OutgoingPackets, EveryKindWritesItsTable) {
    const GooglePurchase purchase{"r", "s", "t", "sku"};
    const std::vector<Vector2> points{{1, 2}, {3, 4}};
    // The length counts itself: the first frame is 20 00, 32 bytes with the length included.
    // Fields need not follow the constructor's order, as RequestAuthLogin shows: 42, its fourth
    // argument, is written first, then 19, then the account. RequestBuy writes a group byte and a
    // four-byte item, but for CoinsVideo the group byte alone, which makes that frame 5 bytes
    // long.
    const std::vector<Case> cases{
        {"RequestAuthLogin", Make<RequestAuthLogin>(19, 345, std::string("dev"), 42, -1, RoomType::Team, 0),
         "20 00 | 00 01 | 2A 00 00 00 | 13 00 00 00 | 64 65 76 00 | FF FF FF FF | 01 00 00 00 | 59 01 00 00 "
         "| 00 00 00 00"},
        {"RequestAuthLoginWithoutAccount", Make<RequestAuthLogin>(19, 1, std::string(), 0, 3, RoomType::FFA, 0),
         "1D 00 | 00 01 | 00 00 00 00 | 13 00 00 00 | 00 | 03 00 00 00 | 00 00 00 00 | 01 00 00 00 | 00 00 00 00"},
        {"RequestAuthLoginWithUtf8Account",
         Make<RequestAuthLogin>(19, 1, std::string("\u00e9"), 0, 0, RoomType::FFA, 0),
         "1F 00 | 00 01 | 00 00 00 00 | 13 00 00 00 | C3 A9 00 | 00 00 00 00 | 00 00 00 00 | 01 00 00 00 "
         "| 00 00 00 00"},
        {"OutPing", Make<OutPing>(), "05 00 | 01 70 00"},
        {"RequestBuyBoost", Make<RequestBuy>(BoostTypeEnum::Union), "09 00 | 01 05 | 01 | 01 00 00 00"},
        {"RequestBuySmile", Make<RequestBuy>(MassSkinEnum::Heart), "09 00 | 01 05 | 02 | 09 00 00 00"},
        {"RequestBuySkin", Make<RequestBuy>(PlayerSkinEnum::Saw), "09 00 | 01 05 | 03 | 03 00 00 00"},
        {"RequestBuyCoinsVideo", Make<RequestBuy>(ShopItemGroupEnum::CoinsVideo), "05 00 | 01 05 | 00"},
        {"RequestPlay", Make<RequestPlay>(std::string("Bob"), PlayerSkinEnum::Saw, 2, Color32{255, 128, 0, 255}),
         "14 00 | 02 07 | 03 00 42 6F 62 | 03 00 00 00 | 02 00 00 00 | FF 80 00"},
        {"RequestMovePacket", Make<RequestMovePacket>(Vector2(1.0f, -2.0f), 0.5f),
         "10 00 | 02 08 | 00 00 80 3F | 00 00 00 C0 | 00 00 00 3F"},
        {"RequestEat", Make<RequestEat>(7, 8), "0C 00 | 02 0A | 07 00 00 00 | 08 00 00 00"},
        {"RequestSpectate", Make<RequestSpectate>(), "04 00 | 02 10"},
        {"RequestBatchedActionPacket",
         [&] {
             // Create() makes one action per point, each repeating the same kind and number. So
             // the frame is 2 + 2 + 1 bytes of length, id and count plus 2 * 11 bytes of actions,
             // 27 or 1B.
             return std::make_unique<RequestBatchedActionPacket>(
                 RequestBatchedActionPacket::Create(RequestBatchedActionPacket::BlobActionEnum::Feed, points, 9));
         },
         "1B 00 | 02 11 | 02 | 00 00 80 3F 00 00 00 40 | 01 | 09 00 | 00 00 40 40 00 00 80 40 | 01 | 09 00"},
        {"RequestSyncInAppAndroid", [&] { return std::make_unique<RequestSyncInApp>(purchase); },
         "0C 00 | 03 01 | 00 00 | 01 00 72 | 01 00 73"},
        {"RequestSyncInAppIos", [] { return std::make_unique<RequestSyncInApp>(RequestSyncInApp::Ios("{}")); },
         "0A 00 | 03 01 | 03 00 | 02 00 7B 7D"},
        {"RequestAddFriend", Make<RequestAddFriend>(42, std::string("TG"), true),
         "0D 00 | 04 01 | 2A 00 00 00 | 02 00 54 47 | 01"},
        {"RequestAnswerFriend", Make<RequestAnswerFriend>(7, RequestAnswerFriend::Busy, -1),
         "10 00 | 04 03 | 07 00 00 00 | 02 00 00 00 | FF FF FF FF"},
        {"RequestEditFriend", Make<RequestEditFriend>(42, std::string("x")), "0B 00 | 04 05 | 2A 00 00 00 | 01 00 78"},
        {"RequestRemoveFriend", Make<RequestRemoveFriend>(42), "08 00 | 04 06 | 2A 00 00 00"},
        {"RequestFriendList", Make<RequestFriendList>(), "04 00 | 04 07"},
        {"RequestLinkAccount",
         [] {
             // The token between the two length-prefixed texts ends with a zero byte instead: 74
             // 6F 6B 00.
             return std::make_unique<RequestLinkAccount>(RequestLinkAccount::MakeRequest(
                 SocialTypeEnum::FB, RequestLinkAccount::ActionType::SWAP, "u1", "tok", "Ann"));
         },
         "13 00 | 04 08 | 03 | 02 | 02 00 75 31 | 74 6F 6B 00 | 03 00 41 6E 6E"},
        {"RequestUnlinkAccountPacket", Make<RequestUnlinkAccountPacket>(SocialTypeEnum::VK), "05 00 | 04 09 | 01"},
        {"RequestClanInfoPacket", Make<RequestClanInfoPacket>(11), "08 00 | 05 01 | 0B 00 00 00"},
        {"RequestRemoveClanMember", Make<RequestRemoveClanMember>(42), "08 00 | 05 03 | 2A 00 00 00"},
        {"RequestDisbandClanPacket", Make<RequestDisbandClanPacket>(), "04 00 | 05 05"},
        {"CancelClanDisbandPacket", Make<CancelClanDisbandPacket>(), "04 00 | 05 06"},
        {"RequestCreateClan", Make<RequestCreateClan>(std::string("Name"), std::string("TG"), std::string()),
         "10 00 | 05 07 | 04 00 4E 61 6D 65 | 02 00 54 47 | 00 00"},
        {"RequestClanInvite", Make<RequestClanInvite>(42), "08 00 | 05 09 | 2A 00 00 00"},
        {"RequestClanInviteAnswer", Make<RequestClanInviteAnswer>(11, true), "09 00 | 05 0A | 0B 00 00 00 | 01"},
        {"RequestLeaveClan", Make<RequestLeaveClan>(), "04 00 | 05 0B"},
        {"RequestEditClan", Make<RequestEditClan>(RequestEditClan::FIELD_DESC, std::string("hi")),
         "09 00 | 05 0C | 01 | 02 00 68 69"},
        {"RequestClanRatingsPacket", Make<RequestClanRatingsPacket>(ClanRatingsTypeEnum::WEEKLY, 11),
         "09 00 | 06 01 | 0B 00 00 00 | 01"},
    };
    std::set<std::string> kinds;
    // One buffer for all, as a connection keeps it: what a longer frame left in it must not show.
    std::vector<std::uint8_t> reused(64, 0xEE);
    for (const Case& c : cases) {
        const std::unique_ptr<INetOutPacket> packet = c.Make();
        // Passing the expected text through Hex() and back drops the bars, so both sides have the
        // same spacing.
        EXPECT_EQ(Encoded(*packet), ToHex(Hex(c.Frame))) << c.Name;
        // The buffer has to end up exactly as long as the frame, shrinking from its 64 bytes or
        // from the frame before.
        ASSERT_TRUE(EncodePacketInto(*packet, FrameLength::Written, reused)) << c.Name;
        EXPECT_EQ(ToHex(reused), ToHex(Hex(c.Frame))) << c.Name;
        // typeid of a reference to a polymorphic type names the object's real class, not
        // INetOutPacket.
        const INetOutPacket& kind = *packet;
        kinds.insert(typeid(kind).name());
    }
    // Rows for the same class count once; a row for a new class has to raise this number.
    EXPECT_EQ(kinds.size(), 26u);
}

TEST(OutgoingPackets, AMessageFrameLeavesTheLengthZero) {
    // The length bytes are still there, only zero, so the id stays at offset 2.
    EXPECT_EQ(Encoded(OutPing(), FrameLength::Zero), "00 00 01 70 00");
}

TEST(OutgoingPackets, InvalidUtf8IsSentAsReplacementCharacters) {
    // The single byte FF becomes EF BF BD, the UTF-8 form of U+FFFD. Both lengths are taken after
    // the replacement: 3 for the text, 13 for the frame.
    EXPECT_EQ(Encoded(RequestEditFriend(1, "\xFF")), ToHex(Hex("0D 00 | 04 05 | 01 00 00 00 | 03 00 EF BF BD")));
}

// Tries each limit from both sides: a value that just fits is sent, and one more byte or action
// gives no frame and a log line, never a cut-off text or a wrapped count.
TEST(OutgoingPackets, CountsBeyondTheirFieldsSendNothing) {
    Mitosa::Testing::ExpectLog("Mitosa::Net::RequestPlay not sent: a text of 32768 bytes is longer than 32767");
    Mitosa::Testing::ExpectLog("Mitosa::Net::RequestCreateClan not sent: a frame of 65536 bytes is longer than 65535");
    Mitosa::Testing::ExpectLog("not sent: a batch of 256 actions is longer than 255");
    Mitosa::Testing::ExpectLog("Mitosa::Net::RequestAuthLogin not sent: a zero-terminated text holds a zero byte");
    // Covers the refusal that has no expectation above, the text that grows to 32769 bytes.
    Mitosa::Testing::AllowLog("not sent");

    EXPECT_FALSE(EncodePacket(RequestPlay(std::string(32768, 'a'), PlayerSkinEnum::Default, 0, {})));
    // Three bytes that are not UTF-8 each grow to three.
    EXPECT_FALSE(EncodePacket(RequestPlay(std::string(10923, '\xFF'), PlayerSkinEnum::Default, 0, {})));
    // 32767 is the largest signed two-byte number and still goes out.
    EXPECT_TRUE(EncodePacket(RequestPlay(std::string(32767, 'a'), PlayerSkinEnum::Default, 0, {})));

    // 10 bytes of frame, id and counts, and texts of 32767 + 32758 bytes fill a frame exactly.
    const auto full = EncodePacket(RequestCreateClan(std::string(32767, 'a'), std::string(32758, 'b'), ""));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 65535u);
    EXPECT_EQ((*full)[0], 0xFF);
    EXPECT_EQ((*full)[1], 0xFF);
    // One byte more makes 65536, which two length bytes cannot hold.
    EXPECT_FALSE(EncodePacket(RequestCreateClan(std::string(32767, 'a'), std::string(32759, 'b'), "")));

    using Batch = RequestBatchedActionPacket;
    // One more than the batch's single count byte can hold.
    const std::vector<Vector2> points(256, Vector2(0.0f, 0.0f));
    EXPECT_FALSE(EncodePacket(Batch::Create(Batch::BlobActionEnum::Split, points, 0)));
    const auto most = EncodePacket(Batch::Create(Batch::BlobActionEnum::Split, std::span(points).first(255), 0));
    ASSERT_TRUE(most);
    // Offset 4 is the count, after two bytes of length and two of id.
    EXPECT_EQ((*most)[4], 255);

    // The explicit size 3 keeps the zero inside the string. Written with a terminating zero, the
    // account would end after the "a" and the rest would be read as the next field.
    EXPECT_FALSE(EncodePacket(RequestAuthLogin(19, 1, std::string("a\0b", 3), 0, 0, RoomType::FFA, 0)));
}

}  // namespace
}  // namespace Mitosa::Net
