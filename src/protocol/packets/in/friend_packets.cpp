/*
 * Reads friend requests, the friend list and the results of account linking, in wire order and
 * straight into the packets' fields. The friend list and the linked accounts are counted lists,
 * but an account entry names its own type, which decides the fields that receive it.
 */
#include "protocol/packets/in/friend_packets.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "protocol/ids/social_type.h"

namespace Mitosa::Net {

void FriendRequestPacket::ReadImpl(PacketReader& reader) {
    RequestId = reader.ReadD();
    Name = reader.ReadUTF8();
    Level = reader.ReadD();
}

void FriendListPacket::ReadImpl(PacketReader& reader) {
    const std::int32_t count = reader.ReadD();
    // Entries are added one by one: the count is the server's word, the body's end is not.
    for (std::int32_t i = 0; i < count; ++i) {
        FriendPacket& entry = list.emplace_back();
        entry.FriendId = reader.ReadD();
        entry.Tag = reader.ReadUTF8();
        entry.LastName = reader.ReadUTF8();
        entry.Level = reader.ReadH();
        entry.Online = reader.ReadFlag();
        entry.LastSeenOnline = reader.ReadD();
        // Fills the entry's inherited location part, which ends a friend's record; the next one
        // starts right after it.
        entry.PlayerLocation::Read(reader);
    }
}

std::string LinkAccountResultPacket::ToString() const {
    return fmt::format("LinkAccountResultPacket({}, {})", EnumName(Result), Level);
}

void LinkAccountResultPacket::ReadImpl(PacketReader& reader) {
    // Sent as 32 bits and not checked, so Result may hold a number that has no enumerator.
    Result = static_cast<ResultType>(reader.ReadD());
    Level = reader.ReadD();
    NewAccountAccessKey = reader.ReadASCII();
}

// Each entry is a type byte, a user id and a name. If a type comes twice, the later entry
// overwrites the earlier one.
void GameAccountInfoPacket::ReadImpl(PacketReader& reader) {
    const std::uint8_t count = reader.ReadC();
    for (std::uint8_t i = 0; i < count; ++i) {
        const auto type = static_cast<SocialTypeEnum>(reader.ReadC());
        // Both are set together by the switch and stay null for a type with no fields here.
        std::string* userId = nullptr;
        std::string* name = nullptr;
        switch (type) {
            case SocialTypeEnum::VK:
                userId = &vkUserId, name = &vkUserFullName;
                break;
            case SocialTypeEnum::FB:
                userId = &fbUserId, name = &fbUserFullName;
                break;
            case SocialTypeEnum::GooglePlay:
                userId = &googleUserId, name = &googleUserName;
                break;
            case SocialTypeEnum::GameCenter:
                userId = &appleUserId, name = &appleUserDisplayName;
                break;
            case SocialTypeEnum::Twitter:
                userId = &twUserId, name = &twUserName;
                break;
            // NONE is a listed type but has nowhere to store an account, so it ends the reading
            // just as an unlisted number does.
            case SocialTypeEnum::NONE:
                break;
        }
        // Leaving here keeps the null pointers from being written through. With types 1, 9, 2 the
        // VK account is kept, 9 is logged and the FB account is never read.
        if (userId == nullptr) {
            Log::Error("Unknown account type: {}", EnumName(type));
            return;
        }
        *userId = reader.ReadASCII();
        *name = reader.ReadUTF8();
    }
}

}  // namespace Mitosa::Net
