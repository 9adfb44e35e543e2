// Canvas labels set and drawn by the distance-field text of the render layer.
#pragma once

#include "engine/canvas/label.h"

namespace Mitosa {

/// The text layout that labels use once it is installed: each text, style and rectangle is set once and kept in
/// the engine's `TextLayoutCache`, so a canvas drawn again unchanged sets nothing.
class TextLabelLayout : public ILabelLayout {
public:
    /// Makes the engine's one and hands it to `LabelLayouts`; it leaves with the engine.
    static void Install();

    TextLabelLayout();
    ~TextLabelLayout() override;
    TextLabelLayout(const TextLabelLayout&) = delete;
    TextLabelLayout& operator=(const TextLabelLayout&) = delete;

    Vector2 Measure(std::string_view text, const LabelStyle& style, float maxWidth) const override;
    void Emit(std::string_view text, const LabelStyle& style, const Rect& area, const UiDraw& draw) const override;
};

}  // namespace Mitosa
