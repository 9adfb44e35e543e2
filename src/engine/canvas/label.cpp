/*
 * Holds a text and its style, and leaves measuring and drawing to the layout that LabelLayouts
 * provides. A change of text, style or wrapping width marks the rectangle for a layout rebuild,
 * which can then ask for the preferred size again.
 */
#include "engine/canvas/label.h"

#include "engine/base/services.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {

LabelLayouts& LabelLayouts::Current() {
    return Services::Get<LabelLayouts>();
}

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    SetDirty();
}

void Label::SetStyle(const LabelStyle& style) {
    _style = style;
    SetDirty();
}

void Label::SetDirty() {
    if (RectTransform* rect = Rectangle()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Label::OnRectSizeChanged() {
    // Only a new width can change the wrapped height.
    const RectTransform* rect = Rectangle();
    if (!rect || !_style.Wrap || rect->Size().x == _measuredWidth) return;
    // Stored before marking, so a rebuild that changes only the height does not mark the label
    // again.
    _measuredWidth = rect->Size().x;
    SetDirty();
}

float Label::PreferredSize(int axis) const {
    const ILabelLayout* layout = LabelLayouts::Current().Get();
    if (!layout) return 0.0f;
    const RectTransform* rect = Rectangle();
    // Width is measured without a bound. The height of wrapped text depends on the rectangle's
    // current width, so that must be settled first.
    const float width = axis == 1 && _style.Wrap && rect ? rect->Size().x : ILabelLayout::kUnbounded;
    return layout->Measure(_text, _style, width)[axis];
}

void Label::Populate(const UiDraw& draw) const {
    const ILabelLayout* layout = LabelLayouts::Current().Get();
    const RectTransform* rect = Rectangle();
    if (layout && rect && !_text.empty()) layout->Emit(_text, _style, rect->GetRect(), draw);
}

}  // namespace Mitosa
