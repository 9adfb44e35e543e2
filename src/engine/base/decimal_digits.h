// A number as a string of decimal digits, for formatting that rounds the way people do.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa {

/// The value is 0.Digits × 10^Point, so Point digits stand before the decimal point. Digits has no leading or
/// trailing zeros; zero has none at all.
struct DecimalDigits {
    bool Negative = false;
    std::string Digits;
    int Point = 0;

    /// Reads the plain or exponent text that fmt and Decimal write.
    static DecimalDigits FromText(std::string_view text);

    bool IsZero() const { return Digits.empty(); }
    /// Keeps `count` digits from the front, rounding half away from zero.
    void KeepDigits(int count);
    void RoundToDecimals(int decimals) { KeepDigits(Point + decimals); }
    /// The whole part without leading zeros: empty for a value below one.
    std::string WholePart() const;
    std::string FractionDigits(int count) const;
};

}  // namespace Mitosa
