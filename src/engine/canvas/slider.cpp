/*
 * Turns a pointer position into a number, and a number into anchors, for a slider and a scrollbar.
 * A left drag goes through AlongTrack, which gives a fraction of the track, and on to SetValue,
 * which stores the value, moves the rectangles and raises Changed last. The slider fits a value
 * into its range before storing it, while the scrollbar stores what it is given and clamps only to
 * draw. A press also sets the slider, but not the scrollbar.
 */
#include "engine/canvas/slider.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

int AxisOf(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight ? 0 : 1;
}

/// The rectangle a handle moves in: its parent's, or the widget's own.
const RectTransform* Track(const Handle<RectTransform>& handle, const SceneObject& widget) {
    if (handle) {
        if (const RectTransform* parent = handle->ParentRect()) return parent;
    }
    return RectTransform::Of(widget);
}

/// Where along the track the pointer is, 0..1; none when it cannot be placed.
std::optional<float> AlongTrack(const RectTransform* track, const PointerEventData& data, int axis) {
    Vector2 local;
    if (!track || !ScreenPointToLocal(*track, data.Position, data.PressCamera, local)) return std::nullopt;
    const Rect rect = track->GetRect();
    const float length = rect.Size()[axis];
    // A track without length would divide by zero; with no position given, the callers leave their
    // value alone.
    if (length <= 0) return std::nullopt;
    return Clamp01((local[axis] - rect.Min()[axis]) / length);
}

// Writes the anchors back unchanged on the other axis. An unset rectangle is skipped, so a widget
// works without a fill or a handle.
void PlaceAlong(RectTransform* rect, int axis, float from, float to) {
    if (!rect) return;
    Vector2 min = rect->AnchorMin();
    Vector2 max = rect->AnchorMax();
    min[axis] = from;
    max[axis] = to;
    rect->SetAnchors(min, max);
}

}  // namespace

// Changed is left out, so handlers of the original do not hear the copy.
Slider::Slider(const Slider& other)
    : Selectable(other),
      FillRect(other.FillRect),
      HandleRect(other.HandleRect),
      Direction(other.Direction),
      MinValue(other.MinValue),
      MaxValue(other.MaxValue),
      WholeNumbers(other.WholeNumbers),
      _value(other._value) {}

float Slider::Fit(float value) const {
    // The bounds are sorted first, so a range that runs downwards, with MinValue above MaxValue,
    // still clamps.
    float fitted = Clamp(value, std::min(MinValue, MaxValue), std::max(MinValue, MaxValue));
    if (WholeNumbers) fitted = std::round(fitted);
    return fitted;
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Slider::Set(float value, bool notify) {
    const float fitted = Fit(value);
    // Compared after fitting: with whole numbers and 3 stored, a drag to 3.4 rounds to 3 and
    // raises nothing.
    if (fitted == _value) return;
    _value = fitted;
    UpdateVisuals();
    if (notify) Changed.Raise(_value);
}

float Slider::NormalizedValue() const {
    return MinValue == MaxValue ? 0.0f : InverseLerp(MinValue, MaxValue, _value);
}

void Slider::SetNormalizedValue(float normalized) {
    // In a range from 10 down to 0, 0.25 gives 7.5.
    SetValue(Lerp(MinValue, MaxValue, normalized));
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(Direction);
    const float at = NormalizedValue();
    PlaceAlong(FillRect.Get(), axis, 0.0f, at);
    // Both anchors meet at one point, so the handle moves along the track without being stretched
    // by it.
    PlaceAlong(HandleRect.Get(), axis, at, at);
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (const auto along = AlongTrack(Track(HandleRect, Owner()), data, AxisOf(Direction))) {
        SetNormalizedValue(*along);
    }
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.Button == PointerButton::Left && IsInteractable()) SetFromPointer(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) {
    data.UseDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& data) {
    if (data.Button == PointerButton::Left && IsInteractable()) SetFromPointer(data);
}

Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other),
      HandleRect(other.HandleRect),
      Direction(other.Direction),
      _value(other._value),
      _size(other._size) {}

void Scrollbar::SetValue(float value) {
    if (value == _value) return;
    SetValueWithoutNotify(value);
    Changed.Raise(_value);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    _value = value;
    UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
    _size = Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    // With a size of 0.2, a value of 0.5 spans 0.4 to 0.6, and an overscrolled 1.3 stops at 0.8 to
    // 1.
    const float start = Clamp01(_value) * (1.0f - _size);
    PlaceAlong(HandleRect.Get(), AxisOf(Direction), start, start + _size);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) {
    data.UseDragThreshold = false;
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (data.Button != PointerButton::Left || !IsInteractable()) return;
    // The pointer holds the middle of the handle, which moves over the track less its own length.
    const auto along = AlongTrack(Track(HandleRect, Owner()), data, AxisOf(Direction));
    if (!along) return;
    const float free = 1.0f - _size;
    // With a size of 0.2, a pointer at 0.7 gives (0.7 - 0.1) / 0.8 = 0.75. A handle that fills the
    // track has nowhere to go, so the value is 0.
    SetValue(free > 0 ? Clamp01((*along - _size * 0.5f) / free) : 0.0f);
}

}  // namespace Mitosa
