/*
 * Spreads each new property value over frames. An update stores a target and starts a coroutine,
 * or a tween for the bar, which moves a remembered value and writes it to the widget. A routine id
 * of 0 means nothing is running: a routine zeroes it on finishing and disabling zeroes it too, so
 * enabling can start one again. Targets stay in fields meanwhile, so an interrupted count, glide,
 * fade or blend goes on from where it stood.
 */
#include "binding/widgets/animated_bindings.h"

#include <cmath>
#include <limits>

#include "binding/widgets/widget_lookup.h"
#include "engine/base/format.h"
#include "engine/base/frame_time.h"
#include "engine/base/number_format.h"
#include "engine/base/text.h"
#include "engine/base/waits.h"

namespace Mitosa::Core::Bindings::Components {

using namespace Binding;

namespace {

/// Below this a count or a blend takes no time at all.
constexpr float kInstantLerpTime = 0.01f;

double Now() {
    return FrameTime::Current().UnscaledTime;
}

float DeltaTime() {
    return static_cast<float>(FrameTime::Current().DeltaTime);
}

}  // namespace

template <class P>
void FluidBinding<P>::Awake() {
    // A copy of a component that has run (a cloned row) starts over.
    _isInitialValue = false;
    _startValue = _currentValue = _endValue = Number{};
    _label = FindLabel(this->Owner());
    _outline = this->Owner().template GetComponent<Outline>();
    FormatString = std::string(Trim(FormatString));
    // The flag is still false here, so a value delivered during the base Awake is counted up from
    // zero. Raising it afterwards makes the next update the one shown at once.
    BaseBinding<P>::Awake();
    _isInitialValue = true;
}

template <class P>
void FluidBinding<P>::RestartCount() {
    this->StopRoutine(_counting);
    _counting = 0;
    if (_currentValue != _endValue && this->Property() && this->IsActiveAndEnabled()) {
        _counting = this->StartRoutine(Count());
    }
}

template <class P>
void FluidBinding<P>::OnValueUpdated() {
    const auto* property = this->TypedProperty();
    if (!property) return;
    const Number value = property->Value();
    if (_isInitialValue) {
        _isInitialValue = false;
        _startValue = _currentValue = _endValue = value;
        ClearOutline();
        Show(_endValue, false);
    } else {
        // Starting from the number on screen avoids a jump: a count from 0 to 100 that stands at
        // 50 when 200 arrives runs on from 50, with the full time again.
        _startValue = _currentValue;
        _endValue = value;
        Show(_currentValue, false);
    }
    _lastTimeStamp = Now();
    RestartCount();
}

template <class P>
Task<> FluidBinding<P>::Count() {
    while (_currentValue != _endValue) {
        Step();
        if (_currentValue == _endValue) break;
        co_await NextFrame();
    }
    _counting = 0;
}

template <class P>
void FluidBinding<P>::Step() {
    const float lerpTime = LerpSeconds();
    // A very short time counts as finished, which also keeps a zero out of the division. Half a
    // second into a two-second count gives 0.25.
    const float progress =
        lerpTime <= kInstantLerpTime ? 1.0f : Clamp01(static_cast<float>((Now() - _lastTimeStamp) / lerpTime));
    _currentValue = Between(_startValue, _endValue, progress);
    if (Outline* outline = _outline.Get(); outline && _label) {
        outline->EffectColor = _label->Tint.WithAlpha(1.0f - progress);
    }
    Show(_currentValue, true);
}

template <class P>
typename FluidBinding<P>::Number FluidBinding<P>::Between(Number start, Number end, float progress) {
    // Arrives exactly: single precision cannot hold every large integer, and the count must end.
    if (progress >= 1.0f) return end;
    const float from = static_cast<float>(start);
    // The root makes the start fast: from 0 to 100, a progress of 0.25 already shows 50. The inner
    // max keeps negative numbers out of it.
    const float shown = from + (static_cast<float>(end) - from) * std::min(std::sqrt(std::max(progress, 0.0f)), 1.0f);
    if constexpr (std::is_integral_v<Number>) {
        return RoundToInt(shown);
    } else {
        return shown;
    }
}

template <class P>
void FluidBinding<P>::Show(Number number, bool counting) {
    if (TextGraphic* label = _label.Get()) label->SetText(Text(number, counting));
}

template <class P>
void FluidBinding<P>::ClearOutline() {
    if (Outline* outline = _outline.Get()) outline->EffectColor = Color::Clear();
}

// The template bodies are in this source file, so these instantiations provide them to other
// sources; another number type needs its own line.
template class FluidBinding<IntProperty>;
template class FluidBinding<FloatProperty>;

std::string FluidIntBinding::Text(int number, bool) const {
    if (FormatString.empty()) return std::to_string(number);
    return Format(FormatString, number);
}

std::string FluidFloatBinding::Text(float number, bool counting) const {
    if (counting || FormatString.empty()) return FormatNumber(number, "0.0").value_or(NumberText(number));
    return Format(FormatString, number);
}

// The flag picks the opposite branches from the base class: waking with 3 shows 3 at once, a
// following 8 is counted from 3, and a later 10 is shown at once. In the direct branch all three
// numbers are equal, so RestartCount only stops a count still running.
void FluidFloatBinding::OnValueUpdated() {
    const auto* value = TypedProperty();
    if (!value) return;
    if (_isInitialValue) {
        _isInitialValue = false;
        _startValue = _currentValue = _endValue;
        _endValue = value->Value();
    } else {
        _startValue = _currentValue = _endValue = value->Value();
        Show(_endValue, false);
        ClearOutline();
    }
    _lastTimeStamp = Now();
    RestartCount();
}

// These stay the reference for an empty and a full bar. SetProgress moves the live right anchor,
// so that one cannot serve as the full length.
void ProgressBarBinding::Capture(RectTransform& rect) {
    _initialAnchorMin = rect.AnchorMin();
    _initialAnchorMax = rect.AnchorMax();
    _initialSizeDelta = rect.SizeDelta();
}

void ProgressBarBinding::OnDestroy() {
    // The tween's callback holds a bare this, so it must end before the object does.
    _animationTween.Kill();
    WidgetBase::OnDestroy();
}

float ProgressBarBinding::ShownProgress() const {
    const RectTransform* rect = Widget();
    const float span = _initialAnchorMax.x - _initialAnchorMin.x;
    if (!rect || span == 0) return 0.0f;
    return (rect->AnchorMax().x - _initialAnchorMin.x) / span;
}

void ProgressBarBinding::SetProgress(float progress) {
    RectTransform* rect = Widget();
    if (!rect) return;
    const Vector2 min(_initialAnchorMin.x, rect->AnchorMin().y);
    // With captured anchors at 0.2 and 0.8, a progress of 0.25 puts the right anchor at 0.35.
    // Progress is not clamped: 1.5 puts it at 1.1.
    const Vector2 max(_initialAnchorMin.x + (_initialAnchorMax.x - _initialAnchorMin.x) * progress,
                      rect->AnchorMax().y);
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(Vector2(_initialSizeDelta.x, rect->SizeDelta().y));
}

void ProgressBarBinding::Show(RectTransform&, FloatProperty& property) {
    _animationTween.Kill();
    const float value = property.Value();
    if (SmoothTime <= 0) {
        SetProgress(value);
        return;
    }
    _animationTween =
        Tweens::Current().Float(ShownProgress(), value, SmoothTime, [this](float progress) { SetProgress(progress); });
}

float SliderBinding::SmoothStep(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float time = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / time;
    const float x = omega * deltaTime;
    const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * k;
    float result = target + (change + temp) * k;
    // True when the step has crossed the target from either side. Stopping there with no velocity
    // keeps the slider from swinging back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = 0;
    }
    return result;
}

