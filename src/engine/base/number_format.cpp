/*
 * Writes numbers from their decimal digits, so that rounding works on the digits a reader sees and
 * not on the binary value. `FormatNumber` turns its value into `DecimalDigits` and lets `Format`
 * choose between the general form, a standard letter and a custom pattern; `NumberText` goes
 * straight to the general form. Infinities and not-a-number are answered before that, as they have
 * no digits.
 */
#include "engine/base/number_format.h"

#include "engine/base/decimal_digits.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace Mitosa {
namespace {

constexpr char kGroupSeparator = ' ';
constexpr int kDoubleFormatDigits = 15;
constexpr int kDoubleScientificFrom = 15;
constexpr int kFloatScientificFrom = 7;
constexpr int kScientificBelow = -4;
constexpr int kDefaultFixedDigits = 2;
// Keeps large integers and decimals out of exponent form, unless `G` comes with a digit count,
// which then sets the limit instead.
constexpr int kNeverScientific = std::numeric_limits<int>::max();

std::string Grouped(const std::string& whole) {
    std::string result;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes where a multiple of three digits remains: in "1234567" before indexes 1
        // and 4, which gives "1 234 567".
        if (i > 0 && (whole.size() - i) % 3 == 0) result += kGroupSeparator;
        result += whole[i];
    }
    return result;
}

