/*
 * Turns clan packet members into model entries and keeps the player's own membership. HasClan is
 * derived from ClanId, so SetClan and DropClan change it just by writing the id.
 */
#include "model/account/clan_model.h"

namespace Mitosa::Model {

ClanModel::MemberEntry::MemberEntry(const Net::ClanInfoPacket::MemberEntry& member, bool isMe)
    : ID(member.PlayerId),
      IsLeader(member.IsLeader),
      IsMe(isMe),
      Level(member.Level),
      Exp(member.Exp),
      Online(member.Online),
      LastOnline(DateTime::Now().AddSeconds(-static_cast<double>(member.LastSeenOnline))),
      Nick(member.Nick),
      Tag(member.Tag),
      Room(member.GetCluster(), member.ServerId, member.RoomId, member.RoomType),
      ClanPerms(member.ClanPerms) {}

// ClanId is declared before _hasClan, so it already exists when the mapping is built.
ClanModel::ClanModel() : _hasClan(ClanId.Map([](std::int32_t id) { return id > 0; })) {}

void ClanModel::SetClan(std::int32_t clanId, std::int32_t clanPerms) {
    ClanId.SetValue(clanId);
    ClanPerms.SetValue(clanPerms);
}

void ClanModel::DropClan() {
    ClanId.SetValue(0);
    ClanPerms.SetValue(0);
    Members.Clear();
}

bool ClanModel::CanInvite(std::int32_t playerId) const {
    // HasClan is tested as well because DropClan leaves LeaderId as it was. The count is made
    // signed to compare properly with MaxMembers: with a maximum of 50, 49 members pass and 50 do
    // not.
    return HasClan().Value() && playerId == LeaderId.Value() &&
           static_cast<std::int64_t>(Members.Count()) < MaxMembers.Value();
}

}  // namespace Mitosa::Model
