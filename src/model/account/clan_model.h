// The player's clan: its details, members and the clan ratings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "foundation/rx/composite_disposable.h"
#include "foundation/rx/reactive_collection.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_dictionary.h"
#include "foundation/rx/reactive_property.h"
#include "foundation/rx/read_only_reactive_property.h"
#include "protocol/ids/room_id.h"
#include "protocol/packets/in/clan_packets.h"

namespace Mitosa::Model {

class ClanModel {
public:
    struct MemberEntry {
        std::int32_t ID = 0;
        bool IsLeader = false;
        bool IsMe = false;
        std::int32_t Level = 0;
        std::int64_t Exp = 0;
        bool Online = false;
        /// Local time; not clamped, so a negative time since last seen lies in the future.
        DateTime LastOnline = DateTime::MinValue;
        std::string Nick;
        std::string Tag;
        Net::RoomId Room = Net::RoomId::Empty;
        std::int32_t ClanPerms = 0;

        MemberEntry() = default;
        MemberEntry(const Net::ClanInfoPacket::MemberEntry& member, bool isMe);
    };

    /// Another clan's details.
    struct ClanDetailedInfo {
        std::string Tag;
        std::string Name;
        std::int32_t PowerPlace = 0;
        std::int32_t MaxMembers = 0;
        std::int64_t Power = 0;
        std::vector<MemberEntry> Members;
    };

    struct RatingEntry {
        std::int32_t ID = 0;
        std::int32_t Place = 0;
        std::string Name;
        std::string Tag;
        std::int32_t Members = 0;
        std::int64_t Score = 0;

        bool operator==(const RatingEntry&) const = default;
    };

    ClanModel();
    ClanModel(const ClanModel&) = delete;
    ClanModel& operator=(const ClanModel&) = delete;

    Rx::ReactiveCommand<Net::ClanCreateResultPacket::ErrorEnum> ClanCreateError;
    Rx::ReactiveCommand<ClanDetailedInfo> ClanDetails;
    /// 0 for no clan.
    Rx::ReactiveProperty<std::int32_t> ClanId{0};
    /// The player's permissions in the clan, as the server sends them.
    Rx::ReactiveProperty<std::int32_t> ClanPerms{0};
    Rx::ReactiveProperty<std::string> ShortName;
    Rx::ReactiveProperty<std::string> LongName;
    Rx::ReactiveProperty<std::string> Description;
    Rx::ReactiveProperty<std::int32_t> PowerPlace{0};
    Rx::ReactiveProperty<std::int32_t> LeaderId{0};
    Rx::ReactiveProperty<std::int64_t> Score{0};
    Rx::ReactiveProperty<std::int32_t> MaxMembers{0};
    Rx::ReactiveProperty<DateTime> DisbandTime{DateTime::MinValue};
    Rx::ReactiveDictionary<std::int32_t, MemberEntry> Members;
    Rx::ReactiveCollection<RatingEntry> Ratings;

    const Rx::IReadOnlyReactiveProperty<bool>& HasClan() const { return _hasClan; }

    void SetClan(std::int32_t clanId, std::int32_t clanPerms);
    void DropClan();
    void MemberDismissed(std::int32_t id) { Members.Remove(id); }
    /// The player leads a clan that has room for one more member.
    bool CanInvite(std::int32_t playerId) const;

private:
    Rx::ReadOnlyReactiveProperty<bool> _hasClan;
};

}  // namespace Mitosa::Model
