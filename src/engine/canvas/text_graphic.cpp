/*
 * Measures, places and draws a label, and maps between byte offsets in its text and positions
 * along its line. A change of text or style marks the stops stale and asks for a new layout; the
 * stops are measured again when an offset or position is next looked up. Showing edit marks also
 * works out the sideways shift, which LineStart and Populate both apply so that text, caret and
 * pointer lookups agree. Measuring and drawing the text go through the current ILabelLayout, and
 * without one the label has no preferred size.
 */
#include "engine/canvas/text_graphic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/services.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

// In UTF-8 the bytes of a character after its first have the form 10xxxxxx, so no boundary lies
// before one.
bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

/// Trails what is measured, so that spaces at the end of a prefix, which a line does not count, still count.
constexpr std::string_view kEndMark = ".";

}  // namespace

LabelLayouts& LabelLayouts::Current() {
    return Services::Get<LabelLayouts>();
}

void TextGraphic::SetText(std::string text) {
    // Setting the same text again costs neither a measurement nor a layout.
    if (text == _text) return;
    _text = std::move(text);
    _stopsStale = true;
    SetDirty();
}

void TextGraphic::SetStyle(const LabelStyle& style) {
    _fontSize = style.FontSize;
    _wrap = style.Wrap;
    _richText = style.RichText;
    _alignment = style.Alignment;
    _ellipsis = style.Ellipsis;
    // Set without comparing, so even an equal style measures and lays out again; callers that may
    // repeat a style should check first.
    _stopsStale = true;
    SetDirty();
}

void TextGraphic::ShowEditMarks(const TextEditMarks& marks) {
    _marks = marks;
    _showMarks = true;
    _editLine = true;
    FollowCaret(marks.Caret);
}

void TextGraphic::HideEditMarks() {
    _showMarks = false;
    // The label stays an input field's after the edit ends, so Populate goes on cutting it to its
    // area.
    _editLine = true;
    _shift = 0;
}

void TextGraphic::FollowCaret(std::size_t caret) {
    const RectTransform* rect = Rectangle();
    if (!rect) return;
    MeasureStops();
    const float width = rect->Size().x;
    // The caret's width is counted in, so that a caret at the very end of the line still fits.
    const float line = _stops.back().second + kCaretWidth;
    if (line <= width) {
        _shift = 0;
        return;
    }
    // The line moves only as far as the caret needs, and never leaves room at its end.
    const float along = Along(caret);
    // With a width of 100, a line of 152 and the caret at 120, a shift of 0 becomes 22, which puts
    // the caret at the right edge. Moving it back to 10 then lowers the shift to 10, which puts it
    // at the left edge.
    _shift = Clamp(_shift, along + kCaretWidth - width, along);
    _shift = Clamp(_shift, 0.0f, line - width);
}

