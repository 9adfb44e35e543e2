/*
 * Follows the state of the nearest selectable, found from its own object upwards on enabling, and
 * overrides its graphic's colour while that state is disabled.
 */
#include "engine/canvas/disabled_tint.h"

#include "engine/canvas/graphic.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

DisabledTint::~DisabledTint() {
    _shown.Dispose();
}

void DisabledTint::OnEnable() {
    Selectable* widget = nullptr;
    for (SceneObject* object = &Owner(); object && !widget; object = object->Parent()) {
        widget = object->GetComponent<Selectable>();
    }
    if (!widget) return;
    _shown = widget->StateShown.Subscribe([this](SelectionState state) { Show(state); });
    // The subscription reports later changes only, so the present state is shown by hand.
    Show(widget->State());
}

void DisabledTint::OnDisable() {
    _shown.Dispose();
    _shown = {};
    // Clears the override, which would otherwise outlast this component.
    if (Graphic* graphic = Owner().GetComponent<Graphic>()) graphic->SetStateColor(std::nullopt);
}

void DisabledTint::Show(SelectionState state) const {
    Graphic* graphic = Owner().GetComponent<Graphic>();
    if (!graphic) return;
    if (state == SelectionState::Disabled) {
        graphic->SetStateColor(Tint);
    } else {
        graphic->SetStateColor(std::nullopt);
    }
}

}  // namespace Mitosa
