// Zero tests that follow the processor's treatment of denormal numbers.
#pragma once

namespace Mitosa::Tools {

namespace MathTools {

/// The smallest float the processor keeps apart from zero: just below the smallest normal float when it flushes
/// denormals to zero, else the smallest denormal.
float Epsilon();
bool IsZero(float value);

}  // namespace MathTools

namespace Mathd {

/// The same for doubles: the smallest normal double with flushing, else the smallest denormal.
double Epsilon();
bool IsZero(double value);
inline double Max(double a, double b) {
    return a > b ? a : b;
}

}  // namespace Mathd
}  // namespace Mitosa::Tools
