// Fades and blocks a whole branch of a canvas at once.
#pragma once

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

/// Cuts everything drawn below it to its rectangle, and lets pointer hits through only inside it: a viewport.
class RectMask : public Component {
public:
    REFLECT_CLASS(RectMask, (Component), (), (), ())
};

}  // namespace Mitosa
