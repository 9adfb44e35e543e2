// Incoming packets of clans and clan ratings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/enum.h"
#include "protocol/codec/packet.h"
#include "protocol/packets/in/player_location.h"

namespace Mitosa::Net {

/// The kinds of clan rating.
enum class ClanRatingsTypeEnum : std::uint8_t { POWER = 0, WEEKLY = 1, MONTHLY = 2 };
REFLECT_ENUM(ClanRatingsTypeEnum, POWER, WEEKLY, MONTHLY)

/// A clan's details: the player's own clan or another one.
class ClanInfoPacket final : public PacketOf<0x05, 0x02> {
public:
    struct MemberEntry : PlayerLocation {
        std::int32_t PlayerId = 0;
        std::string Tag;
        std::string Nick;
        std::int16_t Level = 0;
        bool Online = false;
        /// Seconds since last seen online.
        std::int32_t LastSeenOnline = 0;
        std::int32_t ClanPerms = 0;
        std::int64_t Exp = 0;
        bool IsLeader = false;
    };

    std::int32_t ClanId = 0;
    /// When false nothing else was sent.
    bool Found = false;
    std::int32_t LeaderId = 0;
    /// The clan tag.
    std::string ShortName;
    std::string LongName;
    std::string Description;
    std::uint8_t Level = 0;
    /// Place in the power rating.
    std::int32_t Place = 0;
    std::int64_t Power = 0;
    std::int64_t WeeklyRating = 0;
    std::int64_t MonthlyRating = 0;
    /// Unix seconds.
    std::int64_t CreationTime = 0;
    /// DateTime::MinValue when no disband is pending.
    DateTime DisbandTime;
    std::uint8_t MembersLimit = 0;
    std::vector<MemberEntry> Members;

    void ReadImpl(PacketReader& reader) override;
};

/// The player was removed from the clan.
class DismissedFromClanPacket final : public PacketOf<0x05, 0x04> {};

/// The answer to a clan creation.
class ClanCreateResultPacket final : public PacketOf<0x05, 0x08> {
public:
    enum class ErrorEnum : std::uint8_t {
        OK = 0,
        ERROR_TAG_BUSY = 1,
        ERROR_WRONG_TAG = 2,
        ERROR_WRONG_NAME = 3,
        ERROR_UNKNOWN = 10,
    };
    REFLECT_NESTED_ENUM(ErrorEnum, OK, ERROR_TAG_BUSY, ERROR_WRONG_TAG, ERROR_WRONG_NAME, ERROR_UNKNOWN)

    ErrorEnum Error = ErrorEnum::OK;
    std::int32_t ClanId = 0;
    std::int32_t ClanPerms = 0;

    void ReadImpl(PacketReader& reader) override;
};

/// One clan rating, best first.
class ClanRatingsPacket final : public PacketOf<0x06, 0x02> {
public:
    struct Entry {
        /// The clan's id.
        std::int32_t ID = 0;
        std::string ShortName;
        std::string LongName;
        std::int32_t MembersCount = 0;
        std::int64_t Score = 0;
    };

    ClanRatingsTypeEnum Type = ClanRatingsTypeEnum::POWER;
    std::uint8_t Count = 0;
    std::vector<Entry> Ratings;

    void ReadImpl(PacketReader& reader) override;
};

}  // namespace Mitosa::Net
