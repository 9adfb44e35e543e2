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
    _stopsStale = true;
    SetDirty();
}

void TextGraphic::ShowEditMarks(const TextEditMarks& marks) {
    _marks = marks;
    _showMarks = true;
}

void TextGraphic::HideEditMarks() {
    _showMarks = false;
}

void TextGraphic::SetDirty() {
    if (RectTransform* rect = Rectangle()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void TextGraphic::OnRectSizeChanged() {
    // Only a new width can change the wrapped height.
    const RectTransform* rect = Rectangle();
    if (!rect || !_wrap || rect->Size().x == _measuredWidth) return;
    _measuredWidth = rect->Size().x;
    SetDirty();
}

float TextGraphic::PreferredSize(int axis) const {
    const ILabelLayout* layout = LabelLayouts::Current().Get();
    if (!layout) return 0.0f;
    const RectTransform* rect = Rectangle();
    const float width = axis == 1 && _wrap && rect ? rect->Size().x : ILabelLayout::kUnbounded;
    return layout->Measure(_text, Style(), width)[axis];
}

void TextGraphic::MeasureStops() const {
    if (!_stopsStale) return;
    _stopsStale = false;
    _stops.clear();
    _stops.emplace_back(0, 0.0f);
    const ILabelLayout* layout = LabelLayouts::Current().Get();
    if (!layout) return;
    LabelStyle style = Style();
    style.Wrap = false;
    const float mark = layout->Measure(kEndMark, style, ILabelLayout::kUnbounded).x;
    std::string prefix;
    for (std::size_t at = 1; at <= _text.size(); ++at) {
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
    switch (static_cast<int>(_alignment) % 3) {
        case 1:
            return area.Center().x - width * 0.5f;
        case 2:
            return area.Max().x - width;
        default:
            return area.X;
    }
}

float TextGraphic::OffsetToX(std::size_t offset) const {
    MeasureStops();
    float along = _stops.back().second;
    for (const auto& [at, x] : _stops) {
        if (at >= offset) {
            along = x;
            break;
        }
    }
    return LineStart() + along;
}

std::size_t TextGraphic::XToOffset(float x) const {
    MeasureStops();
    const float along = x - LineStart();
    std::size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& [at, stop] : _stops) {
        const float distance = std::abs(stop - along);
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
    const Rect area = rect->GetRect();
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
    if (_showMarks && _marks.SelectionStart != _marks.SelectionEnd) {
        const auto [y, height] = marksBand();
        const float from = OffsetToX(_marks.SelectionStart);
        const float to = OffsetToX(_marks.SelectionEnd);
        marks.Tint = Color32::From(_marks.SelectionColour.WithAlpha(_marks.SelectionColour.A * alpha));
        EmitQuad({std::min(from, to), y, std::abs(to - from), height}, white.Uv, marks);
    }
    if (layout && !_text.empty()) layout->Emit(_text, Style(), area, draw);
    if (_showMarks) {
        const auto [y, height] = marksBand();
        marks.Tint = Color32::From(_marks.CaretColour.WithAlpha(_marks.CaretColour.A * alpha));
        EmitQuad({OffsetToX(_marks.Caret) - kCaretWidth * 0.5f, y, kCaretWidth, height}, white.Uv, marks);
    }
}

}  // namespace Mitosa
