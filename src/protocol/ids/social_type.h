// The social network of a linked account, as the account packets carry it.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Net {

enum class SocialTypeEnum : std::uint8_t { NONE = 0, VK = 1, FB = 2, GooglePlay = 3, GameCenter = 4, Twitter = 5 };
REFLECT_ENUM(SocialTypeEnum, NONE, VK, FB, GooglePlay, GameCenter, Twitter)

}  // namespace Mitosa::Net
