// Every kind the server sends, decoded from bytes written by hand from the wire tables.
#include <gtest/gtest.h>

#include <functional>

#include "protocol/codec/packet_decoder.h"
#include "protocol/hex.h"
#include "protocol/packets/in/clan_packets.h"
#include "protocol/packets/in/friend_packets.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/purchase_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

using Mitosa::Testing::AllowLog;
using Mitosa::Testing::ExpectLog;
using Testing::Hex;

// The body starts at the packet id, without the frame's length bytes. Null comes back when the
// decoder has dropped the packet.
std::unique_ptr<Packet> Decode(const std::vector<std::uint8_t>& body) {
    // The frame counts its two length bytes too.
    return DecodePacket(body, static_cast<int>(body.size()) + 2);
}

// Throws for a null packet as well as for another kind, since dynamic_cast of null gives null. A
// gtest ASSERT_ cannot be used in a function that returns a value, hence the exception. The
// reference points into the packet, so it is good only while the unique_ptr lives.
template <class T>
const T& As(const std::unique_ptr<Packet>& packet) {
    const T* typed = dynamic_cast<const T*>(packet.get());
    if (!typed) throw std::runtime_error("decoded as another kind or not at all");
    return *typed;
}

// One row of the table: Name labels failures, Body is text for Hex() that begins with the packet
// id, and Check looks at the decoded fields. A failed ASSERT_ in a Check leaves that lambda only,
// so the remaining rows still run.
struct Case {
    std::string_view Name;
    std::string_view Body;
    std::function<void(const std::unique_ptr<Packet>&)> Check;
};

