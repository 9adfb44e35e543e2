// The friend, clan and rating frames: what the client asks, read back into plain values, and what the server
// answers, written field by field in the order the client reads them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "devserver/server_packets.h"

namespace Mitosa::DevServer {

/// Where a player plays, as friend and member entries carry it. A room type of 255 is no room.
struct SocialLocation {
    std::string Cluster = "eu";
    std::int16_t ServerId = 1;
    std::uint8_t RoomType = 255;
    std::int16_t RoomId = -1;
};

struct FriendEntry {
    std::int32_t Id = 0;
    /// The tag the list's owner gave this friend.
    std::string Tag;
    std::string Name;
    std::int16_t Level = 0;
    bool Online = false;
    std::int32_t SecondsSinceOnline = 0;
    SocialLocation Location;
};

struct ClanMemberEntry {
    std::int32_t Id = 0;
    std::string ClanTag;
    std::string Name;
    std::int16_t Level = 0;
    bool Online = false;
    std::int32_t SecondsSinceOnline = 0;
    SocialLocation Location;
    std::int32_t Permissions = 0;
    std::int64_t Experience = 0;
};

struct ClanCard {
    std::int32_t Id = 0;
    std::int32_t LeaderId = 0;
    std::string Tag;
    std::string Name;
    std::string Description;
    std::int32_t Place = 0;
    std::int64_t Power = 0;
    std::int64_t Weekly = 0;
    std::int64_t Monthly = 0;
    /// Unix seconds; 0 when no disband is pending.
    std::int64_t CreatedAt = 0;
    std::int64_t DisbandAt = 0;
    std::uint8_t MemberLimit = 0;
    std::vector<ClanMemberEntry> Members;
};

struct RatingEntry {
    std::int32_t ClanId = 0;
    std::string Tag;
    std::string Name;
    std::int32_t Members = 0;
    std::int64_t Score = 0;
};

struct AddFriendRequest {
    std::int32_t FriendId = 0;
    std::string Tag;
};
struct AnswerFriendRequest {
    std::int32_t RequestId = 0;
    /// 0 accepted, 1 declined, 2 busy.
    std::int32_t Answer = 0;
    std::int32_t RequesterId = 0;
};
struct EditFriendRequest {
    std::int32_t FriendId = 0;
    std::string Tag;
};
struct RemoveFriendRequest {
    std::int32_t FriendId = 0;
};
struct FriendListRequest {};
struct ClanInfoRequest {
    std::int32_t ClanId = 0;
};
struct RemoveClanMemberRequest {
    std::int32_t PlayerId = 0;
};
struct DisbandClanRequest {};
struct CancelDisbandRequest {};
struct CreateClanRequest {
    std::string Name;
    std::string Tag;
    std::string Description;
};
struct ClanInviteRequest {
    std::int32_t PlayerId = 0;
};
struct ClanInviteAnswerRequest {
    std::int32_t ClanId = 0;
    bool Accepted = false;
};
struct LeaveClanRequest {};
struct EditClanRequest {
    std::uint8_t Field = 0;
    std::string Description;
};
struct ClanRatingsRequest {
    std::int32_t OwnClanId = 0;
    /// 0 power, 1 weekly, 2 monthly.
    std::uint8_t Kind = 0;
};

using SocialRequest =
    std::variant<AddFriendRequest, AnswerFriendRequest, EditFriendRequest, RemoveFriendRequest, FriendListRequest,
                 ClanInfoRequest, RemoveClanMemberRequest, DisbandClanRequest, CancelDisbandRequest, CreateClanRequest,
                 ClanInviteRequest, ClanInviteAnswerRequest, LeaveClanRequest, EditClanRequest, ClanRatingsRequest>;

/// Reads one frame body of the friend, clan or rating modules. Nothing for a body of another kind; a body cut
/// short is logged as a warning and gives nothing.
std::optional<SocialRequest> ReadSocialRequest(std::span<const std::uint8_t> body);

namespace SocialPackets {

Frame FriendRequest(std::int32_t requestId, std::string_view name, std::int32_t level);
Frame FriendList(std::span<const FriendEntry> friends);
Frame ClanInfo(const ClanCard& clan);
Frame ClanNotFound(std::int32_t clanId);
Frame DismissedFromClan();
/// `error` 0 is success.
Frame ClanCreateResult(std::uint8_t error, std::int32_t clanId, std::int32_t permissions);
Frame ClanRatings(std::uint8_t kind, std::span<const RatingEntry> entries);

}  // namespace SocialPackets

}  // namespace Mitosa::DevServer
