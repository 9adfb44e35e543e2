/*
 * Builds the hash and the log text of a room from its server and its own number.
 */
#include "protocol/ids/room_id.h"

#include <fmt/format.h>

namespace Mitosa::Net {

std::int32_t RoomId::GetHashCode() const {
    constexpr std::uint32_t kFactor = 397;
    // For (Eu, 2, 3): 1 × 397 XOR 2 = 399, then 399 × 397 XOR 3 = 158400. Unsigned arithmetic
    // makes large products wrap.
    const std::uint32_t server =
        static_cast<std::uint32_t>(Cluster()) * kFactor ^ static_cast<std::uint32_t>(_serverId.Id());
    return static_cast<std::int32_t>(server * kFactor ^ static_cast<std::uint32_t>(_id));
}

std::string RoomId::ToString() const {
    return fmt::format("RoomId({}, {}, {})", EnumName(Cluster()), _serverId.Id(), _id);
}

}  // namespace Mitosa::Net
