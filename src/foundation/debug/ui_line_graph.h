// A line through points on a canvas: the graph of a developer monitor.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/canvas/graphic.h"

namespace Mitosa::Tools {

/// Draws straight segments between `Points`, in order, `Thickness` canvas units wide. With `Relative` set a point
/// is a fraction of the rectangle (0..1 from its lower left corner), otherwise canvas units from that corner.
class UILineGraph : public Graphic {
public:
    static constexpr float kDefaultThickness = 2.0f;

    std::vector<Vector2> Points;
    float Thickness = kDefaultThickness;
    bool Relative = true;

    UILineGraph() = default;
    UILineGraph(const UILineGraph&) = default;

    /// Where point `index` is drawn, in the object's own space; the origin for a point that is not there.
    Vector2 PointAt(std::size_t index) const;

    void Populate(const UiDraw& draw) const override;

    REFLECT_CLASS(UILineGraph, (Graphic), (Thickness, Relative), (), ())
};

}  // namespace Mitosa::Tools
