// Greys a part of a widget that the widget's own tint does not reach.
#pragma once

#include "engine/base/color.h"
#include "engine/base/disposable.h"
#include "engine/canvas/selectable.h"
#include "engine/scene/component.h"

namespace Mitosa {

/// While the nearest selectable on its object or above it is disabled, its object's graphic is drawn in `Tint`
/// instead of its own colour; in every other state it is left to itself and to the selectable. A button greys its
/// lip and its label this way, and its face too when the selectable's multiplier cannot make the colour wanted.
class DisabledTint : public Component {
public:
    Color Tint{0.5f, 0.5f, 0.5f, 1.0f};

    DisabledTint() = default;
    DisabledTint(const DisabledTint& other) : Component(other), Tint(other.Tint) {}
    ~DisabledTint() override;

    REFLECT_CLASS(DisabledTint, (Component), (Tint), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show(SelectionState state) const;

    DisposableHandle _shown;
};

}  // namespace Mitosa
