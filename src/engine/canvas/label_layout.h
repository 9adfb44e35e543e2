// How canvas text is set: the style a label asks for and the layout that measures and writes it.
#pragma once

#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/canvas/ui_geometry.h"

namespace Mitosa {

enum class TextAlignment : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
REFLECT_ENUM(TextAlignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight)

/// How a label wants its text set.
struct LabelStyle {
    float FontSize = 24;
    bool Wrap = true;
    bool RichText = true;
    TextAlignment Alignment = TextAlignment::UpperLeft;
    /// Ends a text too wide for its area with an ellipsis rather than running past the area.
    bool Ellipsis = false;
};

/// Measures and writes text. The text renderer implements it and hands it to `LabelLayouts::Use`; the canvas
/// knows nothing else of fonts.
class ILabelLayout {
public:
    static constexpr float kUnbounded = std::numeric_limits<float>::infinity();

    virtual ~ILabelLayout() = default;
    /// The size the text takes when lines may be at most `maxWidth` wide (or unbounded).
    virtual Vector2 Measure(std::string_view text, const LabelStyle& style, float maxWidth) const = 0;
    /// Writes the text set inside `area` (the label's own space), as `draw` says.
    virtual void Emit(std::string_view text, const LabelStyle& style, const Rect& area, const UiDraw& draw) const = 0;
};

/// One per engine: the text layout in use, or none, in which case labels measure as empty and draw nothing.
class LabelLayouts {
public:
    static LabelLayouts& Current();

    /// Held, not owned; pass null before it goes.
    void Use(const ILabelLayout* layout) { _layout = layout; }
    const ILabelLayout* Get() const { return _layout; }

private:
    const ILabelLayout* _layout = nullptr;
};

}  // namespace Mitosa
