// The clan score's two-decimal form.
#pragma once

#include <cstdint>
#include <string>

namespace Mitosa::Tools::NumberUtils {

/// The value in millions with "K" up to 499 999 999, in billions with "M" up to 499 999 999 999, else in trillions
/// with "G", two decimals each, truncated to them: 1 234 567 is "1.23K". The suffix is one step below the scale,
/// as the clan screen reads its score.
std::string FormatBigExp(std::int64_t num);

}  // namespace Mitosa::Tools::NumberUtils
