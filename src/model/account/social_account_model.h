// The social networks the game account is linked to.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_dictionary.h"
#include "protocol/ids/social_type.h"
#include "protocol/packets/in/friend_packets.h"

namespace Mitosa::Model {

using Net::SocialTypeEnum;

/// Every network has an entry from the start, unlinked.
class SocialAccountModel {
public:
    struct Entry {
        SocialTypeEnum Type = SocialTypeEnum::NONE;
        bool Linked = false;
        /// None while unlinked.
        std::optional<std::string> FullName;
        std::optional<std::string> UserId;
    };

    SocialAccountModel();
    SocialAccountModel(const SocialAccountModel&) = delete;
    SocialAccountModel& operator=(const SocialAccountModel&) = delete;

    Rx::ReactiveDictionary<SocialTypeEnum, Entry> Links;
    Rx::ReactiveCommand<Net::LinkAccountResultPacket> LinkResult;

    void SetData(SocialTypeEnum network, bool isLinked, std::optional<std::string> fullName,
                 std::optional<std::string> userId);
    std::size_t GetActiveCount() const;
    /// The entry first, then every replacement of it.
    Rx::Observable<Entry> Observe(SocialTypeEnum network) const;
};

}  // namespace Mitosa::Model
