// What the client sends, read back into plain values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "devserver/account_links.h"
#include "engine/base/color.h"
#include "engine/base/math.h"

namespace Mitosa::DevServer {

/// The protocol this server speaks; a client below it is told that it is outdated.
inline constexpr std::int32_t kProtocolVersion = 19;

struct LoginRequest {
    std::int32_t RandomInt = 0;
    std::int32_t Protocol = 0;
    std::string AccountId;
    /// -1 lets the server choose a room of `RoomType`.
    std::int32_t RoomId = -1;
    std::int32_t RoomType = 0;
    std::int32_t BuildNumber = 0;
    std::int32_t Referer = 0;
};

struct PingRequest {};

struct PlayRequest {
    std::string Name;
    std::int32_t Skin = 0;
    std::int32_t Material = 0;
    Color32 Color;
};

struct MoveRequest {
    Vector2 Target{0.0f, 0.0f};
    float Speed = 0.0f;
};

enum class CellAction : std::uint8_t { Split = 0, Feed = 1, Sprint = 2 };

struct ActionsRequest {
    struct Entry {
        Vector2 Point{0.0f, 0.0f};
        CellAction Action = CellAction::Split;
        std::int16_t MassSkin = 0;
    };
    std::vector<Entry> Entries;
};

struct SpectateRequest {};

/// A purchase with coins: the offer group and, for a boost, an emoticon or a skin, the item.
struct BuyRequest {
    std::uint8_t Group = 0;
    std::int32_t ItemId = 0;
};

/// A store purchase to validate: the purchase's JSON and its signature (the other form carries one JSON text).
struct SyncInAppRequest {
    std::int16_t System = 0;
    std::string Purchase;
    std::string Signature;
};

/// A kind this server reads but does not serve.
struct OtherRequest {
    std::uint8_t Module = 0;
    std::uint8_t Message = 0;
};

using ClientRequest = std::variant<LoginRequest, PingRequest, PlayRequest, MoveRequest, ActionsRequest, SpectateRequest,
                                   BuyRequest, SyncInAppRequest, OtherRequest, LinkRequest, UnlinkRequest>;

/// Reads one frame body: its two id bytes and the fields. A body too short for its kind, or a value no field can
/// hold, is logged as a warning and gives nothing; the connection goes on.
std::optional<ClientRequest> ReadClientRequest(std::span<const std::uint8_t> body);

}  // namespace Mitosa::DevServer
