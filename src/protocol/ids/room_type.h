// The kinds of game room. Room types arrive from the network and the server list unchecked, so the type holds any
// 32-bit value; use `IsDefined` before indexing anything by it.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Net {

enum class RoomType : std::int32_t { None = -1, FFA = 0, Team = 1, Experimental = 2, Fast = 3, UnlimitedVirus = 4 };
REFLECT_ENUM(RoomType, None, FFA, Team, Experimental, Fast, UnlimitedVirus)

}  // namespace Mitosa::Net
