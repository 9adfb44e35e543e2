// Widgets that hold a number picked by dragging along a track: a slider and a scrollbar.
#pragma once

#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/selectable.h"

namespace Mitosa {

enum class SliderDirection : std::uint8_t { LeftToRight, BottomToTop };
REFLECT_ENUM(SliderDirection, LeftToRight, BottomToTop)

/// Holds a value between `MinValue` and `MaxValue` (whole numbers if asked). Pressing or dragging on its track
/// (the parent of the handle, or else its own rectangle) sets it at once, without waiting for a drag threshold.
/// The fill grows from the start of the track and the handle sits at the value.
class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Handle<RectTransform> FillRect;
    Handle<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    float MinValue = 0;
    float MaxValue = 1;
    bool WholeNumbers = false;
    /// Raised with the new value, only when it really changes.
    Event<float> Changed;

    Slider() = default;
    Slider(const Slider& other);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    REFLECT_CLASS(Slider, (Selectable), (FillRect, HandleRect, Direction, MinValue, MaxValue, WholeNumbers), (),
                  (_value))

protected:
    void Start() override { UpdateVisuals(); }

private:
    float Fit(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _value = 0;
};

/// A handle along a track that stands for how far a view is scrolled. Its value is deliberately not held to
/// 0..1: a view pulled past its end reports that, and the handle stops at the end meanwhile. `Size` is the
/// handle's share of the track.
class Scrollbar : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
public:
    Handle<RectTransform> HandleRect;
    SliderDirection Direction = SliderDirection::LeftToRight;
    /// Raised with the new value, only when it really changes.
    Event<float> Changed;

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other);

    float Value() const { return _value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return _size; }
    void SetSize(float size);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

    REFLECT_CLASS(Scrollbar, (Selectable), (HandleRect, Direction), (), (_value, _size))

protected:
    void Start() override { UpdateVisuals(); }

private:
    void UpdateVisuals();

    float _value = 0;
    float _size = 0.2f;
};

}  // namespace Mitosa
