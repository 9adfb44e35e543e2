/*
 * Turns plain values and structs into the byte frames sent to clients. Each function names its
 * frame by two numbers and passes `EncodeFrame` a callback that writes the body, so the order of
 * the write calls is the wire format and cannot be changed on this side alone. Single messages
 * give one frame. The lists of objects go through `Chunked`, which cuts them into bounded frames
 * that each carry their own count and can be read alone. No state is kept between calls.
 */
#include "devserver/server_packets.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "devserver/frame_writer.h"

namespace Mitosa::DevServer::ServerPackets {
namespace {

using Net::NetOutputStream;

// Pins the value to -32768..32767 first, because converting a double outside the target's range is
// undefined.
std::int16_t ClampToI16(double value) {
    return static_cast<std::int16_t>(std::clamp(value, double{std::numeric_limits<std::int16_t>::min()},
                                                double{std::numeric_limits<std::int16_t>::max()}));
}

/// A float in steps of 0.02.
void WriteHalf(NetOutputStream& stream, float value) {
    // 12.34 travels as 617. The i16 holds about -655.36 to 655.34, and anything beyond is pinned
    // to the end of that range.
    stream.WriteH(ClampToI16(std::round(double{value} * 50.0)));
}

void WriteHalfVector(NetOutputStream& stream, Vector2 value) {
    WriteHalf(stream, value.x);
    WriteHalf(stream, value.y);
}

// `writeOne` gets a whole chunk and writes the count itself, since a spawn frame puts a flag
// before the count.
template <class Entry, class WriteOne>
std::vector<Frame> Chunked(std::uint8_t message, std::span<const Entry> entries, WriteOne writeOne) {
    std::vector<Frame> frames;
    // 3200 entries give frames of 1500, 1500 and 200. An empty list never enters the loop.
    for (std::size_t start = 0; start < entries.size(); start += kMaxEntriesPerFrame) {
        const auto chunk = entries.subspan(start, std::min(kMaxEntriesPerFrame, entries.size() - start));
        frames.push_back(EncodeFrame(0x02, message, [&](NetOutputStream& stream) { writeOne(stream, chunk); }));
    }
    return frames;
}

}  // namespace

Frame Key(std::int32_t randomInt) {
    return EncodeFrame(0x00, 0x00, [=](NetOutputStream& stream) {
        stream.WriteD(randomInt);
        stream.WriteD(0);
        stream.WriteD(0);
    });
}

Frame AuthLogin(std::int32_t result, std::int32_t playerId) {
    return EncodeFrame(0x00, 0x02, [=](NetOutputStream& stream) {
        stream.WriteD(result);
        stream.WriteD(playerId);
    });
}

// The fields do not follow the order of `ProfileCard`. The third boost comes after the selected
// skin, apart from the first two, so the boosts cannot be folded into one loop.
Frame MyPlayerInfo(const ProfileCard& profile) {
    return EncodeFrame(0x01, 0x03, [&](NetOutputStream& stream) {
        stream.WriteD(profile.Coins);
        // Each count goes before its entries, so that the reader knows where the list ends and the
        // next field begins.
        stream.WriteH(static_cast<std::int16_t>(profile.Smiles.size()));
        for (const auto& [smile, uses] : profile.Smiles) {
            stream.WriteH(smile);
            stream.WriteH(uses);
        }
        stream.WriteC(profile.SkinsUnlocked ? 1 : 0);
        stream.WriteH(static_cast<std::int16_t>(profile.Skins.size()));
        for (const auto& [skin, seconds] : profile.Skins) {
            stream.WriteH(skin);
            // Seconds need the wider field: a week is 604800, far past an i16, while the smiles'
            // uses above are i16 values.
            stream.WriteD(seconds);
        }
        stream.WriteC(profile.VideosLeft);
        stream.WriteD(profile.Boosts[0]);
        stream.WriteD(profile.Boosts[1]);
        stream.WriteD(profile.SelectedSkin);
        stream.WriteD(profile.Boosts[2]);
        stream.WriteD(profile.Level);
        stream.WriteQ(profile.Experience);
        stream.WriteUTF8(profile.LastName);
        stream.WriteD(profile.ClanId);
        stream.WriteD(profile.ClanPermissions);
    });
}

Frame ShopInfo(std::string_view catalogueJson) {
    return EncodeFrame(0x01, 0x07, [=](NetOutputStream& stream) { stream.WriteUTF8(std::string(catalogueJson)); });
}

Frame SyncInAppResult(std::string_view sku, std::string_view orderId, std::int32_t result) {
    return EncodeFrame(0x03, 0x02, [=](NetOutputStream& stream) {
        stream.WriteUTF8(std::string(sku));
        stream.WriteUTF8(std::string(orderId));
        stream.WriteD(result);
    });
}

// The body is empty; the message number says it all.
Frame Pong() {
    return EncodeFrame(0x01, 0x71);
}

// `size` is a whole number here, while `RoomSettings::Size` is a float, so a fraction cannot reach
// the client.
Frame RoomJoined(std::int32_t roomId, std::int32_t roomType, std::int32_t size) {
    return EncodeFrame(0x02, 0x01, [=](NetOutputStream& stream) {
        stream.WriteD(roomId);
        stream.WriteD(roomType);
        stream.WriteD(size);
    });
}

Frame PlayerConnected(const PlayerCard& player) {
    return EncodeFrame(0x02, 0x04, [&](NetOutputStream& stream) {
        stream.WriteD(player.Id);
        stream.WriteUTF8(player.Name);
        stream.WriteD(player.Skin);
        stream.WriteD(player.Material);
        stream.WriteColor(player.Color);
        stream.WriteH(player.Level);
        stream.WriteC(player.Team);
        stream.WriteD(player.ClanId);
        stream.WriteUTF8(player.ClanTag);
    });
}

Frame PlayerDisconnected(std::int32_t playerId) {
    return EncodeFrame(0x02, 0x03, [=](NetOutputStream& stream) { stream.WriteD(playerId); });
}

Frame RoomJoinEnd() {
    return EncodeFrame(0x02, 0x06);
}

Frame SendMessage(std::string_view text) {
    return EncodeFrame(0x02, 0x0E, [=](NetOutputStream& stream) { stream.WriteUTF8(text); });
}

Frame CoinsGained(std::int32_t balance, std::int32_t coinsGained, std::int32_t blobId) {
    return EncodeFrame(0x02, 0x0F, [=](NetOutputStream& stream) {
        stream.WriteD(balance);
        stream.WriteD(coinsGained);
        stream.WriteD(blobId);
    });
}

std::vector<Frame> SpawnObjects(std::span<const SpawnEntry> entries) {
    return Chunked(0x05, entries, [](NetOutputStream& stream, std::span<const SpawnEntry> chunk) {
        // One flag covers the whole frame. If a single entry moves, every entry in the chunk
        // carries its inertia, four bytes more each, and the still ones send zeros. Frames cut
        // from the same list can differ in this.
        const bool inertia =
            std::ranges::any_of(chunk, [](const SpawnEntry& entry) { return entry.Inertia != Vector2(0.0f, 0.0f); });
        stream.WriteC(inertia ? 1 : 0);
        stream.WriteH(static_cast<std::int16_t>(chunk.size()));
        for (const SpawnEntry& entry : chunk) {
            // The kind has to come first, because it decides which fields follow: entries differ
            // in length.
            stream.WriteC(static_cast<std::uint8_t>(entry.Kind));
            const bool owned = entry.Kind == ObjectKind::Blob || entry.Kind == ObjectKind::Mass;
            if (owned) {
                stream.WriteD(entry.OwnerId);
                stream.WriteColor(entry.Color);
                stream.WriteC(entry.SkinId);
                if (entry.Kind == ObjectKind::Blob) stream.WriteC(entry.MaterialId);
            }
            stream.WriteD(entry.ObjectId);
            // A mass of 40000 is sent as 32767 here, while `ChangeMass` has a 32-bit field and
            // sends it whole.
            stream.WriteH(ClampToI16(entry.Mass));
            WriteHalfVector(stream, entry.Position);
            if (inertia) WriteHalfVector(stream, entry.Inertia);
        }
    });
}

std::vector<Frame> MoveObjects(std::span<const MoveEntry> entries) {
    return Chunked(0x09, entries, [](NetOutputStream& stream, std::span<const MoveEntry> chunk) {
        // The cast loses nothing, as a chunk holds at most 1500 entries.
        stream.WriteH(static_cast<std::int16_t>(chunk.size()));
        for (const MoveEntry& entry : chunk) {
            stream.WriteD(entry.Id);
            WriteHalfVector(stream, entry.Position);
            // Velocity has the same steps of 0.02 as position, so a component smaller than 0.01 is
            // sent as zero.
            WriteHalfVector(stream, entry.Velocity);
        }
    });
}

std::vector<Frame> ChangeMass(std::span<const MassEntry> entries) {
    return Chunked(0x0B, entries, [](NetOutputStream& stream, std::span<const MassEntry> chunk) {
        stream.WriteH(static_cast<std::int16_t>(chunk.size()));
        for (const MassEntry& entry : chunk) {
            stream.WriteD(entry.Id);
            stream.WriteD(entry.Mass);
        }
    });
}

std::vector<Frame> RemoveObjects(std::span<const std::int32_t> ids) {
    // The largest body is 2 + 1500 * 4 = 6002 bytes.
    return Chunked(0x0C, ids, [](NetOutputStream& stream, std::span<const std::int32_t> chunk) {
        stream.WriteH(static_cast<std::int16_t>(chunk.size()));
        for (const std::int32_t id : chunk) stream.WriteD(id);
    });
}

}  // namespace Mitosa::DevServer::ServerPackets
