/*
 * Marks its rectangle for a layout rebuild when something changes, and writes the measured size
 * when layout calls `SetLayout` for an axis.
 */
#include "engine/canvas/content_size_fitter.h"

#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/layout_utility.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

void ContentSizeFitter::SetDirty() {
    if (RectTransform* rect = RectTransform::Of(Owner())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = axis == 0 ? HorizontalFit : VerticalFit;
    RectTransform* rect = RectTransform::Of(Owner());
    // An unconstrained axis is left before any write, so it keeps the size it already has.
    if (fit == FitMode::Unconstrained || !rect) return;
    const float size =
        fit == FitMode::MinSize ? LayoutUtility::MinSize(*rect, axis) : LayoutUtility::PreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace Mitosa
