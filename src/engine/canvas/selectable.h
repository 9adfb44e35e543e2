// The base of widgets: a graphic tinted by whether it is hovered, pressed or disabled.
#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/pointer_event.h"
#include "engine/scene/component.h"

namespace Mitosa {

/// Multipliers of the target graphic's colour for each state. A hovered widget lightens, so that the hover shows
/// on the dark panels as well as on the bright buttons (a channel stops at full).
struct SelectableColors {
    Color Normal = Color::White();
    Color Highlighted{1.15f, 1.15f, 1.15f, 1.0f};
    Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};

    REFLECT_CLASS(SelectableColors, (), (Normal, Highlighted, Pressed, Disabled), (), ())
};

enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Disabled };

/// Follows the pointer over its object and shows its state on `TargetGraphic`: disabled while not interactable
/// (itself or through a canvas group above), pressed while the pointer that pressed it is down, highlighted
/// while a pointer is over it. `StateShown` tells the other parts of the widget each time it shows its state.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    Handle<Graphic> TargetGraphic;
    SelectableColors Colors;
    Event<SelectionState> StateShown;

    Selectable() = default;
    /// A copy has no handlers of its own yet.
    Selectable(const Selectable& other);

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    /// Interactable itself and allowed by the groups above it, and live.
    bool IsInteractable() const;
    SelectionState State() const;
    /// Shows the state again, after a canvas group above changed.
    void RefreshState();

    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    REFLECT_CLASS(Selectable, (Component), (TargetGraphic, Colors), (), (_interactable))

protected:
    void OnEnable() override { RefreshState(); }
    void OnDisable() override;

private:
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace Mitosa
