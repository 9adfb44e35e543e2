/*
 * Moves clan, friend and social account packets into the injected models. Lasting state is written
 * to model fields, while single events, such as a refused clan creation, another clan's details or
 * the result of a link request, are passed on through `Execute`. The clan id held by the clan
 * model decides which way a clan info packet goes, so gaining or dropping a clan changes how the
 * next one is treated.
 */
#include "net/processors/social_processors.h"

#include <array>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/base/log.h"

namespace Mitosa::Net {

void ClanCreateProcessor::Process(const ClanCreateResultPacket& packet) {
    if (packet.Error != ClanCreateResultPacket::ErrorEnum::OK) {
        _clanModel->ClanCreateError.Execute(packet.Error);
        return;
    }
    _clanModel->SetClan(packet.ClanId, packet.ClanPerms);
}

void ClanInfoProcessor::Process(const ClanInfoPacket& packet) {
    if (packet.ClanId == _clanModel->ClanId.Value()) {
        if (packet.Found) {
            RefreshOwnClan(packet);
        } else {
            _clanModel->DropClan();
        }
        return;
    }
    // For another clan, a packet without a result ends here and `ClanDetails` is not raised.
    if (!packet.Found) return;
    Model::ClanModel::ClanDetailedInfo details;
    details.Tag = packet.ShortName;
    details.Name = packet.LongName;
    details.PowerPlace = packet.Place;
    details.MaxMembers = packet.MembersLimit;
    details.Power = packet.Power;
    // The flag marks the own player's entry, as `RefreshOwnClan` shows; in another clan it is
    // false for each member.
    for (const ClanInfoPacket::MemberEntry& member : packet.Members) details.Members.emplace_back(member, false);
    _clanModel->ClanDetails.Execute(std::move(details));
}

// Brings the member map in line with the packet without clearing it. With members 1, 2 and 3 held
// and 2, 3 and 4 listed, 1 is removed, 2 and 3 are set again and 4 is added, so those who stay
// never leave the map in between.
void ClanInfoProcessor::RefreshOwnClan(const ClanInfoPacket& packet) {
    Model::ClanModel& clan = *_clanModel;
    clan.ClanId.SetValue(packet.ClanId);
    clan.ShortName.SetValue(packet.ShortName);
    clan.LongName.SetValue(packet.LongName);
    clan.Description.SetValue(packet.Description);
    clan.LeaderId.SetValue(packet.LeaderId);
    clan.PowerPlace.SetValue(packet.Place);
    clan.Score.SetValue(packet.Power);
    clan.MaxMembers.SetValue(packet.MembersLimit);
    clan.DisbandTime.SetValue(packet.DisbandTime);

    std::unordered_set<std::int32_t> listed;
    for (const ClanInfoPacket::MemberEntry& member : packet.Members) listed.insert(member.PlayerId);
    // The held ids are copied first, so that nothing is removed from `Members` while it is being
    // iterated.
    std::vector<std::int32_t> held;
    for (const auto& [id, member] : clan.Members) held.push_back(id);
    for (const std::int32_t id : held) {
        if (!listed.contains(id)) clan.Members.Remove(id);
    }
    const std::int32_t me = AccountInfo->PlayerId.Value();
    for (const ClanInfoPacket::MemberEntry& member : packet.Members) {
        clan.Members.Set(member.PlayerId, Model::ClanModel::MemberEntry(member, member.PlayerId == me));
    }
}

void ClanRatingsProcessor::Process(const ClanRatingsPacket& packet) {
    // Surplus rows go from the end, then rows are replaced by index and missing ones added. With 5
    // rows held and 3 received, indexes 4 and 3 are removed and 0 to 2 replaced; with 2 held and 3
    // received, one is added. An empty packet empties the list.
    auto& ratings = _clanModel->Ratings;
    while (ratings.Count() > packet.Ratings.size()) ratings.RemoveAt(ratings.Count() - 1);
    for (std::size_t i = 0; i < packet.Ratings.size(); ++i) {
        const ClanRatingsPacket::Entry& entry = packet.Ratings[i];
        // The place comes from the position in the packet, not from a field: index 0 becomes place
        // 1. The packet's order is therefore the ranking shown.
        Model::ClanModel::RatingEntry row{entry.ID,           static_cast<std::int32_t>(i + 1),
                                          entry.LongName,     entry.ShortName,
                                          entry.MembersCount, entry.Score};
        if (i < ratings.Count()) {
            ratings.Set(i, std::move(row));
        } else {
            ratings.Add(std::move(row));
        }
    }
}

void DismissedFromClanProcessor::Process(const DismissedFromClanPacket& /*packet*/) {
    _clanModel->DropClan();
}

void FriendListProcessor::Process(const FriendListPacket& packet) {
    _friends->Update(packet);
}

void GameAccountInfoProcessor::Process(const GameAccountInfoPacket& packet) {
    // The strings are references into the packet, so these entries must not be kept beyond this
    // call.
    struct Link {
        SocialTypeEnum Network;
        const std::string& UserId;
        const std::string& Name;
    };
    const std::array<Link, 5> links{{
        {SocialTypeEnum::GooglePlay, packet.googleUserId, packet.googleUserName},
        {SocialTypeEnum::GameCenter, packet.appleUserId, packet.appleUserDisplayName},
        {SocialTypeEnum::VK, packet.vkUserId, packet.vkUserFullName},
        {SocialTypeEnum::FB, packet.fbUserId, packet.fbUserFullName},
        {SocialTypeEnum::Twitter, packet.twUserId, packet.twUserName},
    }};
    for (const Link& link : links) {
        if (!_social->IsSocialEnabled(link.Network)) continue;
        // A network counts as linked when its user id is not empty; the name has no say in it. An
        // empty id therefore also resets a link that was set before.
        _socialModel->SetData(link.Network, !link.UserId.empty(), link.Name, link.UserId);
    }
}

void LinkAccountResultProcessor::Process(const LinkAccountResultPacket& packet) {
    // The command hands on a copy: its subscribers may keep it after the packet is gone.
    _social->LinkResult.Execute(packet);
}

}  // namespace Mitosa::Net
