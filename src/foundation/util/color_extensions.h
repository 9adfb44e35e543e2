// Colours as text.
#pragma once

#include <string>

#include "engine/base/color.h"

namespace Mitosa::Tools::ColorExtensions {

/// "RRGGBBAA" in upper-case hexadecimal of the colour's bytes, with a leading "#" when `withGrid` is set.
inline std::string ToHexString(Color color, bool withGrid) {
    return (withGrid ? "#" : "") + color.ToHex();
}

}  // namespace Mitosa::Tools::ColorExtensions
