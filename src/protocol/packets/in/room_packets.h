// Incoming packets of the room and the board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "protocol/codec/packet.h"

namespace Mitosa::Net {

/// The kinds of board object. The wire may carry other numbers; they read like Food.
enum class BattleObjectTypeEnum : std::uint8_t { Food = 0, Blob = 1, Virus = 2, Mass = 3 };
REFLECT_ENUM(BattleObjectTypeEnum, Food, Blob, Virus, Mass)

/// The room the player joined.
class RoomJoinedPacket final : public PacketOf<0x02, 0x01> {
public:
    std::int32_t roomId = 0;
    /// `RoomType`, unchecked.
    std::int32_t type = 0;
    /// The board's size.
    std::int32_t size = 0;

    void ReadImpl(PacketReader& reader) override;
};

/// A player left the room.
class PlayerDisconnectedPacket final : public PacketOf<0x02, 0x03> {
public:
    std::int32_t id = 0;

    void ReadImpl(PacketReader& reader) override;
};

/// A player of the room.
class PlayerConnectedPacket final : public PacketOf<0x02, 0x04> {
public:
    std::int32_t id = 0;
    std::string name;
    /// `PlayerSkinEnum`, unchecked.
    std::int32_t skin = 0;
    /// The variant of the skin's picture, unchecked.
    std::int32_t material = 0;
    Color32 color;
    std::int16_t level = 0;
    std::uint8_t team = 0;
    std::int32_t clanId = 0;
    std::string clanTag;

    void ReadImpl(PacketReader& reader) override;
};

/// Board objects that appear.
class SpawnObjectsPacket final : public PacketOf<0x02, 0x05> {
public:
    struct SpawnData {
        std::int32_t ObjectId = 0;
        /// -1 for food and viruses.
        std::int32_t OwnerId = -1;
        BattleObjectTypeEnum Type = BattleObjectTypeEnum::Food;
        /// i16 on the wire; a large mass arrives negative.
        std::int16_t Mass = 0;
        Vector2 Position{0.0f, 0.0f};
        /// Only cells and ejected mass have one; other objects keep all four bytes 0.
        Color32 Color;
        Vector2 Inertia{0.0f, 0.0f};
        /// `PlayerSkinEnum` for a cell, `MassSkinEnum` for ejected mass.
        std::uint8_t SkinId = 0;
        std::uint8_t MaterialId = 0;
    };

    std::vector<SpawnData> ObjectsList;

    /// A negative count fails the read.
    void ReadImpl(PacketReader& reader) override;
};

/// The end of the room's initial data.
class RoomJoinEndPacket final : public PacketOf<0x02, 0x06> {};

/// Where objects are now and where they head.
class MoveObjectsPacket final : public PacketOf<0x02, 0x09> {
public:
    struct MovementData {
        std::int32_t Id = 0;
        Vector2 Position{0.0f, 0.0f};
        Vector2 Velocity{0.0f, 0.0f};
    };

    std::vector<MovementData> ObjectsList;

    /// A count of 0 or less is no entries.
    void ReadImpl(PacketReader& reader) override;
    bool Clear() override {
        ObjectsList.clear();
        return true;
    }
};

/// New masses of cells.
class ChangeMassPacket final : public PacketOf<0x02, 0x0B> {
public:
    struct Data {
        std::int32_t BlobId = 0;
        std::int32_t Mass = 0;
    };

    std::vector<Data> Masses;

    /// A count of 0 or less is no entries.
    void ReadImpl(PacketReader& reader) override;
    bool Clear() override {
        Masses.clear();
        return true;
    }
};

/// Objects that leave the board.
class RemoveObjectsPacket final : public PacketOf<0x02, 0x0C> {
public:
    std::vector<std::int32_t> ObjIds;

    /// A negative count fails the read.
    void ReadImpl(PacketReader& reader) override;
    bool Clear() override {
        ObjIds.clear();
        return true;
    }
};

/// A text announced by the server.
class SendMessagePacket final : public PacketOf<0x02, 0x0E> {
public:
    std::string msg;

    void ReadImpl(PacketReader& reader) override;
};

/// Coins a cell just earned.
class CoinsGainedPacket final : public PacketOf<0x02, 0x0F> {
public:
    std::int32_t balance = 0;
    std::int32_t coinsGained = 0;
    std::int32_t blobId = 0;

    void ReadImpl(PacketReader& reader) override;
};

}  // namespace Mitosa::Net
