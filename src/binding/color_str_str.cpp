#include "binding/color_str_str.h"

namespace Mitosa::Binding {

namespace {
/// The square of 1e-5 in single precision, one step below the float nearest 1e-10.
constexpr float kSquaredTolerance = 9.99999944e-11F;
}  // namespace

bool ColorStrStr::Equals(const ColorStrStr& other) const {
    const Color d = _color - other._color;
    const float distance = d.R * d.R + d.G * d.G + d.B * d.B + d.A * d.A;
    return distance < kSquaredTolerance && _str1 == other._str1 && _str2 == other._str2;
}

bool operator==(const std::shared_ptr<const ColorStrStr>& a, const std::shared_ptr<const ColorStrStr>& b) {
    if (!a || !b) return a.get() == b.get();
    return a.get() == b.get() || a->Equals(*b);
}

}  // namespace Mitosa::Binding
