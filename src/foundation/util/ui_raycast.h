// Two helpers for touch areas: one that takes hits without drawing, one that never takes them.
#pragma once

#include "engine/canvas/graphic.h"

namespace Mitosa::Tools {

/// Turns every pointer hit on its object's graphics away.
class UIRaycastIgnore : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2, const Camera*) const override { return false; }

    REFLECT_CLASS(UIRaycastIgnore, (Component), (), (), ())
};

/// An invisible touch area: a graphic that draws nothing but takes pointer hits over its rectangle.
class UIRaycastTarget : public Graphic {
public:
    void Populate(const UiDraw&) const override {}

    REFLECT_CLASS(UIRaycastTarget, (Graphic), (), (), ())
};

}  // namespace Mitosa::Tools
