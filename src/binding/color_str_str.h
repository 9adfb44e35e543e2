// A colour with two texts, shown together by one binding (a name and its tag in the tag's colour).
#pragma once

#include <memory>

#include "binding/binding_target.h"
#include "binding/value_traits.h"
#include "engine/base/color.h"

namespace Mitosa::Binding {

/// Two records are equal when their colours agree within a hair (the squares of the four differences sum to less
/// than 1e-10) and both texts are the same, absent equal only to absent.
class ColorStrStr : public Base::BaseBindingTarget {
public:
    ColorStrStr() = default;
    ColorStrStr(Color color, Base::Text str1, Base::Text str2)
        : _color(color), _str1(std::move(str1)), _str2(std::move(str2)) {}

    Color GetColor() const { return _color; }
    const Base::Text& Str1() const { return _str1; }
    const Base::Text& Str2() const { return _str2; }

    bool Equals(const ColorStrStr& other) const;

    REFLECT_TARGET(ColorStrStr, (Base::BaseBindingTarget), (), (), ())

private:
    Color _color;
    Base::Text _str1;
    Base::Text _str2;
};

/// The equality of a property holding a record: the records' own, and an absent record equals only another.
bool operator==(const std::shared_ptr<const ColorStrStr>& a, const std::shared_ptr<const ColorStrStr>& b);

}  // namespace Mitosa::Binding
