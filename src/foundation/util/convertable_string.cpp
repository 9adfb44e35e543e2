#include "foundation/util/convertable_string.h"

#include <cmath>
#include <limits>

#include "engine/base/text.h"

namespace Mitosa::Tools {

int ConvertableStringHelper::StringToInt(std::string_view value) {
    const auto number = ParseInteger(value);
    if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) return 0;
    return static_cast<int>(*number);
}

float ConvertableStringHelper::StringToFloat(std::string_view value) {
    const auto number = ParseNumber(value, NumberStyle::Float);
    if (!number) return 0;
    // Past the range of a float the number is infinite, as a float reader would make it.
    constexpr double kLargest = std::numeric_limits<float>::max();
    if (std::abs(*number) > kLargest && std::isfinite(*number)) {
        return *number > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(*number);
}

}  // namespace Mitosa::Tools