// Both the reading test and the truncation test walk this table, so a Body must end exactly where
// its packet's last read ends: with a spare byte at the end, the body cut by one would still
// decode and fail the second test. Numbers are little-endian, as in 39 30 00 00 for 0x3039, which
// is 12345. The vector is built on the first call and stays for the whole run, and so does the
// returned reference.
const std::vector<Case>& ValidPackets() {
    static const std::vector<Case> cases{
        {"Key", "00 00 | 2A 00 00 00 | 01 00 00 00 | 02 00 00 00",
         [](auto& p) { EXPECT_EQ(As<KeyPacket>(p).randomInt, 42); }},
        {"ResponseAuthLogin", "00 02 | 01 00 00 00 | 39 30 00 00",
         [](auto& p) {
             const auto& packet = As<ResponseAuthLoginPacket>(p);
             EXPECT_EQ(packet.Result, ResponseAuthLoginPacket::RESULT_WRONG_VERSION);
             EXPECT_EQ(packet.PlayerId, 12345);
         }},
        {"MyPlayerInfo",
         "01 03 | E8 03 00 00 | 02 00 | 01 00 05 00 | 09 00 FF FF | 01 | 01 00 | 03 00 10 0E 00 00 | 02 "
         "| 3C 00 00 00 | 00 00 00 00 | 05 00 00 00 | 78 00 00 00 | 07 00 00 00 | 40 E2 01 00 00 00 00 00 "
         "| 03 00 42 6F 62 | 0B 00 00 00 | 04 00 00 00",
         [](auto& p) {
             const auto& packet = As<MyPlayerInfoPacket>(p);
             EXPECT_EQ(packet.Coins, 1000);
             // A two-byte count of 2, then pairs of two-byte key and two-byte value: 01 00 05 00
             // maps 1 to 5, and FF FF read as signed is -1.
             EXPECT_EQ(packet.Smiles, (std::map<std::int16_t, std::int16_t>{{1, 5}, {9, -1}}));
             EXPECT_TRUE(packet.SkinsUnlocked);
             // Same count and key width as Smiles, but the value has four bytes: 10 0E 00 00 is
             // 0x0E10, which is 3600.
             EXPECT_EQ(packet.Skins, (std::map<std::int16_t, std::int32_t>{{3, 3600}}));
             EXPECT_EQ(packet.VideosLeft, 2);
             EXPECT_EQ(packet.ExtraMassBoostLeft, 60);
             EXPECT_EQ(packet.UnionBoostLeft, 0);
             EXPECT_EQ(packet.SelectedSkin, 5);
             EXPECT_EQ(packet.ShowMassLeft, 120);
             EXPECT_EQ(packet.Level, 7);
             // Exp takes eight bytes where Level before it takes four; 40 E2 01 is 0x1E240, which
             // is 123456.
             EXPECT_EQ(packet.Exp, 123456);
             EXPECT_EQ(packet.LastName, "Bob");
             EXPECT_EQ(packet.ClanId, 11);
             EXPECT_EQ(packet.ClanPerms, 4);
         }},
        {"MyPlayerInfoWithNegativeCounts",
         "01 03 | 00 00 00 00 | FF FF | 02 | 00 80 | 00 | 00 00 00 00 | 00 00 00 00 | 00 00 00 00 "
         "| 00 00 00 00 | 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 | 00 00 00 00 | 00 00 00 00",
         [](auto& p) {
             // The counts are FF FF, -1, and 00 80, -32768. Both give an empty map and reading
             // goes on right after the count, unlike SpawnObjectsPacket and RemoveObjectsPacket,
             // which refuse a negative count.
             const auto& packet = As<MyPlayerInfoPacket>(p);
             EXPECT_TRUE(packet.Smiles.empty());
             EXPECT_FALSE(packet.SkinsUnlocked) << "a flag is true only for 1";
             EXPECT_TRUE(packet.Skins.empty());
         }},
        {"SmileUsed", "01 04 | 09 00 00 00 | 03 00 00 00",
         [](auto& p) {
             EXPECT_EQ(As<SmileUsedPacket>(p).SmileId, 9);
             EXPECT_EQ(As<SmileUsedPacket>(p).SmileLeft, 3);
         }},
        {"ShopInfo", "01 07 | 02 00 7B 7D", [](auto& p) { EXPECT_EQ(As<ShopInfoPacket>(p).Json, "{}"); }},
        {"Pong", "01 71", [](auto& p) { EXPECT_EQ(As<PongPacket>(p).Size, 4); }},
        {"RoomJoined", "02 01 | 07 00 00 00 | FF FF FF FF | 10 27 00 00",
         [](auto& p) {
             const auto& packet = As<RoomJoinedPacket>(p);
             EXPECT_EQ(packet.roomId, 7);
             EXPECT_EQ(packet.type, -1);
             EXPECT_EQ(packet.size, 10000);
         }},
        {"PlayerDisconnected", "02 03 | 0C 00 00 00",
         [](auto& p) { EXPECT_EQ(As<PlayerDisconnectedPacket>(p).id, 12); }},
        {"PlayerConnected",
         "02 04 | 05 00 00 00 | 02 00 C3 A9 | 03 00 00 00 | 01 00 00 00 | FF 80 00 | 0A 00 | 02 | 63 00 00 00 "
         "| 03 00 41 42 43",
         [](auto& p) {
             const auto& packet = As<PlayerConnectedPacket>(p);
             EXPECT_EQ(packet.id, 5);
             // The length before a text counts bytes, not characters: this one letter is C3 A9 in
             // UTF-8 and has length 2.
             EXPECT_EQ(packet.name, "\u00e9");
             EXPECT_EQ(packet.skin, 3);
             EXPECT_EQ(packet.material, 1);
             // Only red, green and blue travel; alpha is filled in as 255.
             EXPECT_EQ(packet.color, (Color32{255, 128, 0, 255}));
             EXPECT_EQ(packet.level, 10);
             EXPECT_EQ(packet.team, 2);
             EXPECT_EQ(packet.clanId, 99);
             EXPECT_EQ(packet.clanTag, "ABC");
         }},
        {"SpawnObjectsWithInertia",
         "02 05 | 01 | 03 00 "
         "| 01 | 05 00 00 00 | 10 20 30 | 04 | 02 | 64 00 00 00 | 00 80 | 32 00 CE FF | 0A 00 00 00 "
         "| 03 | 05 00 00 00 | 01 02 03 | 09 | 65 00 00 00 | 0D 00 | 64 00 00 00 | 00 00 00 00 "
         "| 00 | 66 00 00 00 | 01 00 | FF 7F 01 80 | 00 00 00 00",
         [](auto& p) {
             // After the flag and a two-byte count, each object starts with a type byte that
             // decides which fields follow: a blob has owner, colour, skin and material, a mass
             // has no material, and food goes straight to its object id. One field too many or too
             // few would shift all objects after it, which a body of mixed types brings to light.
             const auto& objects = As<SpawnObjectsPacket>(p).ObjectsList;
             ASSERT_EQ(objects.size(), 3u);
             const auto& blob = objects[0];
             EXPECT_EQ(blob.Type, BattleObjectTypeEnum::Blob);
             EXPECT_EQ(blob.OwnerId, 5);
             EXPECT_EQ(blob.Color, (Color32{0x10, 0x20, 0x30, 255}));
             EXPECT_EQ(blob.SkinId, 4);
             EXPECT_EQ(blob.MaterialId, 2);
             EXPECT_EQ(blob.ObjectId, 100);
             // 00 80 is 0x8000, the lowest signed two-byte value; an unsigned read would give
             // 32768.
             EXPECT_EQ(blob.Mass, -32768);
             // Coordinates are signed two-byte steps of 0.02: 32 00 is 50 and gives 1.0, CE FF is
             // -50 and gives -1.0. Inertia has the same step, so 0A 00 gives 0.2.
             EXPECT_EQ(blob.Position, Vector2(1.0f, -1.0f));
             EXPECT_FLOAT_EQ(blob.Inertia.x, 0.2f);
             const auto& mass = objects[1];
             EXPECT_EQ(mass.Type, BattleObjectTypeEnum::Mass);
             EXPECT_EQ(mass.SkinId, 9);
             // No material byte is sent for a mass, so the field stays 0.
             EXPECT_EQ(mass.MaterialId, 0);
             EXPECT_EQ(mass.ObjectId, 101);
             EXPECT_EQ(mass.Position, Vector2(2.0f, 0.0f));
             const auto& food = objects[2];
             EXPECT_EQ(food.Type, BattleObjectTypeEnum::Food);
             // Food comes without an owner, which reads as -1.
             EXPECT_EQ(food.OwnerId, -1);
             EXPECT_EQ(food.ObjectId, 102);
             // FF 7F is 32767 and 01 80 is -32767; times 0.02 they give 655.34 and -655.34, at the
             // edge of what two signed bytes can hold.
             EXPECT_FLOAT_EQ(food.Position.x, 655.34f);
             EXPECT_FLOAT_EQ(food.Position.y, -655.34f);
         }},
        {"SpawnObjectsWithFlagTwoReadsNoInertia", "02 05 | 02 | 01 00 | 02 | 07 00 00 00 | 64 00 | 32 00 32 00",
         [](auto& p) {
             // Inertia is present only for flag 1. The body ends after the position, so a decoder
             // that took any non-zero flag for yes would run past the end and return null.
             const auto& objects = As<SpawnObjectsPacket>(p).ObjectsList;
             ASSERT_EQ(objects.size(), 1u);
             EXPECT_EQ(objects[0].Type, BattleObjectTypeEnum::Virus);
             EXPECT_EQ(objects[0].OwnerId, -1);
             EXPECT_EQ(objects[0].Mass, 100);
             EXPECT_EQ(objects[0].Inertia, Vector2(0.0f, 0.0f));
         }},
        {"RoomJoinEnd", "02 06", [](auto& p) { As<RoomJoinEndPacket>(p); }},
        {"MoveObjects", "02 09 | 01 00 | 2A 00 00 00 | 32 00 64 00 | FF FF 00 00",
         [](auto& p) {
             const auto& moves = As<MoveObjectsPacket>(p).ObjectsList;
             ASSERT_EQ(moves.size(), 1u);
             EXPECT_EQ(moves[0].Id, 42);
             EXPECT_EQ(moves[0].Position, Vector2(1.0f, 2.0f));
             // Velocity has the same 0.02 step as position: FF FF is -1 and gives -0.02.
             EXPECT_FLOAT_EQ(moves[0].Velocity.x, -0.02f);
         }},
        {"MoveObjectsWithNegativeCount", "02 09 | FF FF",
         [](auto& p) { EXPECT_TRUE(As<MoveObjectsPacket>(p).ObjectsList.empty()); }},
        {"ChangeMass", "02 0B | 02 00 | 01 00 00 00 | 00 00 01 00 | 02 00 00 00 | FF FF FF FF",
         [](auto& p) {
             const auto& masses = As<ChangeMassPacket>(p).Masses;
             ASSERT_EQ(masses.size(), 2u);
             EXPECT_EQ(masses[0].BlobId, 1);
             // Masses have four bytes here, against two in SpawnObjectsPacket, so 65536 fits.
             EXPECT_EQ(masses[0].Mass, 65536);
             EXPECT_EQ(masses[1].Mass, -1);
         }},
        {"RemoveObjects", "02 0C | 02 00 | 01 00 00 00 | 02 00 00 00",
         [](auto& p) { EXPECT_EQ(As<RemoveObjectsPacket>(p).ObjIds, (std::vector<std::int32_t>{1, 2})); }},
        {"SendMessage", "02 0E | 05 00 48 65 6C 6C 6F",
         [](auto& p) { EXPECT_EQ(As<SendMessagePacket>(p).msg, "Hello"); }},
        {"CoinsGained", "02 0F | 64 00 00 00 | 0A 00 00 00 | 05 00 00 00",
         [](auto& p) {
             const auto& packet = As<CoinsGainedPacket>(p);
             EXPECT_EQ(packet.balance, 100);
             EXPECT_EQ(packet.coinsGained, 10);
             EXPECT_EQ(packet.blobId, 5);
         }},
        {"SyncInAppResult", "03 02 | 03 00 73 6B 75 | 02 00 6F 31 | 01 00 00 00",
         [](auto& p) {
             const auto& packet = As<SyncInAppResultPacket>(p);
             EXPECT_EQ(packet.Sku, "sku");
             EXPECT_EQ(packet.OrderId, "o1");
             EXPECT_EQ(packet.Result, SyncInAppResultPacket::RESULT_WRONG_SIGNATURE);
         }},
        {"FriendRequest", "04 02 | 07 00 00 00 | 03 00 41 6E 6E | 0F 00 00 00",
         [](auto& p) {
             const auto& packet = As<FriendRequestPacket>(p);
             EXPECT_EQ(packet.RequestId, 7);
             EXPECT_EQ(packet.Name, "Ann");
             EXPECT_EQ(packet.Level, 15);
         }},
        {"FriendList",
         "04 04 | 01 00 00 00 | 2A 00 00 00 | 02 00 54 47 | 03 00 42 6F 62 | 05 00 | 01 | 3C 00 00 00 | 72 75 00 "
         "| 07 00 | FF | 03 00",
         [](auto& p) {
             // The count has four bytes here, not two as in the object lists. An entry mixes two
             // forms of text: tag and name carry a two-byte length, while the cluster ends with a
             // zero byte.
             const auto& list = As<FriendListPacket>(p).list;
             ASSERT_EQ(list.size(), 1u);
             const FriendPacket& entry = list[0];
             EXPECT_EQ(entry.FriendId, 42);
             EXPECT_EQ(entry.Tag, "TG");
             EXPECT_EQ(entry.LastName, "Bob");
             EXPECT_EQ(entry.Level, 5);
             EXPECT_TRUE(entry.Online);
             EXPECT_EQ(entry.LastSeenOnline, 60);
             // The cluster travels as text: 72 75 00 is "ru".
             EXPECT_EQ(entry.GetCluster(), ClusterEnum::Ru);
             EXPECT_EQ(entry.ServerId, 7);
             EXPECT_EQ(entry.RoomType, RoomType::None) << "255 is the byte of -1";
             EXPECT_EQ(entry.RoomId, 3);
         }},
        {"FriendListWithNegativeCount", "04 04 | 00 00 00 80",
         [](auto& p) { EXPECT_TRUE(As<FriendListPacket>(p).list.empty()); }},
        {"LinkAccountResult", "04 09 | 02 00 00 00 | 0C 00 00 00 | 6B 65 79 00",
         [](auto& p) {
             const auto& packet = As<LinkAccountResultPacket>(p);
             EXPECT_EQ(packet.Result, LinkAccountResultPacket::ResultType::DRY_RESULT_SWAP);
             EXPECT_EQ(packet.Level, 12);
             EXPECT_TRUE(packet.AccountChanged());
             EXPECT_EQ(packet.ToString(), "LinkAccountResultPacket(DRY_RESULT_SWAP, 12)");
         }},
        {"GameAccountInfo", "04 0A | 02 | 01 | 31 32 00 | 03 00 56 6B 61 | 03 | 67 00 | 01 00 47",
         [](auto& p) {
             // A one-byte count, then for each account a type byte, an id ending in zero and a
             // name with a length. The type picks the fields to fill: 1 the vk pair, 3 the google
             // pair.
             const auto& packet = As<GameAccountInfoPacket>(p);
             EXPECT_EQ(packet.vkUserId, "12");
             EXPECT_EQ(packet.vkUserFullName, "Vka");
             EXPECT_EQ(packet.googleUserId, "g");
             EXPECT_EQ(packet.googleUserName, "G");
             EXPECT_TRUE(packet.IsVk());
             EXPECT_TRUE(packet.IsGoogle());
             EXPECT_FALSE(packet.IsFb());
         }},
        {"ClanInfo",
         "05 02 | 0B 00 00 00 | 01 | 2A 00 00 00 | 02 00 54 47 | 04 00 4E 61 6D 65 | 00 00 | 03 | 01 00 00 00 "
         "| 00 00 00 00 00 00 00 00 00 00 00 00 | 64 00 00 00 00 00 00 00 | C8 00 00 00 00 00 00 00 "
         "| 2C 01 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 E1 F5 05 00 00 00 00 | 00 00 00 00 00 00 00 00 "
         "| 32 | 01 "
         "| 2A 00 00 00 | 02 00 54 47 | 01 00 58 | 03 00 42 6F 62 | 05 00 | 00 | 10 00 00 00 | 65 6E 00 | 02 00 "
         "| 01 | 04 00 | 03 00 00 00 | 10 27 00 00 00 00 00 00 | 00 00 00 00",
         [](auto& p) {
             // The body also holds bytes with no check below, such as the twelve zeros after Place
             // and the eight after MonthlyRating. They must stay, because the fields behind them
             // are found only by reading in order.
             const auto& packet = As<ClanInfoPacket>(p);
             EXPECT_EQ(packet.ClanId, 11);
             EXPECT_TRUE(packet.Found);
             EXPECT_EQ(packet.LeaderId, 42);
             EXPECT_EQ(packet.ShortName, "TG");
             EXPECT_EQ(packet.LongName, "Name");
             EXPECT_EQ(packet.Description, "");
             EXPECT_EQ(packet.Level, 3);
             EXPECT_EQ(packet.Place, 1);
             EXPECT_EQ(packet.Power, 100);
             EXPECT_EQ(packet.WeeklyRating, 200);
             EXPECT_EQ(packet.MonthlyRating, 300);
             EXPECT_EQ(packet.CreationTime, 100000000);
             // Eight zero bytes mean no date and read as MinValue.
             EXPECT_EQ(packet.DisbandTime, DateTime::MinValue);
             EXPECT_EQ(packet.MembersLimit, 50);
             ASSERT_EQ(packet.Members.size(), 1u);
             const auto& member = packet.Members[0];
             EXPECT_EQ(member.PlayerId, 42);
             EXPECT_EQ(member.Tag, "TG");
             EXPECT_EQ(member.Nick, "Bob");
             EXPECT_EQ(member.Level, 5);
             EXPECT_FALSE(member.Online);
             EXPECT_EQ(member.LastSeenOnline, 16);
             EXPECT_EQ(member.GetCluster(), ClusterEnum::En);
             EXPECT_EQ(member.ServerId, 2);
             EXPECT_EQ(member.RoomType, RoomType::Team);
             EXPECT_EQ(member.RoomId, 4);
             EXPECT_EQ(member.ClanPerms, 3);
             EXPECT_EQ(member.Exp, 10000);
             // The member's id, 42, is also the LeaderId read at the top of the packet.
             EXPECT_TRUE(member.IsLeader);
         }},
        {"ClanInfoNotFound", "05 02 | 0B 00 00 00 | 00",
         [](auto& p) {
             // A Found byte of 0 ends the packet: nothing follows it in the body, and the
             // remaining fields are not read.
             const auto& packet = As<ClanInfoPacket>(p);
             EXPECT_EQ(packet.ClanId, 11);
             EXPECT_FALSE(packet.Found);
             EXPECT_TRUE(packet.Members.empty());
         }},
        {"DismissedFromClan", "05 04", [](auto& p) { As<DismissedFromClanPacket>(p); }},
        {"ClanCreateResult", "05 08 | 01 | 05 00 00 00 | 07 00 00 00",
         [](auto& p) {
             const auto& packet = As<ClanCreateResultPacket>(p);
             EXPECT_EQ(packet.Error, ClanCreateResultPacket::ErrorEnum::ERROR_TAG_BUSY);
             EXPECT_EQ(packet.ClanId, 5);
             EXPECT_EQ(packet.ClanPerms, 7);
         }},
        {"ClanRatings",
         "06 02 | 01 | 01 | 09 00 00 00 | 02 00 54 47 | 01 00 4E | 0A 00 00 00 | E8 03 00 00 00 00 00 00",
         [](auto& p) {
             const auto& packet = As<ClanRatingsPacket>(p);
             EXPECT_EQ(packet.Type, ClanRatingsTypeEnum::WEEKLY);
             // The count is a single byte here, right next to the single byte of the type.
             ASSERT_EQ(packet.Ratings.size(), 1u);
             EXPECT_EQ(packet.Ratings[0].ID, 9);
             EXPECT_EQ(packet.Ratings[0].ShortName, "TG");
             EXPECT_EQ(packet.Ratings[0].LongName, "N");
             EXPECT_EQ(packet.Ratings[0].MembersCount, 10);
             EXPECT_EQ(packet.Ratings[0].Score, 1000);
         }},
    };
    return cases;
}

