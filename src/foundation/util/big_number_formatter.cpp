#include "foundation/util/big_number_formatter.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/base/format.h"

namespace Mitosa::Tools::BigNumberFormatter {
namespace {

constexpr std::array<std::string_view, 9> kSymbols{"", "K", "M", "G", "T", "P", "E", "Z", "Y"};
constexpr std::int64_t kDigitValue = 1000;
constexpr std::int64_t kMillion = 1'000'000;
constexpr std::int64_t kLargestBelowBillion = 999'999'999;
constexpr std::string_view kLongPointFormat = "{0:0.#}{1}";
constexpr std::string_view kShortPointFormat = "{0:0}{1}";
constexpr double kShortFormatFrom = 99.9;

/// Equal within a relative millionth, with a floor of eight of the smallest float steps.
bool Approximately(float a, float b) {
    return std::abs(b - a) <
           std::max(1e-6f * std::max(std::abs(a), std::abs(b)), std::numeric_limits<float>::denorm_min() * 8);
}

}  // namespace

std::string GetSymbolSafe(int symbolIndex) {
    if (symbolIndex >= 0 && symbolIndex < static_cast<int>(kSymbols.size())) {
        return std::string(kSymbols[static_cast<std::size_t>(symbolIndex)]);
    }
    return "e+" + std::to_string(3LL * symbolIndex);
}

std::string Format(std::int64_t value) {
    int symbol = 0;
    std::int64_t scaled = value;
    if (value >= kMillion) {
        std::int64_t before = 0;
        do {
            ++symbol;
            before = scaled;
            scaled /= kDigitValue;
        } while (before > kLargestBelowBillion);
    }
    if (scaled >= kDigitValue) ++symbol;
    const std::string suffix = GetSymbolSafe(symbol);
    // Without a suffix the count is printed whole: through a float and an int it would lose digits or overflow.
    if (symbol == 0) return std::to_string(value) + suffix;

    const float shown = static_cast<float>(scaled) / kDigitValue;
    const auto whole = static_cast<std::int64_t>(shown);
    if (Approximately(shown, static_cast<float>(whole))) return std::to_string(whole) + suffix;
    return Mitosa::Format(shown >= kShortFormatFrom ? kShortPointFormat : kLongPointFormat, shown, suffix);
}

}  // namespace Mitosa::Tools::BigNumberFormatter
