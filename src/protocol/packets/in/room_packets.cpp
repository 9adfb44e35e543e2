/*
 * Reads the packets of a running room: joining, players, objects and their changes, chat and
 * coins. The object lists share one pattern: read a 16-bit count, reserve memory limited by the
 * bytes that are left, then append entry by entry. Spawn and remove reject a negative count, while
 * move and mass change treat it as an empty list.
 */
#include "protocol/packets/in/room_packets.h"

#include <fmt/format.h>

#include <algorithm>

namespace Mitosa::Net {
namespace {

// `what` only names the packet in the error text. Zero is allowed and gives an empty list.
std::int16_t ReadNonNegativeCount(PacketReader& reader, std::string_view what) {
    const std::int16_t count = reader.ReadH();
    if (count < 0) throw PacketReadError(fmt::format("{} has a negative count {}", what, count));
    return count;
}

/// Room for `count` entries of at least `entryBytes` each, as far as the rest of the body can hold them: one
/// allocation for the list, and none larger than what arrived.
template <class List>
void ReserveEntries(List& list, std::int16_t count, const PacketReader& reader, std::size_t entryBytes) {
    // With a count of 1000 and 120 bytes left at 12 per entry, only 10 places are reserved. The
    // test for a positive count comes first because a negative one would turn into a huge size.
    if (count > 0) list.reserve(std::min(static_cast<std::size_t>(count), reader.Remaining() / entryBytes));
}

/// The fewest bytes each entry of these lists takes on the wire.
constexpr std::size_t kMoveEntryBytes = 12;
// A 32-bit blob id and a 32-bit mass.
constexpr std::size_t kMassEntryBytes = 8;
constexpr std::size_t kIdBytes = 4;
// The shortest entry, an object without owner or inertia: type 1, id 4, mass 2, position 4. Longer
// entries only make the reservation more generous than needed. A new field that every entry
// carries should be added here.
constexpr std::size_t kSpawnEntryBytes = 11;

}  // namespace

void RoomJoinedPacket::ReadImpl(PacketReader& reader) {
    roomId = reader.ReadD();
    type = reader.ReadD();
    size = reader.ReadD();
}

void PlayerDisconnectedPacket::ReadImpl(PacketReader& reader) {
    id = reader.ReadD();
}

void PlayerConnectedPacket::ReadImpl(PacketReader& reader) {
    id = reader.ReadD();
    name = reader.ReadUTF8();
    skin = reader.ReadD();
    material = reader.ReadD();
    color = reader.ReadColor();
    level = reader.ReadH();
    team = reader.ReadC();
    clanId = reader.ReadD();
    clanTag = reader.ReadUTF8();
}

// Entries vary in length: the type byte decides whether owner fields follow, and one flag for the
// whole packet decides whether each entry ends with an inertia. A wrong choice for one entry would
// shift all those after it.
void SpawnObjectsPacket::ReadImpl(PacketReader& reader) {
    const bool hasInertia = reader.ReadFlag();
    const std::int16_t count = ReadNonNegativeCount(reader, "SpawnObjectsPacket");
    // Has to follow the count, since the limit is taken from the bytes still unread at this point.
    ReserveEntries(ObjectsList, count, reader, kSpawnEntryBytes);
    for (std::int16_t i = 0; i < count; ++i) {
        SpawnData& data = ObjectsList.emplace_back();
        data.Type = static_cast<BattleObjectTypeEnum>(reader.ReadC());
        // Other types send no owner, colour or skin, so those fields keep their defaults.
        const bool owned = data.Type == BattleObjectTypeEnum::Blob || data.Type == BattleObjectTypeEnum::Mass;
        if (owned) {
            data.OwnerId = reader.ReadD();
            data.Color = reader.ReadColor();
            data.SkinId = reader.ReadC();
            // Mass has an owner and a skin but no material byte; reading one would take the first
            // byte of its object id.
            if (data.Type == BattleObjectTypeEnum::Blob) data.MaterialId = reader.ReadC();
        }
        data.ObjectId = reader.ReadD();
        data.Mass = reader.ReadH();
        data.Position = reader.ReadVec2Half();
        if (hasInertia) data.Inertia = reader.ReadVec2Half();
    }
}

void MoveObjectsPacket::ReadImpl(PacketReader& reader) {
    // A negative count reserves nothing and skips the loop, so it reads as no movement.
    const std::int16_t count = reader.ReadH();
    ReserveEntries(ObjectsList, count, reader, kMoveEntryBytes);
    for (std::int16_t i = 0; i < count; ++i) {
        MovementData& data = ObjectsList.emplace_back();
        data.Id = reader.ReadD();
        data.Position = reader.ReadVec2Half();
        data.Velocity = reader.ReadVec2Half();
    }
}

void ChangeMassPacket::ReadImpl(PacketReader& reader) {
    const std::int16_t count = reader.ReadH();
    ReserveEntries(Masses, count, reader, kMassEntryBytes);
    for (std::int16_t i = 0; i < count; ++i) {
        // The id precedes the mass on the wire, so it is read first, in its own statement.
        const std::int32_t blobId = reader.ReadD();
        Masses.push_back({blobId, reader.ReadD()});
    }
}

void RemoveObjectsPacket::ReadImpl(PacketReader& reader) {
    // A negative count throws before any id is read.
    const std::int16_t count = ReadNonNegativeCount(reader, "RemoveObjectsPacket");
    ReserveEntries(ObjIds, count, reader, kIdBytes);
    for (std::int16_t i = 0; i < count; ++i) ObjIds.push_back(reader.ReadD());
}

void SendMessagePacket::ReadImpl(PacketReader& reader) {
    msg = reader.ReadUTF8();
}

void CoinsGainedPacket::ReadImpl(PacketReader& reader) {
    // The new balance comes before the amount gained; both are 32 bits, so swapping them would go
    // unnoticed by the reader.
    balance = reader.ReadD();
    coinsGained = reader.ReadD();
    blobId = reader.ReadD();
}

}  // namespace Mitosa::Net
