#include "protocol/ids/server_id.h"

#include <fmt/format.h>

namespace Mitosa::Net {

std::int32_t ServerId::GetHashCode() const {
    // Unsigned, so that the product wraps as the hash is defined instead of overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(_cluster) * 397u ^ static_cast<std::uint32_t>(_id));
}

std::string ServerId::ToString() const {
    return fmt::format("ServerId({}, {})", EnumName(_cluster), _id);
}

}  // namespace Mitosa::Net