void SliderBinding::Awake() {
    _gliding = 0;
    _smoothVelocity = 0;
    WidgetBase::Awake();
    if (const FloatProperty* property = TypedProperty()) _targetValue = _currentValue = property->Value();
    ShowCurrent();
    StopRoutine(_gliding);
    _gliding = 0;
    Slider* slider = Widget();
    if (!slider) return;
    _changed = slider->Changed.Subscribe([this](float value) {
        // ShowCurrent raises this flag while it moves the slider. Without the check, a glide frame
        // could pass for the player's move and write an in-between value to the property.
        if (_selfChanging) return;
        // Equal values leave a running glide no gap, so it ends by itself. They are set before the
        // property is written, so an update coming back finds nothing left to glide.
        _targetValue = _currentValue = value;
        _smoothVelocity = 0;
        if (FloatProperty* property = TypedProperty()) property->SetValue(value);
    });
}

void SliderBinding::OnEnable() {
    if (!_gliding && _currentValue != _targetValue) _gliding = StartRoutine(Glide());
}

void SliderBinding::OnDestroy() {
    _changed.Reset();
    WidgetBase::OnDestroy();
}

void SliderBinding::Show(Slider&, FloatProperty& property) {
    _targetValue = property.Value();
    // A running glide reads the target every frame, so it bends towards the new one and keeps its
    // velocity.
    if (!_gliding && IsActiveAndEnabled()) _gliding = StartRoutine(Glide());
}

Task<> SliderBinding::Glide() {
    constexpr float kRelative = 1e-6f;
    const float floor = std::numeric_limits<float>::denorm_min() * 8;
    while (true) {
        const float gap = std::abs(_targetValue - _currentValue);
        // The tolerance is a millionth of the larger value, about 0.001 near 1000. The floor
        // covers both being zero, where a gap of 0 would not be below a tolerance of 0.
        if (gap < std::max(kRelative * std::max(std::abs(_currentValue), std::abs(_targetValue)), floor)) break;
        _currentValue = SmoothStep(_currentValue, _targetValue, _smoothVelocity, SmoothTime, DeltaTime());
        ShowCurrent();
        co_await NextFrame();
    }
    _gliding = 0;
}

