// Text on a canvas, measured and drawn by whichever text layout the program plugs in.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/base/enum.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/layout_interfaces.h"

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

/// A graphic that shows text. It is also a layout element whose preferred size is its text's: across, on one
/// line; up, wrapped to its current width. Changing the text or the style lays out its branch again.
class Label : public Graphic, public ILayoutElement {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    const LabelStyle& Style() const { return _style; }
    void SetStyle(const LabelStyle& style);

    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override;
    float FlexibleSize(int) const override { return -1.0f; }

    void Populate(const UiDraw& draw) const override;

    REFLECT_CLASS(Label, (Graphic), (), (), (_text))

protected:
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectSizeChanged() override;

private:
    void SetDirty();

    std::string _text;
    LabelStyle _style;
    float _measuredWidth = -1;
};

}  // namespace Mitosa
