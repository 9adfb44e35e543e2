#include "engine/base/decimal.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Mitosa {
namespace {

// A double carries any decimal of up to 15 significant digits faithfully, and stopping there hides
// binary noise: 0.30000000000000004 becomes 0.3.
constexpr int kDoubleDigits = 15;

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

Decimal Decimal::FromUnits(std::int64_t units, int scale) {
    if (scale < 0 || scale > kMaxScale) throw std::out_of_range("Decimal scale out of range");
    Decimal result;
    result._units = units;
    result._scale = static_cast<std::uint8_t>(scale);
    return result;
}

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Accumulated as a negative number, which reaches the most negative value too.
    std::int64_t units = 0;
    int scale = 0;
    bool point = false, digits = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        digits = true;
        // A 19th digit after the point is refused even when it is a zero, as nothing is rounded
        // here. "5." and ".5" both pass, but a lone point has no digits and fails below.
        if (point && ++scale > kMaxScale) return std::nullopt;
        if (__builtin_mul_overflow(units, 10, &units) || __builtin_sub_overflow(units, c - '0', &units)) {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    // The most negative value has no positive counterpart, so negating it would overflow.
    // "-9223372036854775808" is read and the same digits without the sign are refused.
    if (!negative && units == INT64_MIN) return std::nullopt;
    return FromUnits(negative ? units : -units, scale);
}

std::optional<Decimal> Decimal::FromDouble(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Fifteen significant digits, then the trailing zeros of the fraction dropped.
    std::string text = fmt::format("{:.{}e}", value, kDoubleDigits - 1);
    const std::size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    const bool negative = text[0] == '-';
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') mantissa += text[i];
    }
    // The mantissa is now a whole number and `scale` says how many of its digits follow the point.
    // For 4.99 it is 499000000000000 with scale 14, and dropping twelve zeros leaves 499 with
    // scale 2. Zero ends as a single "0".
    int scale = kDoubleDigits - 1 - exponent;
    while (scale > 0 && mantissa.size() > 1 && mantissa.back() == '0') {
        mantissa.pop_back();
        --scale;
    }
    // Large values need zeros added instead: 1.5e15 has scale -1 and gains one. A number too big
    // for 64 bits is then refused by Parse.
    if (scale < 0) {
        mantissa.append(static_cast<std::size_t>(-scale), '0');
        scale = 0;
    }
    if (scale > kMaxScale) return std::nullopt;
    std::string plain = negative ? "-" : "";
    if (static_cast<int>(mantissa.size()) <= scale) {
        plain += "0." + std::string(static_cast<std::size_t>(scale) - mantissa.size(), '0') + mantissa;
    } else {
        plain += mantissa.substr(0, mantissa.size() - static_cast<std::size_t>(scale));
        if (scale > 0) plain += "." + mantissa.substr(mantissa.size() - static_cast<std::size_t>(scale));
    }
    return Parse(plain);
}

double Decimal::ToDouble() const {
    return std::strtod(ToString().c_str(), nullptr);
}

std::string Decimal::ToString() const {
    const bool negative = _units < 0;
    // The magnitude as unsigned, which also holds that of the most negative value.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(_units) : static_cast<std::uint64_t>(_units);
    std::string digits = std::to_string(magnitude);
    // Makes sure a digit stands before the point: 5 units at scale 3 become "0005", then "0.005".
    if (digits.size() <= _scale) digits.insert(0, _scale + 1 - digits.size(), '0');
    if (_scale > 0) digits.insert(digits.size() - _scale, 1, '.');
    return negative ? "-" + digits : digits;
}

std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
    // Compared at the larger scale in 128 bits, where neither side can overflow.
    const int scale = std::max(_scale, other._scale);
    // The largest case, 2^63 × 10^18, is about 9.2 × 10^36, and 128 signed bits reach about 1.7 ×
    // 10^38.
    __int128 a = _units, b = other._units;
    for (int i = _scale; i < scale; ++i) a *= 10;
    for (int i = other._scale; i < scale; ++i) b *= 10;
    return a <=> b;
}

}  // namespace Mitosa
