/*
 * Reduces the controls bound to a composite's parts to one value and its magnitude. The part
 * readers go through Strongest, so a part answers with a single control at a time, and a value's
 * distance from rest comes from MagnitudeOf unless the composite overrides that.
 */
#include "engine/input/input_composite.h"

#include <array>

namespace Mitosa {

// The first control wins a tie; an empty part or an index past the end gives null, which the
// readers turn into zero or false.
const InputControl* CompositeParts::Strongest(std::size_t part) const {
    if (part >= _controls->size()) return nullptr;
    const InputControl* strongest = nullptr;
    for (const InputControl* control : (*_controls)[part]) {
        if (!strongest || control->Magnitude() > strongest->Magnitude()) strongest = control;
    }
    return strongest;
}

float CompositeParts::ReadFloat(std::size_t part) const {
    const InputControl* control = Strongest(part);
    return control ? control->ReadFloat() : 0.0f;
}

Vector2 CompositeParts::ReadVector2(std::size_t part) const {
    const InputControl* control = Strongest(part);
    return control ? control->ReadVector2() : Vector2(0.0f);
}

bool CompositeParts::IsPressed(std::size_t part) const {
    const InputControl* control = Strongest(part);
    return control && control->IsPressed();
}

float CompositeParts::Magnitude(std::size_t part) const {
    const InputControl* control = Strongest(part);
    return control ? control->Magnitude() : 0.0f;
}

float IInputComposite::Magnitude(const CompositeParts& /*parts*/, const InputValue& value) const {
    return MagnitudeOf(value);
}

float MagnitudeOf(const InputValue& value) {
    if (value.Holds<float>()) return std::abs(value.Get<float>());
    if (value.Holds<Vector2>()) return Mitosa::Magnitude(value.Get<Vector2>());
    return value.IsDefault() ? 0.0f : 1.0f;
}

namespace {
// These values serve as part numbers and must keep the order of `kDirectionParts`: Left is 2, as
// is the index of "left".
enum Direction : std::uint8_t { Up, Down, Left, Right };
constexpr std::array<std::string_view, 4> kDirectionParts = {"up", "down", "left", "right"};
}  // namespace

std::span<const std::string_view> Vector2Composite::PartNames() const {
    return kDirectionParts;
}

InputValue Vector2Composite::Evaluate(const CompositeParts& parts) const {
    const auto held = [&](Direction part) { return parts.IsPressed(part) ? 1.0f : 0.0f; };
    // Up and right give (1, 1), scaled to about (0.71, 0.71); left and right together leave 0 on
    // x.
    const Vector2 direction(held(Right) - held(Left), held(Up) - held(Down));
    return InputValue::Of(Normalized(direction));
}

}  // namespace Mitosa