TEST(IncomingPackets, EveryKindReadsItsTable) {
    std::set<std::int16_t> kinds;
    for (const Case& c : ValidPackets()) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<Packet> packet = Decode(Hex(c.Body));
        // Stops the whole test, since the lines below dereference the packet.
        ASSERT_NE(packet, nullptr);
        // As() throws on a wrong kind; caught here, that becomes a failure of this row and the
        // loop goes on.
        EXPECT_NO_THROW(c.Check(packet));
        // Ids go into a set, so several rows for one kind, such as ClanInfo and ClanInfoNotFound,
        // count once.
        kinds.insert(packet->Id());
    }
    // Thirty rows cover 25 kinds. A row for a new kind has to raise this number.
    EXPECT_EQ(kinds.size(), 25u);
}

// Cuts each valid body at every length below its full one. No field may be optional at the end:
// whatever is missing, the decoder has to return null and not a half-filled packet.
TEST(IncomingPackets, ABodyCutShortAnywhereIsAReadFailure) {
    AllowLog("while reading packet");
    AllowLog("has no packet id");
    AllowLog("Packet ");
    for (const Case& c : ValidPackets()) {
        const std::vector<std::uint8_t> body = Hex(c.Body);
        // Lengths 0 and 1 do not even hold the two-byte id, which gives the "has no packet id"
        // message; longer cuts fail inside a field or right before one.
        for (std::size_t length = 0; length < body.size(); ++length) {
            // A copy of exactly that length, so that the sanitizer sees any read past it.
            const std::vector<std::uint8_t> cut(body.begin(), body.begin() + static_cast<std::ptrdiff_t>(length));
            EXPECT_EQ(Decode(cut), nullptr) << c.Name << " cut to " << length;
        }
    }
}