void SliderBinding::ShowCurrent() {
    Slider* slider = Widget();
    if (!slider) return;
    _selfChanging = true;
    slider->SetValue(_currentValue);
    _selfChanging = false;
}

void AlphaFadeBinding::Awake() {
    _fading = 0;
    _fadingTo.reset();
    _group = Owner().GetComponent<CanvasGroup>();
    _graphic = Owner().GetComponent<Graphic>();
    BaseBinding::Awake();
}

void AlphaFadeBinding::OnDestroy() {
    _destroyed = true;
    BaseBinding::OnDestroy();
}

void AlphaFadeBinding::OnEnable() {
    // A fade that could not run while the component was off (its first value included) goes on from where it is.
    if (_fadingTo && !_fading) _fading = StartRoutine(Fade(*_fadingTo));
}

void AlphaFadeBinding::WriteAlpha(float alpha) {
    if (CanvasGroup* group = _group.Get()) group->Alpha = alpha;
    if (Graphic* graphic = _graphic.Get()) graphic->Tint.A = alpha;
    _alpha = alpha;
}

void AlphaFadeBinding::Arrive(float value) {
    WriteAlpha(value);
    _fadingTo.reset();
    _fading = 0;
    // The fade is over before anyone hears of it, so a handler that fades again starts afresh.
    if (AlphaFadeProperty* property = TypedProperty()) property->Finish();
}

void AlphaFadeBinding::OnValueUpdated() {
    AlphaFadeProperty* property = TypedProperty();
    if (_destroyed || !property) return;
    // Finish is called only from Arrive, so neither a fade dropped here nor a value set at once
    // reports an end.
    StopRoutine(_fading);
    _fading = 0;
    _fadingTo.reset();
    const float value = property->Value();
    if (property->FadeTime() == 0 || property->Force()) {
        WriteAlpha(value);
        return;
    }
    _fadingTo = value;
    if (IsActiveAndEnabled()) _fading = StartRoutine(Fade(value));
}

Task<> AlphaFadeBinding::Fade(float value) {
    const bool down = _alpha > value;
    float remaining = std::abs(value - _alpha);
    while (remaining > 0) {
        WriteAlpha(down ? value + remaining : value - remaining);
        const AlphaFadeProperty* property = TypedProperty();
        const float fadeTime = property ? property->FadeTime() : 0.0f;
        // The fade time is read afresh each frame and covers one whole unit of alpha: at 2
        // seconds, a 0.1 second frame takes off 0.05, so 0.2 to 1 needs about 1.6 seconds. Without
        // a property the fade ends on the next frame.
        remaining = fadeTime == 0 ? 0.0f : remaining - DeltaTime() / fadeTime;
        co_await NextFrame();
    }
    Arrive(value);
}

void ColorLerpBinding::Awake() {
    _isInitialized = false;
    _blending = 0;
    _blendingTo.reset();
    _graphic = Owner().GetComponent<Graphic>();
    BaseBinding::Awake();
}

void ColorLerpBinding::OnEnable() {
    const ColorLerpProperty* property = TypedProperty();
    // A resumed blend starts from the colour it had reached, but takes the full time again.
    if (_blendingTo && !_blending && property) _blending = StartRoutine(Blend(*_blendingTo, property->LerpTime()));
}

void ColorLerpBinding::WriteColor(Color color) {
    if (Graphic* graphic = _graphic.Get()) graphic->Tint = color;
    _color = color;
}

void ColorLerpBinding::OnValueUpdated() {
    const ColorLerpProperty* property = TypedProperty();
    if (!property) return;
    StopRoutine(_blending);
    _blending = 0;
    _blendingTo.reset();
    const Color value = property->Value();
    if (!_isInitialized || property->LerpTime() <= 0 || property->Force()) {
        _isInitialized = true;
        WriteColor(value);
        return;
    }
    _blendingTo = value;
    if (IsActiveAndEnabled()) _blending = StartRoutine(Blend(value, property->LerpTime()));
}

Task<> ColorLerpBinding::Blend(Color target, float lerpTime) {
    const Color start = _color;
    float remaining = lerpTime;
    while (remaining > 0) {
        const float t = Clamp01((lerpTime - remaining) / lerpTime);
        WriteColor(start + (target - start) * t);
        remaining -= DeltaTime();
        co_await NextFrame();
    }
    // The loop stops short of the target, so the exact colour is written here.
    WriteColor(target);
    _blendingTo.reset();
    _blending = 0;
}

}  // namespace Mitosa::Core::Bindings::Components