void TextGraphic::SetDirty() {
    if (RectTransform* rect = Rectangle()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void TextGraphic::OnRectSizeChanged() {
    // Only a new width can change the wrapped height.
    const RectTransform* rect = Rectangle();
    // The width last seen is remembered, so a change of height alone, such as the one this layout
    // causes, does not start another.
    if (!rect || !_wrap || rect->Size().x == _measuredWidth) return;
    _measuredWidth = rect->Size().x;
    SetDirty();
}

float TextGraphic::PreferredSize(int axis) const {
    const ILabelLayout* layout = LabelLayouts::Current().Get();
    if (!layout) return 0.0f;
    const RectTransform* rect = Rectangle();
    // The height depends on the width the label already has, so the width must be settled before
    // the height is asked for.
    const float width = axis == 1 && _wrap && rect ? rect->Size().x : ILabelLayout::kUnbounded;
    return layout->Measure(_text, Style(), width)[axis];
}

void TextGraphic::MeasureStops() const {
    if (!_stopsStale) return;
    _stopsStale = false;
    _stops.clear();
    // The stop at offset 0 is there even for an empty text or without a layout, so reading the
    // last stop after this is valid.
    _stops.emplace_back(0, 0.0f);
    const ILabelLayout* layout = LabelLayouts::Current().Get();
    if (!layout) return;
    LabelStyle style = Style();
    style.Wrap = false;
    const float mark = layout->Measure(kEndMark, style, ILabelLayout::kUnbounded).x;
    std::string prefix;
    for (std::size_t at = 1; at <= _text.size(); ++at) {
        // In "aé" the second character takes two bytes, so the stops fall at 0, 1 and 3.
        if (at < _text.size() && IsContinuation(_text[at])) continue;
        prefix.assign(_text, 0, at);
        prefix += kEndMark;
        _stops.emplace_back(at, std::max(0.0f, layout->Measure(prefix, style, ILabelLayout::kUnbounded).x - mark));
    }
}

float TextGraphic::LineStart() const {
    const RectTransform* rect = Rectangle();
    if (!rect) return 0.0f;
    const Rect area = rect->GetRect();
    const float width = _stops.back().second;
    // The remainder by 3 picks the column of the alignment: 1 centres, 2 ends at the right edge,
    // anything else starts at the left. Populate divides by 3 to get the row.
    switch (static_cast<int>(_alignment) % 3) {
        case 1:
            return area.Center().x - width * 0.5f - _shift;
        case 2:
            return area.Max().x - width - _shift;
        default:
            return area.X - _shift;
    }
}

float TextGraphic::Along(std::size_t offset) const {
    MeasureStops();
    for (const auto& [at, x] : _stops) {
        // An offset inside a character gets the stop at that character's end, and one past the
        // text gets the end of the line.
        if (at >= offset) return x;
    }
    return _stops.back().second;
}

float TextGraphic::OffsetToX(std::size_t offset) const {
    return LineStart() + Along(offset);
}

std::size_t TextGraphic::XToOffset(float x) const {
    // LineStart reads the last stop itself, so the stops must be measured before it runs.
    MeasureStops();
    const float along = x - LineStart();
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [at, stop] : _stops) {
        const float distance = std::abs(stop - along);
        // On a tie the earlier boundary wins: between stops at 10 and 20, a position of 14 or 15
        // picks the one at 10.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

void TextGraphic::Populate(const UiDraw& draw) const {
    const ILabelLayout* layout = LabelLayouts::Current().Get();
    const RectTransform* rect = Rectangle();
    if (!rect) return;
    Rect area = rect->GetRect();
    const auto marksBand = [&] {
        const float height = _fontSize * kCaretHeight;
        switch (static_cast<int>(_alignment) / 3) {
            case 0:
                return std::pair{area.Max().y - height, height};
            case 2:
                return std::pair{area.Y, height};
            default:
                return std::pair{area.Center().y - height * 0.5f, height};
        }
    };
    const Sprite& white = RenderWorld::Current().GetAtlas().White();
    // The marks fade with the label but keep their own colours.
    const float alpha = draw.Tint.A / 255.0f;
    UiDraw marks = draw;
    UiDraw text = draw;
    // An input field's line is cut to the label's area, which stands upright on its canvas, with room for the
    // caret at either end.
    Rect clip;
    if (_editLine) {
        const Vector2 room(kCaretWidth * 0.5f, 0.0f);
        const glm::vec4 low = draw.ToWorld * glm::vec4(area.Min() - room, 0.0f, 1.0f);
        const glm::vec4 high = draw.ToWorld * glm::vec4(area.Max() + room, 0.0f, 1.0f);
        // Sorted again after the transform, since a mirrored canvas would swap the corners.
        clip = Rect::FromMinMax(glm::min(Vector2(low), Vector2(high)), glm::max(Vector2(low), Vector2(high)));
        if (draw.Clip) clip = clip.Intersection(*draw.Clip);
        // Both copies point at a local rectangle, so their clip is valid only until this call
        // returns.
        marks.Clip = text.Clip = &clip;
    }
    if (_showMarks && _marks.SelectionStart != _marks.SelectionEnd) {
        const auto [y, height] = marksBand();
        const float from = OffsetToX(_marks.SelectionStart);
        const float to = OffsetToX(_marks.SelectionEnd);
        marks.Tint = Color32::From(_marks.SelectionColour.WithAlpha(_marks.SelectionColour.A * alpha));
        // The caret may stand before or after the selection's other end, so the quad takes the
        // lower side and a positive width.
        EmitQuad({std::min(from, to), y, std::abs(to - from), height}, white.Uv, marks);
    }
    if (layout && !_text.empty()) {
        Rect shifted = area;
        // The text must move by the same shift that OffsetToX takes off, or the caret would drift
        // from its character.
        shifted.X -= _shift;
        layout->Emit(_text, Style(), shifted, text);
    }
    if (_showMarks) {
        const auto [y, height] = marksBand();
        marks.Tint = Color32::From(_marks.CaretColour.WithAlpha(_marks.CaretColour.A * alpha));
        EmitQuad({OffsetToX(_marks.Caret) - kCaretWidth * 0.5f, y, kCaretWidth, height}, white.Uv, marks);
    }
}

}  // namespace Mitosa