TEST(IncomingPackets, TrailingBytesAreIgnored) {
    const auto packet = Decode(Hex("02 03 | 0C 00 00 00 | FF FF"));
    EXPECT_EQ(As<PlayerDisconnectedPacket>(packet).id, 12);
    // Size comes from the frame length, not from what was read: 8 body bytes, the two ignored ones
    // included, plus 2 for the length.
    EXPECT_EQ(packet->Size, 10);
}

TEST(IncomingPackets, BadBodiesAreLoggedAndDropped) {
    // The id is printed in hex with its low byte first on the wire: 02 05 is 0x0502, shown as 502,
    // and 02 0E is shown as E02.
    ExpectLog("Error SpawnObjectsPacket has a negative count -1 while reading packet 502");
    ExpectLog("Error Packet text has a negative length -1 while reading packet E02");
    // Body is decoded and must give null; Log is a piece of the message expected for it.
    struct Failure {
        std::string_view Body;
        std::string Log;
    };
    // The last two rows repeat a map key. Smiles reads 1 to 5 and then 1 to 6, and the second
    // entry makes the packet fail instead of replacing the first.
    for (const Failure& f : {
             Failure{"34 12", "Unknown packet 1234"},
             Failure{"FF FF", "Unknown packet FFFF"},
             Failure{"02", "Packet frame of 1 bytes has no packet id"},
             Failure{"02 05 | 00 | FF FF", "SpawnObjectsPacket has a negative count -1"},
             Failure{"02 0C | FF FF", "RemoveObjectsPacket has a negative count -1"},
             Failure{"02 0E | FF FF", "Packet text has a negative length -1"},
             // Huge counts over short bodies: the read fails at the body's end, with nothing reserved from the count.
             Failure{"04 04 | FF FF FF 7F | 01 00 00 00", "passes the end of the body"},
             Failure{"02 0C | FF 7F", "passes the end of the body"},
             Failure{"04 09 | 00 00 00 00 | 00 00 00 00 | 41 42",
                     "Packet ASCII text has no terminating zero before the end of the body"},
             Failure{"01 03 | 00 00 00 00 | 02 00 | 01 00 05 00 | 01 00 06 00", "Smiles holds the key 1 twice"},
             Failure{"01 03 | 00 00 00 00 | 00 00 | 00 | 02 00 | 03 00 01 00 00 00 | 03 00 02 00 00 00",
                     "Skins holds the key 3 twice"},
         }) {
        // The message is logged twice: with the packet's id, and as the exception.
        ExpectLog(f.Log);
        // Lets the second copy of the message through, the one that names the packet id.
        AllowLog("while reading packet");
        EXPECT_EQ(Decode(Hex(f.Body)), nullptr) << f.Body;
    }
}

