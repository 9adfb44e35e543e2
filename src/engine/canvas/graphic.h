// The base of everything a canvas draws.
#pragma once

#include <optional>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/canvas/ui_geometry.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace Mitosa {

class Camera;
class RectTransform;

/// A component that may turn pointer hits on its object's graphics away.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const = 0;
};

/// Draws over its object's rectangle when the canvas above it walks its tree, in sibling order, so later
/// siblings are drawn over earlier ones. `Tint` is the colour the author chose; `StateTint` is what a widget
/// multiplies in to show hover, press or disabled, and `StateColor`, when set, a colour that a widget's state
/// shows in place of both (a greyed label). With `RaycastTarget` it takes pointer hits inside its
/// rectangle while it is live. It draws with `SharedMaterial` (the sprite shader when none), which may be swapped
/// at any time; graphics whose materials come out the same, drawn one after another, share a draw call.
class Graphic : public Component {
public:
    Color Tint = Color::White();
    bool RaycastTarget = true;
    /// A template names a material asset ("Materials/Grey").
    MaterialRef SharedMaterial;

    Graphic() = default;
    Graphic(const Graphic&) = default;

    const MaterialRef& GetMaterial() const { return SharedMaterial; }
    void SetMaterial(MaterialRef material) { SharedMaterial = std::move(material); }
    /// The run it draws in.
    DrawMaterial DrawState() const { return ToDraw(SharedMaterial.get(), nullptr); }

    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }
    const std::optional<Color>& StateColor() const { return _stateColor; }
    void SetStateColor(std::optional<Color> color) { _stateColor = color; }
    /// What it is drawn in, before its material's colour.
    Color ShownTint() const { return _stateColor ? *_stateColor : Tint * _stateTint; }

    /// Null until it is on an object with a rectangle.
    RectTransform* Rectangle() const;
    /// Whether a point of the object's own space takes a hit.
    virtual bool Hits(Vector2 localPoint) const;
    /// Whether a live filter on its object turns the screen point away.
    bool IsFilteredOut(Vector2 screenPoint, const Camera* camera) const;
    /// Writes its shapes; `draw.Tint` already holds its colour with every alpha above it.
    virtual void Populate(const UiDraw& draw) const = 0;

    REFLECT_CLASS(Graphic, (Component), (Tint, RaycastTarget, SharedMaterial), (), ())

private:
    Color _stateTint = Color::White();
    std::optional<Color> _stateColor;
};

}  // namespace Mitosa
