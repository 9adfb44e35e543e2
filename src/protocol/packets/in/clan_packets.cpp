/*
 * Fills the clan packets by reading the body strictly in wire order, so the order of the
 * statements is the format. Values the client has no field for are still read and dropped, which
 * keeps the later fields aligned. Lists grow by one entry per pass, up to a one-byte count.
 */
#include "protocol/packets/in/clan_packets.h"

namespace Mitosa::Net {
namespace {

constexpr int kSkippedRatingFields = 3;

}  // namespace

void ClanInfoPacket::ReadImpl(PacketReader& reader) {
    ClanId = reader.ReadD();
    Found = reader.ReadFlag();
    if (!Found) return;
    LeaderId = reader.ReadD();
    ShortName = reader.ReadUTF8();
    LongName = reader.ReadUTF8();
    Description = reader.ReadUTF8();
    Level = reader.ReadC();
    Place = reader.ReadD();
    // Without these reads Power would start three 32-bit values too early.
    for (int i = 0; i < kSkippedRatingFields; ++i) reader.ReadD();
    Power = reader.ReadQ();
    WeeklyRating = reader.ReadQ();
    MonthlyRating = reader.ReadQ();
    // A 64-bit value between the monthly rating and the creation time, dropped.
    reader.ReadQ();
    CreationTime = reader.ReadQ();
    DisbandTime = reader.ReadDateTime();
    MembersLimit = reader.ReadC();
    const std::uint8_t count = reader.ReadC();
    for (std::uint8_t i = 0; i < count; ++i) {
        MemberEntry& member = Members.emplace_back();
        member.PlayerId = reader.ReadD();
        member.Tag = reader.ReadUTF8();
        // A text between the tag and the nickname, dropped.
        reader.ReadUTF8();
        member.Nick = reader.ReadUTF8();
        member.Level = reader.ReadH();
        member.Online = reader.ReadFlag();
        member.LastSeenOnline = reader.ReadD();
        member.PlayerLocation::Read(reader);
        member.ClanPerms = reader.ReadD();
        member.Exp = reader.ReadQ();
        reader.ReadD();
        // Not sent per member: it is derived from LeaderId, which was read before the list.
        member.IsLeader = member.PlayerId == LeaderId;
    }
}

void ClanCreateResultPacket::ReadImpl(PacketReader& reader) {
    // The cast checks nothing, so a number without an enumerator is kept as it came.
    Error = static_cast<ErrorEnum>(reader.ReadC());
    ClanId = reader.ReadD();
    ClanPerms = reader.ReadD();
}

void ClanRatingsPacket::ReadImpl(PacketReader& reader) {
    Type = static_cast<ClanRatingsTypeEnum>(reader.ReadC());
    Count = reader.ReadC();
    for (std::uint8_t i = 0; i < Count; ++i) {
        Entry& entry = Ratings.emplace_back();
        entry.ID = reader.ReadD();
        entry.ShortName = reader.ReadUTF8();
        entry.LongName = reader.ReadUTF8();
        entry.MembersCount = reader.ReadD();
        entry.Score = reader.ReadQ();
    }
}

}  // namespace Mitosa::Net