// The body announces two accounts, and the second has type 7. Without knowing the type the decoder
// cannot tell which fields follow, so it logs and stops there, yet the packet is returned with the
// first account filled in.
TEST(IncomingPackets, AnUnknownAccountTypeKeepsTheAccountsBeforeIt) {
    ExpectLog("Unknown account type: 7");
    ExpectLog("Unknown account type: NONE");
    const auto packet = Decode(Hex("04 0A | 02 | 01 | 31 00 | 00 00 | 07"));
    EXPECT_EQ(As<GameAccountInfoPacket>(packet).vkUserId, "1");
    // Type 0 is logged as NONE. The decoded packet is a temporary that lives to the end of this
    // statement, long enough for the reference from As().
    EXPECT_FALSE(As<GameAccountInfoPacket>(Decode(Hex("04 0A | 01 | 00"))).IsVk());
}

TEST(IncomingPackets, AClanInfoWithATimeNoDateCanHoldIsAReadFailure) {
    // A disband time of i64 max is far past year 9999.
    ExpectLog("is past the last date");
    AllowLog("while reading packet");
    // Laid out like the ClanInfo row, with empty texts and no members. All other fields are valid,
    // so the disband time, FF up to the final 7F, is the one thing that can make it fail.
    const std::string body =
        "05 02 | 0B 00 00 00 | 01 | 2A 00 00 00 | 00 00 | 00 00 | 00 00 | 03 | 01 00 00 00 "
        "| 00 00 00 00 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 "
        "| 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 00 00 00 00 00 00 00 | FF FF FF FF FF FF FF 7F "
        "| 32 | 00";
    EXPECT_EQ(Decode(Hex(body)), nullptr);
}

