/*
 * Hands the public fields to a mutable block at each request for a layout, so const callers see
 * fields that were changed directly. Bounds and drawing both start from that layout and so agree
 * on what is set.
 */
#include "engine/render/text/text_renderer.h"

#include <algorithm>

namespace Mitosa {

const TextLayout& TextRenderer::Layout() const {
    TextSettings settings;
    settings.FontSize = FontSize;
    settings.Style = Bold ? FontStyle::Bold : FontStyle::Regular;
    settings.RichText = RichText;
    settings.Horizontal = Horizontal;
    settings.Vertical = Vertical;
    settings.Overflow = Overflow;
    // A text material's outline stands over the fields', so that swapping the material restyles the text.
    settings.OutlineWidth = MaterialFloat(MaterialPropertyNames::OutlineWidth).value_or(OutlineWidth);
    settings.OutlineColour = MaterialColor(MaterialPropertyNames::OutlineColor).value_or(OutlineColour);
    // One side at zero or below opens both: an Area of (5, 0) does not wrap at 5.
    const bool open = Area.x <= 0 || Area.y <= 0;
    settings.Wrap = !open;
    constexpr float kOpen = std::numeric_limits<float>::infinity();
    _block.SetText(Text);
    _block.SetSettings(settings);
    _block.SetArea(open ? Rect{0, 0, kOpen, kOpen} : Rect::FromCenter(Vector2(0.0f), Area));
    return _block.Layout();
}

bool TextRenderer::LocalBounds(Rect& bounds) const {
    const TextLayout& layout = Layout();
    // Without glyphs `bounds` is left as the caller passed it.
    if (layout.Glyphs().empty()) return false;
    // Outlines and the soft edge reach a little beyond the advances.
    const float outline = MaterialFloat(MaterialPropertyNames::OutlineWidth).value_or(OutlineWidth);
    // Outline and reach are in ems, so FontSize turns them into world units. A negative outline
    // counts as zero and cannot shrink the box.
    const float margin = FontSize * (std::max(outline, 0.0f) + GlyphAtlas::kFieldReach);
    const Rect& set = layout.Bounds();
    bounds = {set.X - margin, set.Y - margin, set.Width + 2 * margin, set.Height + 2 * margin};
    return true;
}

void TextRenderer::Emit(const glm::mat4& toWorld, DrawList& list) const {
    Layout().Emit(toWorld, DrawTint(), list);
}

}  // namespace Mitosa
