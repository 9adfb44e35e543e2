// A part of a cell's drawing that follows the cell's size and draw depth.
#pragma once

#include "engine/scene/component.h"

namespace Mitosa::Battle {

/// Marks an object below a cell view whose scale becomes the cell's shown diameter and whose depth follows the
/// shown radius: the larger the cell, the nearer. The body is placed by the radius itself with a small random
/// spread, so cells of equal size do not flicker; a snapped part (a name, a mass) sits on the next whole unit in
/// front of its body, so that it stays above its own cell and below every clearly larger one.
class SortingOrderTarget : public Component {
public:
    bool Snap = false;
    /// A snapped part's depth is a multiple of this, at least 1.
    int SnapValue = 1;
    /// World units nearer than the body: a layer drawn over it, such as a skin's pattern.
    float DepthOffset = 0;

    /// The local depth for the order value `order` (the shown radius) with the spread `jitter` of one placement.
    float DepthFor(float order, float jitter) const;

    REFLECT_CLASS(SortingOrderTarget, (Component), (Snap, SnapValue, DepthOffset), (), ())
};

}  // namespace Mitosa::Battle
