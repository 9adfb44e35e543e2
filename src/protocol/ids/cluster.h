// The regions that servers are grouped in, and their texts in the server list, friend entries and chat rooms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/enum.h"

namespace Mitosa::Net {

enum class ClusterEnum : std::int32_t { None = 0, Eu = 1, En = 2, Ru = 3 };
REFLECT_ENUM(ClusterEnum, None, Eu, En, Ru)

namespace ClusterEnumExtensions {

/// "eu", "en" or "ru". Any other value throws std::out_of_range naming "cluster".
std::string ToLegacyString(ClusterEnum cluster);

/// Only the lower-case and the capitalised spelling are known ("eu", "Eu"); anything else is logged as an error
/// and gives None, since servers have only ever sent those.
ClusterEnum Parse(std::string_view text);

}  // namespace ClusterEnumExtensions

}  // namespace Mitosa::Net
