/*
 * Turns a label's style into text settings and leaves setting and drawing to the shared layout
 * cache. Installing fetches the service; its constructor registers it with the label layouts and
 * its destructor withdraws it. Measuring and drawing build their settings through one helper, so
 * font size and wrapping agree between them.
 */
#include "engine/canvas/text_label_layout.h"

#include "engine/base/services.h"
#include "engine/render/text/text_layout_cache.h"

namespace Mitosa {
namespace {

TextSettings SettingsOf(const LabelStyle& style, const Material* material = nullptr) {
    TextSettings settings;
    // A font material's outline goes into the glyphs' vertices, so labels of any such material share a draw call.
    if (material) {
        settings.OutlineWidth = material->Values().Float(MaterialPropertyNames::OutlineWidth).value_or(0.0f);
        settings.OutlineColour =
            material->Values().GetColor(MaterialPropertyNames::OutlineColor).value_or(Color::Black());
    }
    settings.FontSize = style.FontSize;
    settings.Wrap = style.Wrap;
    settings.RichText = style.RichText;
    if (style.Ellipsis) settings.Overflow = TextOverflow::Ellipsis;
    // The alignments run upper row first, left to right within a row.
    const auto index = static_cast<int>(style.Alignment);
    // Alignment 5 gives column 2 and row 1; the casts hold only while both target enums count from
    // 0 in that same order.
    settings.Horizontal = static_cast<HorizontalAlignment>(index % 3);
    settings.Vertical = static_cast<VerticalAlignment>(index / 3);
    return settings;
}

}  // namespace

void TextLabelLayout::Install() {
    Services::Get<TextLabelLayout>();
}

TextLabelLayout::TextLabelLayout() {
    LabelLayouts::Current().Use(this);
}

TextLabelLayout::~TextLabelLayout() {
    // The registry may be gone by now, or hold another layout, which must stay in use.
    if (LabelLayouts* layouts = Services::Find<LabelLayouts>(); layouts && layouts->Get() == this)
        layouts->Use(nullptr);
}

Vector2 TextLabelLayout::Measure(std::string_view text, const LabelStyle& style, float maxWidth) const {
    // No material is passed here, so an outline plays no part in the measured size.
    return TextLayoutCache::Current().Measure(text, SettingsOf(style), maxWidth);
}

void TextLabelLayout::Emit(std::string_view text, const LabelStyle& style, const Rect& area, const UiDraw& draw) const {
    if (!draw.List) return;
    TextLayoutCache::Current()
        .Get(text, SettingsOf(style, draw.Material), area)
        .Emit(draw.ToWorld, draw.Tint.ToColor(), *draw.List, draw.Clip);
}

}  // namespace Mitosa
