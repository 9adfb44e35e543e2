// Which platform the code takes itself to run on.
#pragma once

#include <cstdint>
#include <span>

#include "engine/base/enum.h"

namespace Mitosa::Core {

enum class RuntimePlatform : std::uint8_t { Android, IPhonePlayer, WebGLPlayer, Desktop };
REFLECT_ENUM(RuntimePlatform, Android, IPhonePlayer, WebGLPlayer, Desktop)

/// This build is a phone build whatever machine it runs on: the client talks TCP, as it does there.
struct ApplicationUtil {
    static constexpr RuntimePlatform Platform() { return RuntimePlatform::Android; }
};

/// The platforms a scene object can be kept or hidden on.
enum class PlatformKind : std::int32_t {
    PLATFORM_IOS = 0,
    PLATFORM_ANDROID = 1,
    PLATFORM_WEBGL = 2,
    PLATFORM_ANYOTHER = 99
};
REFLECT_ENUM(PlatformKind, PLATFORM_IOS, PLATFORM_ANDROID, PLATFORM_WEBGL, PLATFORM_ANYOTHER)

/// The rule of a platform switch: with `thenEnable` the object is kept only on the named platforms, without it the
/// object is hidden on them. True when the object is to be hidden on `current`.
constexpr bool HidesOn(std::span<const PlatformKind> ifPlatforms, bool thenEnable, PlatformKind current) {
    bool named = false;
    for (const PlatformKind platform : ifPlatforms) named = named || platform == current;
    return named != thenEnable;
}

}  // namespace Mitosa::Core
