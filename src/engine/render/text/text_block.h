// A text with its settings and area, set again only when one of them changes.
#pragma once

#include <limits>
#include <string>
#include <string_view>

#include "engine/render/text/text_layout.h"

namespace Mitosa {

/// What a label or a world text keeps: the inputs and their layout. Asking for the layout, or measuring, sets the
/// text only when the text, the settings or the area (or the width measured at) differ from last time; a steady
/// frame does neither. `ShapeCount` says how often it did, for tests and for profiling.
class TextBlock {
public:
    /// False when nothing changed.
    bool SetText(std::string_view text);
    bool SetSettings(const TextSettings& settings);
    bool SetArea(const Rect& area);
    const std::string& Text() const { return _text; }
    const TextSettings& Settings() const { return _settings; }
    const Rect& Area() const { return _area; }

    const TextLayout& Layout();
    /// The size its text takes with lines at most `maxWidth` wide (infinite for the width of one line).
    Vector2 Measure(float maxWidth);

    int ShapeCount() const { return _shapeCount; }

private:
    struct Measured {
        float Width = 0;
        Vector2 Size{0.0f};
        bool Valid = false;
    };

    void Invalidate();

    std::string _text;
    TextSettings _settings;
    Rect _area{0, 0, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    TextLayout _layout;
    bool _shaped = false;
    /// An unbounded width and a wrapping one are asked in turn by a layout pass, so both are kept.
    Measured _measured[2];
    int _shapeCount = 0;
};

}  // namespace Mitosa
