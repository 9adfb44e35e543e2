// Short texts for large counts on the leaderboard, clan and level screens: "1.2M", "123M", "5K".
#pragma once

#include <cstdint>
#include <string>

namespace Mitosa::Tools::BigNumberFormatter {

/// One to three whole digits, at most one decimal, and a suffix for each factor of 1000 taken off: 999 stays "999",
/// 1 234 567 is "1.2M", 99 950 is "100K" and 999 999 "1000K". Negative counts are printed in full.
std::string Format(std::int64_t value);
/// The suffix for `symbolIndex` factors of 1000, or "e+" and the power of ten past the table.
std::string GetSymbolSafe(int symbolIndex);

}  // namespace Mitosa::Tools::BigNumberFormatter
