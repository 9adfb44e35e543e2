/*
 * Turns the bodies of friend, clan and rating requests into typed values and builds the frames
 * that answer them. On the way in, ReadSocialRequest checks the length and takes the id off the
 * front, and Read picks the fields by that id. On the way out, the SocialPackets functions hand
 * EncodeFrame two id bytes and, where there is content, a lambda that writes the fields. No state
 * is kept between calls: the contract is the order and width of the fields, which both ends must
 * share.
 */
#include "devserver/social_packets.h"

#include <algorithm>

#include "devserver/frame_writer.h"
#include "engine/base/log.h"
#include "protocol/codec/packet_reader.h"

namespace Mitosa::DevServer {
namespace {

using Net::NetOutputStream;
using Net::PacketReader;

// Both the shortest body that can be told apart and the offset at which the fields start.
constexpr std::size_t kIdBytes = 2;
/// A rating frame counts its entries in a byte.
constexpr std::size_t kMaxRatingEntries = 255;

// Shared by friend entries and clan member entries, so a change here moves the fields after it in
// both frames.
void WriteLocation(NetOutputStream& stream, const SocialLocation& location) {
    stream.WriteASCII(location.Cluster);
    stream.WriteH(location.ServerId);
    stream.WriteC(location.RoomType);
    stream.WriteH(location.RoomId);
}

// Each read moves the reader on, so the statements must keep the order of the fields on the wire.
// A read past the end leaves by exception and is caught in ReadSocialRequest.
std::optional<SocialRequest> Read(std::uint16_t id, PacketReader& reader) {
    switch (id) {
        case 0x0401: {
            AddFriendRequest request;
            request.FriendId = reader.ReadD();
            request.Tag = reader.ReadUTF8();
            // Read and dropped, as AddFriendRequest has no field for it; a body that ends before
            // it still counts as cut short.
            reader.ReadFlag();
            return request;
        }
        case 0x0403: {
            AnswerFriendRequest request;
            request.RequestId = reader.ReadD();
            request.Answer = reader.ReadD();
            request.RequesterId = reader.ReadD();
            return request;
        }
        case 0x0405: {
            EditFriendRequest request;
            request.FriendId = reader.ReadD();
            request.Tag = reader.ReadUTF8();
            return request;
        }
        case 0x0406:
            return RemoveFriendRequest{reader.ReadD()};
        case 0x0407:
            return FriendListRequest{};
        case 0x0501:
            return ClanInfoRequest{reader.ReadD()};
        case 0x0503:
            return RemoveClanMemberRequest{reader.ReadD()};
        case 0x0505:
            return DisbandClanRequest{};
        case 0x0506:
            return CancelDisbandRequest{};
        case 0x0507: {
            CreateClanRequest request;
            request.Name = reader.ReadUTF8();
            request.Tag = reader.ReadUTF8();
            request.Description = reader.ReadUTF8();
            return request;
        }
        case 0x0509:
            return ClanInviteRequest{reader.ReadD()};
        case 0x050A: {
            ClanInviteAnswerRequest request;
            request.ClanId = reader.ReadD();
            request.Accepted = reader.ReadFlag();
            return request;
        }
        case 0x050B:
            return LeaveClanRequest{};
        case 0x050C: {
            EditClanRequest request;
            request.Field = reader.ReadC();
            request.Description = reader.ReadUTF8();
            return request;
        }
        case 0x0601: {
            ClanRatingsRequest request;
            request.OwnClanId = reader.ReadD();
            request.Kind = reader.ReadC();
            return request;
        }
        // An unlisted id gives nothing and logs nothing, since the frame may belong to another
        // part of the server.
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<SocialRequest> ReadSocialRequest(std::span<const std::uint8_t> body) {
    // Must come before the indexing below, which a span does not check; a body of 0 or 1 bytes
    // ends here without a log line.
    if (body.size() < kIdBytes) return std::nullopt;
    // High byte first: 05 0A becomes 0x0500 | 0x0A = 0x050A, the answer to a clan invitation.
    const std::uint16_t id = static_cast<std::uint16_t>(body[0] << 8 | body[1]);
    try {
        PacketReader reader(body, kIdBytes);
        return Read(id, reader);
    } catch (const Net::PacketReadError& error) {
        Log::Warning("Request {:02X} {:02X} dropped: {}", body[0], body[1], error.what());
        return std::nullopt;
    }
}

namespace SocialPackets {

// The level takes 32 bits here but 16 in the friend list, so the two cannot share a writer.
Frame FriendRequest(std::int32_t requestId, std::string_view name, std::int32_t level) {
    return EncodeFrame(0x04, 0x02, [&](NetOutputStream& stream) {
        stream.WriteD(requestId);
        stream.WriteUTF8(name);
        stream.WriteD(level);
    });
}

Frame FriendList(std::span<const FriendEntry> friends) {
    return EncodeFrame(0x04, 0x04, [&](NetOutputStream& stream) {
        // The count is 32 bits wide, so this list is not cut as the member and rating lists are.
        stream.WriteD(static_cast<std::int32_t>(friends.size()));
        for (const FriendEntry& entry : friends) {
            stream.WriteD(entry.Id);
            stream.WriteUTF8(entry.Tag);
            stream.WriteUTF8(entry.Name);
            stream.WriteH(entry.Level);
            stream.WriteBool(entry.Online);
            stream.WriteD(entry.SecondsSinceOnline);
            WriteLocation(stream, entry.Location);
        }
    });
}

// The true after the id announces that a card follows. ClanNotFound uses the same two id bytes and
// stops after a false, so the flag must stay second in both.
Frame ClanInfo(const ClanCard& clan) {
    return EncodeFrame(0x05, 0x02, [&](NetOutputStream& stream) {
        stream.WriteD(clan.Id);
        stream.WriteBool(true);
        stream.WriteD(clan.LeaderId);
        stream.WriteUTF8(clan.Tag);
        stream.WriteUTF8(clan.Name);
        stream.WriteUTF8(clan.Description);
        stream.WriteC(1);  // the clan's level
        stream.WriteD(clan.Place);
        // These zeros hold their places: without them the reader would take the bytes of Power for
        // the missing numbers.
        for (int i = 0; i < 3; ++i) stream.WriteD(0);  // places in the other ratings
        stream.WriteQ(clan.Power);
        stream.WriteQ(clan.Weekly);
        stream.WriteQ(clan.Monthly);
        stream.WriteQ(0);  // a rating the client does not show
        stream.WriteQ(clan.CreatedAt);
        stream.WriteQ(clan.DisbandAt);
        stream.WriteC(clan.MemberLimit);
        // Count and loop must use the same capped number. With 300 members a bare cast would
        // announce 300 - 256 = 44 while 300 entries followed; capped, it announces 255 and writes
        // 255.
        const std::size_t count = std::min<std::size_t>(clan.Members.size(), 255);
        stream.WriteC(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            const ClanMemberEntry& member = clan.Members[i];
            stream.WriteD(member.Id);
            stream.WriteUTF8(member.ClanTag);
            stream.WriteUTF8(std::string_view());  // a name the client does not show
            stream.WriteUTF8(member.Name);
            stream.WriteH(member.Level);
            stream.WriteBool(member.Online);
            stream.WriteD(member.SecondsSinceOnline);
            WriteLocation(stream, member.Location);
            stream.WriteD(member.Permissions);
            stream.WriteQ(member.Experience);
            stream.WriteD(0);  // the member's share of the score
        }
    });
}

Frame ClanNotFound(std::int32_t clanId) {
    return EncodeFrame(0x05, 0x02, [&](NetOutputStream& stream) {
        stream.WriteD(clanId);
        stream.WriteBool(false);
    });
}

// The two id bytes say it all, so there is no lambda.
Frame DismissedFromClan() {
    return EncodeFrame(0x05, 0x04);
}

// All three fields are written whatever `error` is, so a failure has the same layout as a success.
Frame ClanCreateResult(std::uint8_t error, std::int32_t clanId, std::int32_t permissions) {
    return EncodeFrame(0x05, 0x08, [&](NetOutputStream& stream) {
        stream.WriteC(error);
        stream.WriteD(clanId);
        stream.WriteD(permissions);
    });
}

// Nothing is sorted here, and entries past the first 255 are dropped, so the caller must pass them
// already in rank order.
Frame ClanRatings(std::uint8_t kind, std::span<const RatingEntry> entries) {
    return EncodeFrame(0x06, 0x02, [&](NetOutputStream& stream) {
        const std::size_t count = std::min(entries.size(), kMaxRatingEntries);
        stream.WriteC(kind);
        stream.WriteC(static_cast<std::uint8_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            stream.WriteD(entries[i].ClanId);
            stream.WriteUTF8(entries[i].Tag);
            stream.WriteUTF8(entries[i].Name);
            stream.WriteD(entries[i].Members);
            stream.WriteQ(entries[i].Score);
        }
    });
}

}  // namespace SocialPackets

}  // namespace Mitosa::DevServer
