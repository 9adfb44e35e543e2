// Bindings that move their widget to a new value over time instead of jumping.
#pragma once

#include <cstdint>
#include <string>

#include "binding/properties.h"
#include "binding/widgets/widget_binding.h"
#include "engine/base/task.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text_graphic.h"
#include "engine/scene/tweens.h"

namespace Mitosa::Core::Bindings::Components {

/// A number on a label that counts towards each new value over `LerpTime` seconds of unscaled time, fast at first
/// and slow at the end (a square-root curve), with an optional outline fading out as it arrives. The value it
/// finds when it wakes is counted up from 0, the next one is shown at once, and later ones are counted from the
/// number on screen. `FormatString` puts the number in a text as {0}. The count runs only while the component
/// is live; switched on again, it goes on.
template <class P>
class FluidBinding : public BaseBinding<P> {
public:
    using Number = typename P::ValueType;
    std::string FormatString;

    REFLECT_CLASS(FluidBinding, (BaseBinding<P>), (FormatString), (), ())

    /// The number shown at `progress` (0..1) of a count: along the square-root curve in single precision, a whole
    /// number rounded half to even, and exactly `end` at 1.
    static Number Between(Number start, Number end, float progress);

protected:
    void Awake() override;
    void OnEnable() override { RestartCount(); }
    void OnDisable() override { _counting = 0; }
    void OnValueUpdated() override;
    virtual float LerpSeconds() const = 0;
    virtual std::string Text(Number number, bool counting) const = 0;
    void Show(Number number, bool counting);
    void ClearOutline();
    /// Counts from the start value from the next frame on, while the number shown is not the end value.
    void RestartCount();

    Number _startValue{};
    Number _currentValue{};
    Number _endValue{};
    double _lastTimeStamp = 0;
    bool _isInitialValue = false;

private:
    Task<> Count();
    /// One frame of the count: the number and the outline at the time now.
    void Step();

    Handle<TextGraphic> _label;
    Handle<Outline> _outline;
    RoutineId _counting = 0;
};

class FluidIntBinding : public FluidBinding<Binding::IntProperty> {
public:
    using FluidBase = FluidBinding<Binding::IntProperty>;
    float LerpTime = 2.0f;

    REFLECT_CLASS(FluidIntBinding, (FluidBase), (LerpTime), (), ())

protected:
    float LerpSeconds() const override { return LerpTime; }
    std::string Text(int number, bool counting) const override;
};

/// The value found when it wakes is shown at once, the next one is counted to, and later ones are shown at once.
/// Counting frames show one decimal whatever `FormatString` says.
class FluidFloatBinding : public FluidBinding<Binding::FloatProperty> {
public:
    using FluidBase = FluidBinding<Binding::FloatProperty>;
    float LerpTime = 1.0f;

    REFLECT_CLASS(FluidFloatBinding, (FluidBase), (LerpTime), (), ())

protected:
    float LerpSeconds() const override { return LerpTime; }
    std::string Text(float number, bool counting) const override;
    void OnValueUpdated() override;
};

/// Its own rectangle as a bar filled to the value: the right anchor slides between where the left and the right
/// anchors were when it woke. With `SmoothTime` a tween slides it there from where it stands.
class ProgressBarBinding : public WidgetBinding<Binding::FloatProperty, RectTransform> {
public:
    using WidgetBase = WidgetBinding<Binding::FloatProperty, RectTransform>;
    float SmoothTime = 0;

    REFLECT_CLASS(ProgressBarBinding, (WidgetBase), (SmoothTime), (), ())

    /// How far the bar stands, 0 when it has no length.
    float ShownProgress() const;

protected:
    void Capture(RectTransform& rect) override;
    void OnDestroy() override;
    void Show(RectTransform& rect, Binding::FloatProperty& property) override;

private:
    void SetProgress(float progress);

    Vector2 _initialAnchorMin{0.0f};
    Vector2 _initialAnchorMax{0.0f};
    Vector2 _initialSizeDelta{0.0f};
    TweenHandle _animationTween;
};

/// A slider that glides to each value, critically damped over `SmoothTime` of scaled time, and writes the player's
/// moves into the property; its own moves are not written back.
class SliderBinding : public WidgetBinding<Binding::FloatProperty, Slider> {
public:
    using WidgetBase = WidgetBinding<Binding::FloatProperty, Slider>;
    float SmoothTime = 0;

    REFLECT_CLASS(SliderBinding, (WidgetBase), (SmoothTime), (), ())

    /// One step of the glide from `current` to `target` over `deltaTime`; never passes the target.
    static float SmoothStep(float current, float target, float& velocity, float smoothTime, float deltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _gliding = 0; }
    void OnDestroy() override;
    void Show(Slider& slider, Binding::FloatProperty& property) override;

private:
    Task<> Glide();
    void ShowCurrent();

    float _targetValue = 0;
    float _currentValue = 0;
    float _smoothVelocity = 0;
    bool _selfChanging = false;
    RoutineId _gliding = 0;
    OwnedSubscription _changed;
};

/// Fades the canvas group and the graphic on its object to each value at one alpha unit per `FadeTime` of
/// scaled time, and calls the property's `Finish()` when a fade arrives; `Force` or no fade time sets it at once.
class AlphaFadeBinding : public BaseBinding<Binding::AlphaFadeProperty> {
public:
    REFLECT_CLASS(AlphaFadeBinding, (BaseBinding<Binding::AlphaFadeProperty>), (), (), ())

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _fading = 0; }
    void OnDestroy() override;
    void OnValueUpdated() override;

private:
    Task<> Fade(float value);
    void WriteAlpha(float alpha);
    void Arrive(float value);

    Handle<CanvasGroup> _group;
    Handle<Graphic> _graphic;
    float _alpha = 0;
    std::optional<float> _fadingTo;
    RoutineId _fading = 0;
    bool _destroyed = false;
};

/// Blends the graphic's colour to each value over the property's `LerpTime` of scaled time; the first value, a
/// `Force` one and one without a time are set at once.
class ColorLerpBinding : public BaseBinding<Binding::ColorLerpProperty> {
public:
    REFLECT_CLASS(ColorLerpBinding, (BaseBinding<Binding::ColorLerpProperty>), (), (), ())

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { _blending = 0; }
    void OnValueUpdated() override;

private:
    Task<> Blend(Color target, float lerpTime);
    void WriteColor(Color color);

    Handle<Graphic> _graphic;
    Color _color = Color::Clear();
    std::optional<Color> _blendingTo;
    bool _isInitialized = false;
    RoutineId _blending = 0;
};

}  // namespace Mitosa::Core::Bindings::Components
