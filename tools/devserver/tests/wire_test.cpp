// What the server writes decodes with the client's decoder, and what the client's encoder writes reads back here.
#include <gtest/gtest.h>

#include "devserver/client_requests.h"
#include "devserver/frame_cutter.h"
#include "devserver/server_packets.h"
#include "protocol/codec/packet_decoder.h"
#include "protocol/codec/packet_encoder.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "protocol/packets/out/friend_requests.h"
#include "protocol/packets/out/login_requests.h"
#include "protocol/packets/out/purchase_requests.h"
#include "protocol/packets/out/room_requests.h"
#include "protocol/packets/out/shop_requests.h"
#include "support/log_watch.h"

namespace Mitosa::DevServer {
namespace {

// Checks the frame's length bytes and decodes the rest as the client would. Returns null when the
// body turns out to be another kind of packet. The checks are EXPECT, not ASSERT, because the
// function returns a value.
template <class T>
std::unique_ptr<T> Decode(const Frame& frame) {
    EXPECT_GE(frame.size(), 4u);
    // The length is little-endian and counts its own two bytes: a frame that begins 04 00 is four
    // bytes long in all. The shift binds tighter than the or.
    EXPECT_EQ(frame[0] | frame[1] << 8, static_cast<int>(frame.size()));
    // The body starts after the two length bytes, while the size passed along is that of the whole
    // frame.
    std::unique_ptr<Net::Packet> packet =
        Net::DecodePacket(std::span(frame).subspan(2), static_cast<int>(frame.size()));
    auto* typed = dynamic_cast<T*>(packet.get());
    if (!typed) return nullptr;
    packet.release();
    return std::unique_ptr<T>(typed);
}

// The opposite direction to Decode: the client's encoder writes the frame and the server's reader
// gets its body without the length bytes. It throws when nothing is read, so callers can use the
// result directly.
ClientRequest Read(const Net::INetOutPacket& packet) {
    const auto frame = Net::EncodePacket(packet);
    EXPECT_TRUE(frame);
    const auto request = ReadClientRequest(std::span(*frame).subspan(2));
    if (!request) throw std::runtime_error("not read");
    return *request;
}

TEST(ServerPackets, LogInAndProfileDecodeAsTheClientReadsThem) {
    // A negative number shows that the sign survives the trip.
    EXPECT_EQ(Decode<Net::KeyPacket>(ServerPackets::Key(-77))->randomInt, -77);
    const auto login = Decode<Net::ResponseAuthLoginPacket>(ServerPackets::AuthLogin(0, 42));
    EXPECT_EQ(login->Result, 0);
    EXPECT_EQ(login->PlayerId, 42);
    // The experience does not fit in 32 bits, so a narrower field would show. The name has 6
    // letters but 9 bytes in UTF-8, so a length counted in letters would cut it short.
    const auto profile = Decode<Net::MyPlayerInfoPacket>(ServerPackets::MyPlayerInfo(
        {.Coins = 900, .Level = 5, .Experience = 1234567890123, .LastName = "Žluťák", .SelectedSkin = 4}));
    EXPECT_EQ(profile->Coins, 900);
    EXPECT_EQ(profile->Level, 5);
    EXPECT_EQ(profile->Exp, 1234567890123);
    EXPECT_EQ(profile->LastName, "Žluťák");
    EXPECT_EQ(profile->SelectedSkin, 4);
    EXPECT_TRUE(Decode<Net::PongPacket>(ServerPackets::Pong()));
    // Compares exact bytes, not only a round trip: the length 4, low byte first, then the two
    // bytes of the body.
    EXPECT_EQ(ServerPackets::Pong(), (Frame{0x04, 0x00, 0x01, 0x71}));
}

TEST(ServerPackets, RoomPacketsDecodeAsTheClientReadsThem) {
    // Three different values, so swapped fields would show, and 300 would not fit in a single
    // byte.
    const auto joined = Decode<Net::RoomJoinedPacket>(ServerPackets::RoomJoined(2, 1, 300));
    EXPECT_EQ(joined->roomId, 2);
    EXPECT_EQ(joined->type, 1);
    EXPECT_EQ(joined->size, 300);

    const auto player = Decode<Net::PlayerConnectedPacket>(ServerPackets::PlayerConnected({.Id = 9,
                                                                                           .Name = "Pip",
                                                                                           .Skin = 3,
                                                                                           .Material = 2,
                                                                                           .Color = {1, 2, 3, 255},
                                                                                           .Level = 12,
                                                                                           .Team = 2,
                                                                                           .ClanId = 0,
                                                                                           .ClanTag = ""}));
    EXPECT_EQ(player->id, 9);
    EXPECT_EQ(player->name, "Pip");
    EXPECT_EQ(player->skin, 3);
    EXPECT_EQ(player->material, 2);
    EXPECT_EQ(player->color, (Color32{1, 2, 3, 255}));
    EXPECT_EQ(player->level, 12);
    EXPECT_EQ(player->team, 2);

    EXPECT_EQ(Decode<Net::PlayerDisconnectedPacket>(ServerPackets::PlayerDisconnected(9))->id, 9);
    EXPECT_TRUE(Decode<Net::RoomJoinEndPacket>(ServerPackets::RoomJoinEnd()));
    EXPECT_EQ(Decode<Net::SendMessagePacket>(ServerPackets::SendMessage("Hello"))->msg, "Hello");
    const auto coins = Decode<Net::CoinsGainedPacket>(ServerPackets::CoinsGained(100, 5, 77));
    EXPECT_EQ(coins->balance, 100);
    EXPECT_EQ(coins->coinsGained, 5);
    EXPECT_EQ(coins->blobId, 77);
}

TEST(ServerPackets, SpawnsEveryKindWithItsOwnFields) {
    // One entry of each kind, with only the fields set that the kind needs. The skin differs
    // between the cell (5) and the thrown mass (9), so a value read from the wrong entry shows.
    const std::vector<SpawnEntry> entries{
        {.Kind = ObjectKind::Food, .ObjectId = 1, .Mass = 1, .Position = {-10.5f, 20.25f}},
        {.Kind = ObjectKind::Virus, .ObjectId = 2, .Mass = 100, .Position = {0.0f, 0.0f}},
        {.Kind = ObjectKind::Blob,
         .ObjectId = 3,
         .OwnerId = 8,
         .Color = {9, 8, 7, 255},
         .SkinId = 5,
         .MaterialId = 2,
         .Mass = 40000,
         .Position = {100.0f, -100.0f}},
        {.Kind = ObjectKind::Mass,
         .ObjectId = 4,
         .OwnerId = 8,
         .Color = {9, 8, 7, 255},
         .SkinId = 9,
         .Mass = 12,
         .Position = {1.0f, 2.0f},
         .Inertia = {-30.0f, 40.0f}},
    };
    const std::vector<Frame> frames = ServerPackets::SpawnObjects(entries);
    // Four entries fit in one frame, and the client reads them in the order given, which the
    // indexes below rely on.
    ASSERT_EQ(frames.size(), 1u);
    const auto spawn = Decode<Net::SpawnObjectsPacket>(frames[0]);
    ASSERT_TRUE(spawn);
    ASSERT_EQ(spawn->ObjectsList.size(), 4u);
    const auto& food = spawn->ObjectsList[0];
    EXPECT_EQ(food.Type, Net::BattleObjectTypeEnum::Food);
    // The food entry was given no owner, and the client reads that as -1.
    EXPECT_EQ(food.OwnerId, -1);
    EXPECT_FLOAT_EQ(food.Position.x, -10.5f);
    // 20.25 / 0.02 = 1012.5, which rounds to 1013 steps, and 1013 * 0.02 = 20.26. The -10.5 above
    // is exactly -525 steps and comes back unchanged.
    EXPECT_FLOAT_EQ(food.Position.y, 20.26f);  // steps of 0.02, half away from zero
    const auto& cell = spawn->ObjectsList[2];
    EXPECT_EQ(cell.Type, Net::BattleObjectTypeEnum::Blob);
    EXPECT_EQ(cell.ObjectId, 3);
    EXPECT_EQ(cell.OwnerId, 8);
    EXPECT_EQ(cell.SkinId, 5);
    EXPECT_EQ(cell.MaterialId, 2);
    // 40000 is over the largest signed 16-bit value. Without the cap it would wrap to 40000 -
    // 65536 = -25536, a negative mass.
    EXPECT_EQ(cell.Mass, 32767);  // capped to its field
    const auto& mass = spawn->ObjectsList[3];
    EXPECT_EQ(mass.Type, Net::BattleObjectTypeEnum::Mass);
    EXPECT_EQ(mass.SkinId, 9);
    EXPECT_FLOAT_EQ(mass.Inertia.x, -30.0f);
    EXPECT_FLOAT_EQ(mass.Inertia.y, 40.0f);
}

TEST(ServerPackets, LongListsSpreadOverFramesThatAllDecode) {
    // The sizes sit at the edges of the limit: two full frames and one entry over, one full frame
    // and one over, a short list, and exactly one full frame.
    std::vector<SpawnEntry> spawns(kMaxEntriesPerFrame * 2 + 1);
    std::vector<MoveEntry> moves(kMaxEntriesPerFrame + 1);
    std::vector<MassEntry> masses(3);
    std::vector<std::int32_t> removals(kMaxEntriesPerFrame);
    for (std::size_t i = 0; i < spawns.size(); ++i) spawns[i].ObjectId = static_cast<std::int32_t>(i);
    std::size_t decoded = 0;
    // Adds up the entries of all frames, so one lost or doubled where a list is split changes the
    // total.
    for (const Frame& frame : ServerPackets::SpawnObjects(spawns)) {
        decoded += Decode<Net::SpawnObjectsPacket>(frame)->ObjectsList.size();
    }
    EXPECT_EQ(decoded, spawns.size());
    // One entry over the limit is enough to need a second frame.
    EXPECT_EQ(ServerPackets::MoveObjects(moves).size(), 2u);
    EXPECT_EQ(Decode<Net::ChangeMassPacket>(ServerPackets::ChangeMass(masses)[0])->Masses.size(), 3u);
    // A list of exactly the limit still fits whole into the first frame.
    EXPECT_EQ(Decode<Net::RemoveObjectsPacket>(ServerPackets::RemoveObjects(removals)[0])->ObjIds.size(),
              kMaxEntriesPerFrame);
    // An empty list gives no frame at all, so callers can send whatever comes back without
    // checking for empty packets.
    EXPECT_TRUE(ServerPackets::SpawnObjects({}).empty());
}

TEST(ClientRequests, ReadWhatTheClientWrites) {
    // std::get throws when the reader made another kind of request, so the type is checked along
    // with the fields.
    const auto login =
        std::get<LoginRequest>(Read(Net::RequestAuthLogin(19, 77, "account-1", 1234, -1, Net::RoomType::Team, 0)));
    EXPECT_EQ(login.RandomInt, 1234);
    EXPECT_EQ(login.Protocol, 19);
    EXPECT_EQ(login.AccountId, "account-1");
    EXPECT_EQ(login.RoomId, -1);
    // The room type travels as a number, and Team is 1.
    EXPECT_EQ(login.RoomType, 1);
    EXPECT_EQ(login.BuildNumber, 77);

    EXPECT_TRUE(std::holds_alternative<PingRequest>(Read(Net::OutPing())));
    EXPECT_TRUE(std::holds_alternative<SpectateRequest>(Read(Net::RequestSpectate())));

    const auto play =
        std::get<PlayRequest>(Read(Net::RequestPlay("Ünï", Net::PlayerSkinEnum::Volvox, 2, {4, 5, 6, 255})));
    EXPECT_EQ(play.Name, "Ünï");
    // The skin is read back as the plain number behind the client's enum value.
    EXPECT_EQ(play.Skin, 16);
    EXPECT_EQ(play.Material, 2);
    EXPECT_EQ(play.Color, (Color32{4, 5, 6, 255}));

    const auto move = std::get<MoveRequest>(Read(Net::RequestMovePacket({1.5f, -2.5f}, 0.75f)));
    EXPECT_EQ(move.Target, Vector2(1.5f, -2.5f));
    EXPECT_FLOAT_EQ(move.Speed, 0.75f);

    // Two points, because the second entry comes out right only if the reader steps over the first
    // by the correct number of bytes. The one action and skin given to Create are repeated in each
    // entry.
    const std::vector<Vector2> points{{1.0f, 2.0f}, {3.0f, 4.0f}};
    const auto actions = std::get<ActionsRequest>(Read(
        Net::RequestBatchedActionPacket::Create(Net::RequestBatchedActionPacket::BlobActionEnum::Feed, points, 9)));
    ASSERT_EQ(actions.Entries.size(), 2u);
    EXPECT_EQ(actions.Entries[1].Point, Vector2(3.0f, 4.0f));
    EXPECT_EQ(actions.Entries[1].Action, CellAction::Feed);
    EXPECT_EQ(actions.Entries[1].MassSkin, 9);

    // The purchase of a skin carries both its group and its item. The video offer below is named
    // by its group alone, so only the group is compared there.
    const auto skin = std::get<BuyRequest>(Read(Net::RequestBuy(Net::PlayerSkinEnum::Saw)));
    EXPECT_EQ(skin.Group, static_cast<std::uint8_t>(Net::ShopItemGroupEnum::Skin));
    EXPECT_EQ(skin.ItemId, static_cast<std::int32_t>(Net::PlayerSkinEnum::Saw));
    const auto video = std::get<BuyRequest>(Read(Net::RequestBuy(Net::ShopItemGroupEnum::CoinsVideo)));
    EXPECT_EQ(video.Group, static_cast<std::uint8_t>(Net::ShopItemGroupEnum::CoinsVideo));

    const auto sync = std::get<SyncInAppRequest>(Read(Net::RequestSyncInApp(Net::GooglePurchase{"{}", "sig", "", ""})));
    EXPECT_EQ(sync.Purchase, "{}");
    EXPECT_EQ(sync.Signature, "sig");

    // A friend request has no request type of its own here. It comes back as OtherRequest, which
    // keeps just the numbers that tell which message it was.
    const auto other = std::get<OtherRequest>(Read(Net::RequestAddFriend(5, "tag", false)));
    EXPECT_EQ(other.Module, 0x04);
    EXPECT_EQ(other.Message, 0x01);
}

TEST(ClientRequests, ABodyCutShortIsDroppedWithAWarning) {
    // Both warnings are announced before the reads that cause them: "dropped" for the body with a
    // byte missing, "has no id" for the body of one byte.
    Testing::ExpectLog("dropped");
    Testing::ExpectLog("has no id");
    const auto frame = Net::EncodePacket(Net::RequestMovePacket({1.0f, 2.0f}, 1.0f));
    ASSERT_TRUE(frame);
    // The whole body is size - 2 bytes long, so size - 3 leaves off its last byte.
    EXPECT_FALSE(ReadClientRequest(std::span(*frame).subspan(2, frame->size() - 3)));
    // A single byte cannot hold both the module and the message number.
    EXPECT_FALSE(ReadClientRequest(std::span(*frame).subspan(2, 1)));
}

TEST(FrameCutter, CutsFramesHoweverTheStreamIsSliced) {
    const auto ping = *Net::EncodePacket(Net::OutPing());
    const auto move = *Net::EncodePacket(Net::RequestMovePacket({1.0f, 2.0f}, 1.0f));
    std::vector<std::uint8_t> stream = ping;
    stream.insert(stream.end(), move.begin(), move.end());
    // One byte at a time splits even the length bytes between two appends, three bytes cut the
    // stream at odd places, and the full size brings both frames in a single append.
    for (std::size_t slice : {std::size_t{1}, std::size_t{3}, stream.size()}) {
        // A new cutter for each slice size, so no bytes are left over from the round before.
        FrameCutter cutter;
        std::vector<std::vector<std::uint8_t>> bodies;
        for (std::size_t at = 0; at < stream.size(); at += slice) {
            // The last slice may be shorter than the others, so its length is limited to what
            // remains of the stream.
            cutter.Append(std::span(stream).subspan(at, std::min(slice, stream.size() - at)));
            while (auto body = cutter.Next()) bodies.push_back(*body);
        }
        ASSERT_EQ(bodies.size(), 2u) << slice;
        // The cutter hands out bodies without the two length bytes, which is the form
        // ReadClientRequest takes.
        EXPECT_EQ(bodies[0], std::vector<std::uint8_t>(ping.begin() + 2, ping.end()));
        EXPECT_EQ(bodies[1], std::vector<std::uint8_t>(move.begin() + 2, move.end()));
    }
}

TEST(FrameCutter, SkipsALengthThatCannotBeAFrameAndGoesOn) {
    Testing::ExpectLog("skipped");
    const auto ping = *Net::EncodePacket(Net::OutPing());
    // A length counts its own two bytes, so 0 cannot be a frame and is skipped with a warning,
    // while 2 is a valid frame with an empty body.
    std::vector<std::uint8_t> stream{0x00, 0x00, 0x02, 0x00};  // a length of 0, then an empty frame
    stream.insert(stream.end(), ping.begin(), ping.end());
    FrameCutter cutter;
    cutter.Append(stream);
    // An empty body is still a value and differs from the empty optional, which means that no
    // complete frame is waiting.
    EXPECT_EQ(cutter.Next(), std::vector<std::uint8_t>{});
    // The ping comes out whole, so skipping the bad length took away just its own two bytes.
    EXPECT_EQ(cutter.Next(), std::vector<std::uint8_t>(ping.begin() + 2, ping.end()));
    EXPECT_FALSE(cutter.Next());
}

}  // namespace
}  // namespace Mitosa::DevServer
