// UTF-8 text helpers. Lengths count UTF-16 units, as the game's limits are written, and no cut splits a character.
// Malformed input reads as replacement characters and never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa {

/// Units of UTF-16: one per character, two for a character beyond the basic plane.
std::size_t Utf16Length(std::string_view text);
/// The leading characters that fit in `units`; a character that would straddle the limit is left out.
std::string KeepFirstUtf16(std::string_view text, std::size_t units);
/// The trailing characters that fit in `units`.
std::string KeepLastUtf16(std::string_view text, std::size_t units);

/// Case of Latin (with the Latin-1 supplement and Latin Extended-A), Greek and Cyrillic letters; others stay. The
/// text keeps its length: a letter with no single-letter counterpart, such as ß, is left as it is.
std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

/// Without Unicode white space at the ends.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

/// By code point: negative, zero or positive.
int CompareOrdinal(std::string_view a, std::string_view b);
/// By UTF-16 unit, as other platforms' ordinal comparisons go: a character beyond the basic plane sorts below
/// U+E000..U+FFFF, unlike by code point.
int CompareOrdinalUtf16(std::string_view a, std::string_view b);
/// As a reader sorts: ignoring case first (with ё after е), then by code point to break ties.
int CompareCulture(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);

/// Pieces between any of the separator characters (ASCII); adjacent separators give empty pieces.
std::vector<std::string> Split(std::string_view text, std::string_view separators);
std::string Join(std::string_view separator, std::span<const std::string> pieces);

/// What `ParseNumber` accepts around and within the digits.
enum class NumberStyle : std::uint8_t {
    /// Blanks at the ends, a leading sign, a decimal point and an exponent.
    Float,
    /// The same, with "," between the digits of the whole part as well.
    Any,
};

/// Reads a number in the invariant culture ("Infinity" and "NaN" included); nothing when it is not one.
std::optional<double> ParseNumber(std::string_view text, NumberStyle style = NumberStyle::Float);
/// Reads blanks, a sign and decimal digits; nothing when it is not one or does not fit.
std::optional<long long> ParseInteger(std::string_view text);

}  // namespace Mitosa
