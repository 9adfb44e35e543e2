/*
 * Keeps one layout and two measured sizes; a setter given a new value clears the flags it affects,
 * and the next Layout or Measure shapes again.
 */
#include "engine/render/text/text_block.h"

#include <cmath>

namespace Mitosa {

bool TextBlock::SetText(std::string_view text) {
    if (text == _text) return false;
    _text.assign(text);
    Invalidate();
    return true;
}

bool TextBlock::SetSettings(const TextSettings& settings) {
    if (settings == _settings) return false;
    _settings = settings;
    Invalidate();
    return true;
}

bool TextBlock::SetArea(const Rect& area) {
    if (area == _area) return false;
    _area = area;
    // Measured sizes stay valid, since Measure does not read the area.
    _shaped = false;
    return true;
}

void TextBlock::Invalidate() {
    _shaped = false;
    _measured[0].Valid = _measured[1].Valid = false;
}

const TextLayout& TextBlock::Layout() {
    if (!_shaped) {
        _layout.Shape(_text, _settings, _area);
        _shaped = true;
        ++_shapeCount;
    }
    return _layout;
}

Vector2 TextBlock::Measure(float maxWidth) {
    // Slot 1 serves finite widths and slot 0 the rest, so asking 300 and infinity in turn measures
    // each once.
    Measured& slot = _measured[std::isfinite(maxWidth) ? 1 : 0];
    if (!slot.Valid || slot.Width != maxWidth) {
        slot = {maxWidth, TextLayout::Measure(_text, _settings, maxWidth), true};
        ++_shapeCount;
    }
    return slot.Size;
}

}  // namespace Mitosa
