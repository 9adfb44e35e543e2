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
/// multiplies in to show hover, press or disabled. With `RaycastTarget` it takes pointer hits inside its
/// rectangle while it is live.
class Graphic : public Component {
public:
    Color Tint = Color::White();
    bool RaycastTarget = true;

    Graphic() = default;
    Graphic(const Graphic&) = default;

    Color StateTint() const { return _stateTint; }
    void SetStateTint(Color tint) { _stateTint = tint; }

    /// The shared material it draws with (null for the default one), unless it has one of its own.
    const Material* SharedMaterial() const { return _sharedMaterial; }
    /// Drops a material of its own.
    void SetSharedMaterial(const Material* material);
    /// What it draws with: its own material, else the shared one, else null.
    const Material* MaterialForRendering() const { return _ownMaterial ? &*_ownMaterial : _sharedMaterial; }
    /// A copy of what it draws with, made once, so that changing it changes this graphic alone.
    Material& OwnMaterial();

    /// Null until it is on an object with a rectangle.
    RectTransform* Rectangle() const;
    /// Whether a point of the object's own space takes a hit.
    virtual bool Hits(Vector2 localPoint) const;
    /// Whether a live filter on its object turns the screen point away.
    bool IsFilteredOut(Vector2 screenPoint, const Camera* camera) const;
    /// Writes its shapes; `draw.Tint` already holds its colour with every alpha above it.
    virtual void Populate(const UiDraw& draw) const = 0;

    REFLECT_CLASS(Graphic, (Component), (Tint, RaycastTarget), (), ())

private:
    Color _stateTint = Color::White();
    const Material* _sharedMaterial = nullptr;
    std::optional<Material> _ownMaterial;
};

}  // namespace Mitosa
