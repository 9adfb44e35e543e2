// The frames the server sends, written field by field in the order the client reads them.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa::DevServer {

using Frame = std::vector<std::uint8_t>;

/// The board object kinds, numbered as on the wire.
enum class ObjectKind : std::uint8_t { Food = 0, Blob = 1, Virus = 2, Mass = 3 };

/// One object as a spawn frame carries it. Owner, colour and skin travel only for cells and ejected mass, the
/// material only for cells.
struct SpawnEntry {
    ObjectKind Kind = ObjectKind::Food;
    std::int32_t ObjectId = 0;
    std::int32_t OwnerId = -1;
    Color32 Color;
    std::uint8_t SkinId = 0;
    std::uint8_t MaterialId = 0;
    /// Whole units; the field is an i16, so larger masses are capped.
    std::int32_t Mass = 0;
    Vector2 Position{0.0f, 0.0f};
    Vector2 Inertia{0.0f, 0.0f};
};

struct MoveEntry {
    std::int32_t Id = 0;
    Vector2 Position{0.0f, 0.0f};
    Vector2 Velocity{0.0f, 0.0f};
};

struct MassEntry {
    std::int32_t Id = 0;
    std::int32_t Mass = 0;
};

/// A player as the room announces it.
struct PlayerCard {
    std::int32_t Id = 0;
    std::string Name;
    std::int32_t Skin = 0;
    std::int32_t Material = 0;
    Color32 Color;
    std::int16_t Level = 0;
    std::uint8_t Team = 0;
    std::int32_t ClanId = 0;
    std::string ClanTag;
};

/// The profile of the logged-in player.
struct ProfileCard {
    std::int32_t Coins = 0;
    std::int32_t Level = 0;
    std::int64_t Experience = 0;
    std::string LastName;
    std::int32_t SelectedSkin = 0;
    std::uint8_t VideosLeft = 0;
    std::map<std::int16_t, std::int16_t> Smiles;
    bool SkinsUnlocked = false;
    std::map<std::int16_t, std::int32_t> Skins;
    /// Extra mass, union, show mass.
    std::array<std::int32_t, 3> Boosts{};
    /// 0 for no clan.
    std::int32_t ClanId = 0;
    std::int32_t ClanPermissions = 0;
};

/// At most this many entries go in one spawn, move, mass or removal frame, so that every frame stays far below the
/// longest a frame can be and its count fits an i16.
inline constexpr std::size_t kMaxEntriesPerFrame = 1500;

namespace ServerPackets {

Frame Key(std::int32_t randomInt);
Frame AuthLogin(std::int32_t result, std::int32_t playerId);
Frame MyPlayerInfo(const ProfileCard& profile);
Frame Pong();
Frame RoomJoined(std::int32_t roomId, std::int32_t roomType, std::int32_t size);
Frame PlayerConnected(const PlayerCard& player);
Frame PlayerDisconnected(std::int32_t playerId);
Frame RoomJoinEnd();
Frame SendMessage(std::string_view text);
Frame CoinsGained(std::int32_t balance, std::int32_t coinsGained, std::int32_t blobId);
Frame ShopInfo(std::string_view catalogueJson);
Frame SyncInAppResult(std::string_view sku, std::string_view orderId, std::int32_t result);

/// Each list becomes as many frames as it needs; an empty list gives none.
std::vector<Frame> SpawnObjects(std::span<const SpawnEntry> entries);
std::vector<Frame> MoveObjects(std::span<const MoveEntry> entries);
std::vector<Frame> ChangeMass(std::span<const MassEntry> entries);
std::vector<Frame> RemoveObjects(std::span<const std::int32_t> ids);

}  // namespace ServerPackets

}  // namespace Mitosa::DevServer
