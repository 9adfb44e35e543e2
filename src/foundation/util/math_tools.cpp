/*
 * Picks the zero threshold by testing at run time how the processor treats denormals.
 */
#include "foundation/util/math_tools.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Mitosa::Tools {
namespace {

/// Whether halving the smallest normal number gives zero: the processor flushes denormals.
template <class T>
bool FlushesToZero() {
    // Volatile makes the division really run, as a compile-time result would not show the
    // processor's mode.
    volatile T smallestNormal = std::numeric_limits<T>::min();
    volatile T half = smallestNormal / 2;
    return half == 0;
}

}  // namespace

float MathTools::Epsilon() {
    // The bits of the smallest normal float read 8 388 608 as an integer, so this lies three steps
    // below it.
    constexpr std::uint32_t kBelowSmallestNormal = 8'388'605;
    return FlushesToZero<float>() ? std::bit_cast<float>(kBelowSmallestNormal)
                                  : std::numeric_limits<float>::denorm_min();
}

bool MathTools::IsZero(float value) {
    return std::abs(value) <= Epsilon();
}

double Mathd::Epsilon() {
    return FlushesToZero<double>() ? std::numeric_limits<double>::min() : std::numeric_limits<double>::denorm_min();
}

bool Mathd::IsZero(double value) {
    return std::abs(value) <= Epsilon();
}

}  // namespace Mitosa::Tools
