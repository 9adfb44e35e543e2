/*
 * Splits number text into significant digits and a point position, rounds it in decimal and hands
 * out the parts on either side of the point. Rounding comes before WholePart and FractionDigits,
 * as a carry can change both and neither rounds.
 */
#include "engine/base/decimal_digits.h"

#include <cstdlib>

namespace Mitosa {

// "0.0050" collects "00050" with the point at 1; dropping three leading zeros and the trailing one
// leaves "5" with Point -2. The text is not validated: other characters would land in Digits.
DecimalDigits DecimalDigits::FromText(std::string_view text) {
    DecimalDigits result;
    if (!text.empty() && text.front() == '-') {
        result.Negative = true;
        text.remove_prefix(1);
    }
    int exponent = 0;
    if (const std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
        exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
        text = text.substr(0, e);
    }
    int point = -1;
    for (const char c : text) {
        if (c == '.') {
            point = static_cast<int>(result.Digits.size());
        } else {
            result.Digits += c;
        }
    }
    result.Point = (point < 0 ? static_cast<int>(result.Digits.size()) : point) + exponent;
    const std::size_t leading = result.Digits.find_first_not_of('0');
    if (leading == std::string::npos) {
        result.Digits.clear();
        result.Point = 0;
    } else {
        result.Digits.erase(0, leading);
        result.Point -= static_cast<int>(leading);
        result.Digits.erase(result.Digits.find_last_not_of('0') + 1);
    }
    return result;
}

void DecimalDigits::KeepDigits(int count) {
    if (count >= static_cast<int>(Digits.size())) return;
    // The cut lies before the place just ahead of the first digit, so the value rounds to zero, as
    // 0.004 does at one decimal.
    if (count < 0) {
        Digits.clear();
        return;
    }
    const bool up = Digits[static_cast<std::size_t>(count)] >= '5';
    Digits.resize(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && Digits[static_cast<std::size_t>(i)] == '9') Digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++Digits[static_cast<std::size_t>(i)];
        } else {
            // The carry ran off the front: 9.99 at one decimal goes from "99" to "00" to "100"
            // with Point 2, which is 10. With a count of 0 this also turns 0.006 at two decimals
            // into 0.01.
            Digits.insert(0, 1, '1');
            ++Point;
        }
    }
    Digits.erase(Digits.find_last_not_of('0') + 1);
    if (Digits.empty()) Point = 0;
}

std::string DecimalDigits::WholePart() const {
    if (Point <= 0) return {};
    std::string whole = Digits.substr(0, static_cast<std::size_t>(Point));
    // Restores zeros that Digits does not store: "12" with Point 4 gives "1200".
    whole.resize(static_cast<std::size_t>(Point), '0');
    return whole;
}

std::string DecimalDigits::FractionDigits(int count) const {
    std::string fraction;
    for (int i = 0; i < count; ++i) {
        // Negative indexes are the zeros right after the point: "5" with Point -2 gives "005" for
        // three digits.
        const int index = Point + i;
        fraction +=
            index >= 0 && index < static_cast<int>(Digits.size()) ? Digits[static_cast<std::size_t>(index)] : '0';
    }
    return fraction;
}

}  // namespace Mitosa