// Follows the reuse of packets: Clear() tells whether a packet may be kept, and a kept one is
// handed back to DecodePacket as the spare to read into.
TEST(IncomingPackets, AKeptPacketReadAgainHoldsOnlyTheNewEntries) {
    // The bytes are gone once the lambda returns, so the packet must not point into them.
    const auto decode = [](std::string_view body, std::unique_ptr<Packet> spare) {
        const std::vector<std::uint8_t> bytes = Hex(body);
        return DecodePacket(bytes, static_cast<int>(bytes.size()) + 2, std::move(spare));
    };
    std::unique_ptr<Packet> moves =
        decode("02 09 | 02 00 | 01 00 00 00 | 00 00 00 00 | 00 00 00 00 | 02 00 00 00 | 00 00 00 00 | 00 00 00 00", {});
    ASSERT_TRUE(moves && moves->Clear());
    // The unique_ptr is moved from below, so the bare address is what shows that the same object
    // came back.
    const Packet* kept = moves.get();
    moves = decode("02 09 | 01 00 | 2A 00 00 00 | 32 00 64 00 | FF FF 00 00", std::move(moves));
    EXPECT_EQ(moves.get(), kept);
    // Two moves were read the first time; entries left over from then would make three here.
    ASSERT_EQ(As<MoveObjectsPacket>(moves).ObjectsList.size(), 1u);
    EXPECT_EQ(As<MoveObjectsPacket>(moves).ObjectsList[0].Id, 42);

    // A spare of another kind is not read into, and a kind made afresh each time is not kept.
    ASSERT_TRUE(moves->Clear());
    // The spare is a MoveObjectsPacket and the body a removal, so a new packet has to be made.
    const std::unique_ptr<Packet> removal = decode("02 0C | 01 00 | 07 00 00 00", std::move(moves));
    EXPECT_EQ(As<RemoveObjectsPacket>(removal).ObjIds, std::vector<std::int32_t>{7});
    EXPECT_FALSE(decode("02 0E | 05 00 48 65 6C 6C 6F", {})->Clear());
}

// Unknown ids give null and not an exception, -1 among them, which is how FF FF reads as a signed
// two-byte id.
TEST(PacketsID, CreatesOnlyTheKindsOfTheTable) {
    EXPECT_EQ(PacketsID::Create(0x1234), nullptr);
    EXPECT_EQ(PacketsID::Create(-1), nullptr);
    // The low byte comes first on the wire, so 0x7101 is the 01 71 of the Pong row.
    EXPECT_NE(dynamic_cast<PongPacket*>(PacketsID::Create(0x7101).get()), nullptr);
    // The leading space belongs to the text.
    EXPECT_EQ(PacketsID::Create(RoomJoinedPacket::kId)->ToString(), " Type Mitosa::Net::RoomJoinedPacket");
}

}  // namespace
}  // namespace Mitosa::Net
