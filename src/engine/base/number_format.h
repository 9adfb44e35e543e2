// Numbers as text in the invariant style of the game's screens: a point for decimals, a plain space between groups.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/decimal.h"

namespace Mitosa {

/// The shortest text that reads back as the same value: "0.1", "1E+15", "Infinity".
std::string NumberText(double value);
std::string NumberText(float value);

/// Formats with a standard format (F, N and D with an optional count of digits, G) or a custom pattern of "0", "#",
/// ".", "," and literals ("00", "0.00", "0.#", "0."). Fractions are rounded half away from zero; a double is first
/// taken to 15 significant digits. Gives nothing for a format it does not know, or D on a fraction.
std::optional<std::string> FormatNumber(std::int64_t value, std::string_view format);
std::optional<std::string> FormatNumber(std::uint64_t value, std::string_view format);
std::optional<std::string> FormatNumber(double value, std::string_view format);
std::optional<std::string> FormatNumber(float value, std::string_view format);
std::optional<std::string> FormatNumber(const Decimal& value, std::string_view format);

}  // namespace Mitosa
