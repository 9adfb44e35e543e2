// Effects over a branch of a canvas: fading and blocking it, clipping it, outlining its graphics.
#pragma once

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace Mitosa {

class SceneObject;

/// Multiplies the alpha of every graphic below it by `Alpha`. With `BlocksRaycasts` false nothing below it takes
/// pointer hits; with `Interactable` false widgets below it do not respond. Groups nest and multiply unless one
/// says `IgnoreParentGroups`.
class CanvasGroup : public Component {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    /// Whether the groups above `object` (itself included) let its widgets respond.
    static bool AllowsInteraction(const SceneObject& object);

    REFLECT_CLASS(CanvasGroup, (Component), (Alpha, Interactable, BlocksRaycasts, IgnoreParentGroups), (), ())
};

/// Draws the graphics of its object a second time, under them, in `EffectColor` and pushed out by
/// `EffectDistance` in each diagonal direction: an outline round text or a picture.
class Outline : public Component {
public:
    Color EffectColor{0, 0, 0, 0.5f};
    Vector2 EffectDistance{1, -1};
    /// The outline fades with the graphic's own alpha, or only with the groups above it.
    bool UseGraphicAlpha = true;

    REFLECT_CLASS(Outline, (Component), (EffectColor, EffectDistance, UseGraphicAlpha), (), ())
};

/// Cuts everything drawn below it to its rectangle, and lets pointer hits through only inside it: a viewport.
class RectMask : public Component {
public:
    REFLECT_CLASS(RectMask, (Component), (), (), ())
};

}  // namespace Mitosa
