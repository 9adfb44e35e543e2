/*
 * Scales a count by its size and prints two decimals.
 */
#include "foundation/util/number_utils.h"

#include "engine/base/format.h"

namespace Mitosa::Tools::NumberUtils {

std::string FormatBigExp(std::int64_t num) {
    constexpr std::int64_t kKiloLimit = 499'999'999;
    constexpr std::int64_t kMegaLimit = 499'999'999'999;
    constexpr double kHundredths = 100.0;
    // Integer division cuts before the float step, so 499 999 999 gives "499.99K", not "500.00K".
    // Negative counts of any size also land here.
    if (num <= kKiloLimit) return Format("{0:F2}K", static_cast<double>(num / 10'000) / kHundredths);
    if (num <= kMegaLimit) return Format("{0:F2}M", static_cast<double>(num / 10'000'000) / kHundredths);
    return Format("{0:F2}G", static_cast<double>(num / 10'000'000'000) / kHundredths);
}

}  // namespace Mitosa::Tools::NumberUtils
