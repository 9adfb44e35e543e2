// A decimal number for money: prices and revenue keep the digits they were written with.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Mitosa {

/// A signed count of units of 10^-Scale, with a scale from 0 to 18. Its text is exact and keeps trailing zeros, so
/// 4.990 stays "4.990"; equality is by value, so 1.0 equals 1.00.
class Decimal {
public:
    static constexpr int kMaxScale = 18;

    constexpr Decimal() = default;
    constexpr Decimal(std::int64_t whole) : _units(whole) {}  // NOLINT: a whole number is a decimal

    /// `units` × 10^-scale; a scale outside 0..18 throws std::out_of_range.
    static Decimal FromUnits(std::int64_t units, int scale);
    /// Reads "-12.50" (invariant: an optional sign, digits, an optional point and digits, surrounding blanks).
    static std::optional<Decimal> Parse(std::string_view text);
    /// The double's value to 15 significant digits, as money amounts from a store arrive.
    static std::optional<Decimal> FromDouble(double value);

    std::int64_t Units() const { return _units; }
    int Scale() const { return _scale; }
    double ToDouble() const;
    std::string ToString() const;

    bool operator==(const Decimal& other) const { return (*this <=> other) == 0; }
    std::strong_ordering operator<=>(const Decimal& other) const;

private:
    std::int64_t _units = 0;
    std::uint8_t _scale = 0;
};

}  // namespace Mitosa