/// The general form: every digit kept, in exponent form from `scientificFrom` on.
std::string GeneralText(const DecimalDigits& number, int scientificFrom) {
    if (number.IsZero()) return "0";
    std::string text = number.Negative ? "-" : "";
    // `Point` counts the digits before the decimal point: 1234.5 has `Point` 4 and exponent 3.
    const int exponent = number.Point - 1;
    if (exponent >= scientificFrom || exponent < kScientificBelow) {
        text += number.Digits[0];
        if (number.Digits.size() > 1) text += "." + number.Digits.substr(1);
        return text + fmt::format("E{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    }
    const std::string whole = number.WholePart();
    text += whole.empty() ? "0" : whole;
    const int decimals = static_cast<int>(number.Digits.size()) - number.Point;
    if (decimals > 0) text += "." + number.FractionDigits(decimals);
    return text;
}

std::string FixedText(DecimalDigits number, int decimals, bool grouped) {
    // Rounding comes first because it can add a whole digit (9.996 becomes 10.00) or leave zero,
    // which drops the sign: -0.001 at two decimals is "0.00".
    number.RoundToDecimals(decimals);
    const std::string whole = number.WholePart();
    std::string text = number.Negative && !number.IsZero() ? "-" : "";
    text += whole.empty() ? "0" : (grouped ? Grouped(whole) : whole);
    if (decimals > 0) text += "." + number.FractionDigits(decimals);
    return text;
}

/// What a custom pattern asks for, read before the number is written through it.
struct CustomPattern {
    int WholePlaces = 0;
    // Index of the first `0` among the whole places; the places from there on are filled with
    // zeros. -1 means no filling.
    int FirstWholeZero = -1;
    int FractionPlaces = 0;
    // Index of the last `0` after the point; trailing zeros beyond it are dropped, and with -1 all
    // of them are.
    int LastFractionZero = -1;
    bool Grouping = false;
    int ThousandsScale = 0;

    // Skips quoted and escaped text by the same rules as the loop in `CustomText`. Change both
    // together, or the places counted here will not match those written there.
    explicit CustomPattern(std::string_view pattern) {
        bool point = false;
        int commas = 0;
        char quote = 0;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const char c = pattern[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '\\') {
                ++i;
            } else if ((c == '0' || c == '#') && !point) {
                // A comma means grouping only when it stands between whole places, as in "#,##0".
                // Commas after the last whole place are left in the count and become
                // `ThousandsScale`.
                if (commas > 0 && WholePlaces > 0) Grouping = true;
                commas = 0;
                if (c == '0' && FirstWholeZero < 0) FirstWholeZero = WholePlaces;
                ++WholePlaces;
            } else if (c == '0' || c == '#') {
                if (c == '0') LastFractionZero = FractionPlaces;
                ++FractionPlaces;
            } else if (c == ',' && !point) {
                ++commas;
            } else if (c == '.' && !point) {
                point = true;
                if (WholePlaces > 0) ThousandsScale = commas;
                commas = 0;
            }
        }
        if (!point && WholePlaces > 0) ThousandsScale = commas;
    }
};

std::string CustomText(DecimalDigits number, std::string_view pattern) {
    const CustomPattern shape(pattern);
    // Each scale step divides by 1000, and must do so before rounding: 1234567 through "0,.0"
    // becomes 1234.567 and is written "1234.6".
    if (!number.IsZero()) number.Point -= 3 * shape.ThousandsScale;
    number.RoundToDecimals(shape.FractionPlaces);

    std::string whole = number.WholePart();
    // Every place from the first `0` on counts, a later `#` too: "#00" asks for 2 digits, so 7
    // becomes "07".
    const int minWhole = shape.FirstWholeZero < 0 ? 0 : shape.WholePlaces - shape.FirstWholeZero;
    if (static_cast<int>(whole.size()) < minWhole) whole.insert(0, minWhole - whole.size(), '0');
    if (shape.Grouping) whole = Grouped(whole);
    std::string fraction = number.FractionDigits(shape.FractionPlaces);
    // With "0.0#" the value 2 starts with the fraction "00" and keeps one zero, which gives "2.0".
    while (static_cast<int>(fraction.size()) > shape.LastFractionZero + 1 && fraction.back() == '0')
        fraction.pop_back();

    std::string text = number.Negative && !number.IsZero() ? "-" : "";
    bool point = false, wholeWritten = false;
    std::size_t fractionIndex = 0;
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (quote) {
            if (c == quote) {
                quote = 0;
            } else {
                text += c;
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            if (++i < pattern.size()) text += pattern[i];
        } else if ((c == '0' || c == '#') && !point) {
            // The whole part is written in one piece at the first place, so digits beyond the
            // number of places are not lost: 1234 through "0" is "1234".
            if (!wholeWritten) text += whole;
            wholeWritten = true;
        } else if (c == '0' || c == '#') {
            if (fractionIndex < fraction.size()) text += fraction[fractionIndex];
            ++fractionIndex;
        } else if (c == '.' && !point) {
            if (!wholeWritten) text += whole;
            wholeWritten = true;
            point = true;
            // The point goes when no decimals are left: 3 through "0.#" is "3".
            if (!fraction.empty()) text += '.';
        } else if (c != ',' && c != '.') {
            text += c;
        }
    }
    return text;
}

bool IsStandardFormat(std::string_view format) {
    // One letter and at most two digits make a standard format; anything else is read as a
    // pattern. A letter that `Format` does not know therefore gives nothing, not literal text.
    if (format.empty() || format.size() > 3) return false;
    const char letter = format[0];
    if (!((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'))) return false;
    for (const char c : format.substr(1)) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

std::optional<std::string> Format(const DecimalDigits& number, std::string_view format, bool integral,
                                  int scientificFrom) {
    if (format.empty()) return GeneralText(number, scientificFrom);
    if (!IsStandardFormat(format)) return CustomText(number, format);
    const char letter = static_cast<char>(format[0] & ~0x20);
    // `atoi` needs a terminated string, which a view does not promise, hence the copy.
    const std::optional<int> digits =
        format.size() > 1 ? std::optional(std::atoi(std::string(format.substr(1)).c_str())) : std::nullopt;
    switch (letter) {
        case 'F':
            return FixedText(number, digits.value_or(kDefaultFixedDigits), false);
        case 'N':
            return FixedText(number, digits.value_or(kDefaultFixedDigits), true);
        case 'D': {
            if (!integral) return std::nullopt;
            std::string whole = number.WholePart();
            if (static_cast<int>(whole.size()) < digits.value_or(1)) whole.insert(0, *digits - whole.size(), '0');
            return (number.Negative ? "-" : "") + whole;
        }
        case 'G':
        case 'R': {
            if (!digits || *digits == 0) return GeneralText(number, scientificFrom);
            DecimalDigits rounded = number;
            rounded.KeepDigits(*digits);
            // The digit count is also the exponent limit: 12345 has exponent 4, so `G3` gives
            // "1.23E+04" and `G5` gives "12345".
            return GeneralText(rounded, *digits);
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> SpecialText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    return std::nullopt;
}

}  // namespace

std::string NumberText(double value) {
    if (auto special = SpecialText(value)) return *special;
    return GeneralText(DecimalDigits::FromText(fmt::format("{}", value)), kDoubleScientificFrom);
}

std::string NumberText(float value) {
    if (auto special = SpecialText(value)) return *special;
    // The value is formatted as a float: widened to double first, 0.1f would show digits past its
    // own precision.
    return GeneralText(DecimalDigits::FromText(fmt::format("{}", value)), kFloatScientificFrom);
}

std::optional<std::string> FormatNumber(std::int64_t value, std::string_view format) {
    return Format(DecimalDigits::FromText(std::to_string(value)), format, true, kNeverScientific);
}

std::optional<std::string> FormatNumber(std::uint64_t value, std::string_view format) {
    return Format(DecimalDigits::FromText(std::to_string(value)), format, true, kNeverScientific);
}

std::optional<std::string> FormatNumber(double value, std::string_view format) {
    if (auto special = SpecialText(value)) return *special;
    if (format.empty()) return NumberText(value);
    // One digit before the point and 14 after it make 15. This hides binary error: 1.005 is stored
    // slightly below that, yet `F2` gives "1.01".
    const auto number = DecimalDigits::FromText(fmt::format("{:.{}e}", value, kDoubleFormatDigits - 1));
    return Format(number, format, false, kDoubleScientificFrom);
}

std::optional<std::string> FormatNumber(float value, std::string_view format) {
    if (auto special = SpecialText(value)) return *special;
    return Format(DecimalDigits::FromText(fmt::format("{}", value)), format, false, kFloatScientificFrom);
}

std::optional<std::string> FormatNumber(const Decimal& value, std::string_view format) {
    if (format.empty()) return value.ToString();
    return Format(DecimalDigits::FromText(value.ToString()), format, value.Scale() == 0, kNeverScientific);
}

}  // namespace Mitosa
