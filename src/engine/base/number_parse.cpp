// The number readers declared in text.h.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/base/text.h"

namespace Mitosa {
namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed,
// whatever the locale.
bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

/// Takes a leading sign off `text`; true when it was a minus.
bool TakeSign(std::string_view& text) {
    if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
    const bool negative = text.front() == '-';
    text.remove_prefix(1);
    return negative;
}

/// Roughly where the first significant digit of a plain number stands: positive for one that is at least 1.
long long DecimalMagnitude(std::string_view plain) {
    const std::size_t e = plain.find_first_of("eE");
    long long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view digits = plain.substr(e + 1);
        const bool negative = TakeSign(digits);
        // The cap keeps a very long exponent from overflowing; `ParseNumber` has already checked
        // that only digits follow the sign.
        for (const char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
        if (negative) exponent = -exponent;
        plain = plain.substr(0, e);
    }
    const std::size_t point = std::min(plain.find('.'), plain.size());
    const std::size_t first = plain.find_first_of("123456789");
    // Returns before the exponent is added, which could overflow this lowest value.
    if (first == std::string_view::npos) return std::numeric_limits<long long>::min();
    // "250" gives 3, and "0.004" gives -2 for the two zeros after its point.
    const long long position =
        first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
    return position + exponent;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text, NumberStyle style) {
    text = TrimBlanks(text);
    // Only one sign is taken, and before the words are compared, so "-Infinity" is read while
    // "+-5" fails for want of a digit.
    const bool negative = TakeSign(text);
    if (EqualsIgnoreCase(text, "Infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (EqualsIgnoreCase(text, "NaN")) return std::numeric_limits<double>::quiet_NaN();

    // The digits go to a plain copy that the standard reader takes: no separators, no sign.
    std::string plain;
    std::size_t i = 0;
    int wholeDigits = 0, fractionDigits = 0;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            // With `NumberStyle::Any` commas are dropped anywhere after the first whole digit,
            // without a check of group sizes: "1,2,3" reads as 123.
            plain += text[i];
            ++wholeDigits;
        } else if (text[i] != ',' || style != NumberStyle::Any || wholeDigits == 0) {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        for (; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits) plain += text[i];
    }
    // One digit on either side of the point is enough: "5." and ".5" pass, "." does not.
    if (wholeDigits + fractionDigits == 0) return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        const std::size_t exponentStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) plain += text[i];
        if (i == exponentStart) return std::nullopt;
    }
    if (i != text.size()) return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // The reader reports both ends of the range with the same error and leaves `value` alone, so
    // the text must tell them apart: "1e400" has magnitude 401 and becomes infinity, "1e-400" has
    // -399 and becomes 0.
    if (error == std::errc::result_out_of_range) {
        // Too large becomes infinity and too small zero, as the reader's own type would hold them.
        value = DecimalMagnitude(plain) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != plain.data() + plain.size()) {
        return std::nullopt;
    }
    // The sign goes on last, so it also reaches infinity and zero: "-0" gives negative zero.
    return negative ? -value : value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = TrimBlanks(text);
    // `from_chars` reads a minus but refuses a plus, so the plus is removed by hand. The check
    // below then stops "+-5" from passing as -5.
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number out of range gives nothing, and so does text left over, as in "12x".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Mitosa
