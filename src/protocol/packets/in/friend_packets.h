// Incoming packets of friends and linked social accounts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/enum.h"
#include "protocol/codec/packet.h"
#include "protocol/packets/in/player_location.h"

namespace Mitosa::Net {

/// Someone asks to be the player's friend.
class FriendRequestPacket final : public PacketOf<0x04, 0x02> {
public:
    std::int32_t RequestId = 0;
    std::string Name;
    std::int32_t Level = 0;

    void ReadImpl(PacketReader& reader) override;
};

/// One friend of the list.
struct FriendPacket : PlayerLocation {
    std::int32_t FriendId = 0;
    /// The clan tag.
    std::string Tag;
    std::string LastName;
    std::int16_t Level = 0;
    bool Online = false;
    /// Seconds since last seen online.
    std::int32_t LastSeenOnline = 0;
};

/// The player's friends.
class FriendListPacket final : public PacketOf<0x04, 0x04> {
public:
    std::vector<FriendPacket> list;

    /// An i32 count; 0 or less is no entries.
    void ReadImpl(PacketReader& reader) override;
};

/// The answer to a link-account request.
class LinkAccountResultPacket final : public PacketOf<0x04, 0x09> {
public:
    enum class ResultType : std::int32_t {
        RESULT_LINKED = 0,
        DRY_RESULT_EXISTS = 1,
        DRY_RESULT_SWAP = 2,
        DRY_RESULT_NOT_EXISTS = 3,
        RESULT_UNKNOWN_ERROR = 10,
    };
    REFLECT_NESTED_ENUM(ResultType, RESULT_LINKED, DRY_RESULT_EXISTS, DRY_RESULT_SWAP, DRY_RESULT_NOT_EXISTS,
                        RESULT_UNKNOWN_ERROR)

    ResultType Result = ResultType::RESULT_LINKED;
    /// The level of the account found on the server.
    std::int32_t Level = 0;
    /// The credential of another game account to switch to; empty when the account stays. Never log it.
    std::string NewAccountAccessKey;

    bool AccountChanged() const { return !NewAccountAccessKey.empty(); }
    /// "LinkAccountResultPacket(RESULT_LINKED, 5)": the result and the level, never the key.
    std::string ToString() const override;
    void ReadImpl(PacketReader& reader) override;
};

/// The social accounts linked to the game account.
class GameAccountInfoPacket final : public PacketOf<0x04, 0x0A> {
public:
    std::string vkUserId, vkUserFullName;
    std::string fbUserId, fbUserFullName;
    std::string googleUserId, googleUserName;
    std::string appleUserId, appleUserDisplayName;
    std::string twUserId, twUserName;

    bool IsVk() const { return !vkUserId.empty(); }
    bool IsFb() const { return !fbUserId.empty(); }
    bool IsGoogle() const { return !googleUserId.empty(); }
    bool IsApple() const { return !appleUserId.empty(); }
    bool IsTwitter() const { return !twUserId.empty(); }

    /// An unknown account type is logged and ends the reading; the accounts before it are kept and the packet is
    /// delivered.
    void ReadImpl(PacketReader& reader) override;
};

}  // namespace Mitosa::Net
