/*
 * Turns each pair of neighbouring points into a thin rectangle and emits it as a convex quad.
 * PointAt does the scaling and offset, so Populate works in the object's own space.
 */
#include "foundation/debug/ui_line_graph.h"

#include <array>
#include <cmath>

#include "engine/canvas/rect_transform.h"
#include "engine/render/render_world.h"

namespace Mitosa::Tools {

Vector2 UILineGraph::PointAt(std::size_t index) const {
    const RectTransform* rect = Rectangle();
    if (!rect || index >= Points.size()) return Vector2(0.0f);
    const Rect area = rect->GetRect();
    const Vector2 origin{area.X, area.Y};
    return Relative ? origin + Points[index] * Vector2(area.Width, area.Height) : origin + Points[index];
}

void UILineGraph::Populate(const UiDraw& draw) const {
    const float half = Thickness * 0.5f;
    // Every corner reads the middle of the atlas's white patch, so the line takes the plain tint.
    const Rect white = RenderWorld::Current().GetAtlas().White().Uv;
    const Vector2 uv{white.X + white.Width * 0.5f, white.Y + white.Height * 0.5f};
    for (std::size_t i = 1; i < Points.size(); ++i) {
        const Vector2 from = PointAt(i - 1);
        const Vector2 to = PointAt(i);
        const Vector2 along = to - from;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // Two equal points have no direction to divide by. The negated test also skips a length
        // that is not a number.
        if (!(length > 0.0f)) continue;
        // The segment turned by a quarter and cut to half the thickness: along (3, 4) with
        // thickness 2 gives (-0.8, 0.6).
        const Vector2 across = Vector2(-along.y, along.x) * (half / length);
        const std::array<UiVertex, 4> quad{UiVertex{from - across, uv}, UiVertex{to - across, uv},
                                           UiVertex{to + across, uv}, UiVertex{from + across, uv}};
        EmitConvex(quad, draw);
    }
}

}  // namespace Mitosa::Tools
