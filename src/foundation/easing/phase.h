// The toolkit's easing curves: each maps progress from 0 to 1 onto a value between start and end.
#pragma once

#include "foundation/easing/ease_type.h"

namespace Mitosa::Tools::Phase {

/// (start, end, progress) → value. Only Lerp and Berp clamp the progress.
using Easing = float (*)(float start, float end, float value);

float Lerp(float start, float end, float value);
/// Angles in degrees, the short way round the circle.
float CLerp(float start, float end, float value);
/// A spring that overshoots and settles.
float Berp(float start, float end, float value);
/// A decaying shake of `amplitude`: 0 at 0 and at 1.
float Punch(float amplitude, float value);
/// Start plus (end − start) times a unit punch: it comes back to start.
float PunchDefault(float start, float end, float value);
/// The smooth step between the edges start and end, from 0 to 1.
float SmoothStep(float start, float end, float value);

float EaseInQuad(float start, float end, float value);
float EaseOutQuad(float start, float end, float value);
float EaseInOutQuad(float start, float end, float value);
float EaseInCubic(float start, float end, float value);
float EaseOutCubic(float start, float end, float value);
float EaseInOutCubic(float start, float end, float value);
float EaseInQuart(float start, float end, float value);
float EaseOutQuart(float start, float end, float value);
float EaseInOutQuart(float start, float end, float value);
float EaseInQuint(float start, float end, float value);
float EaseOutQuint(float start, float end, float value);
float EaseInOutQuint(float start, float end, float value);
float EaseInSine(float start, float end, float value);
float EaseOutSine(float start, float end, float value);
float EaseInOutSine(float start, float end, float value);
/// The exponential curves are not pinned at their ends: EaseInExpo starts at start + (end − start) / 1024.
float EaseInExpo(float start, float end, float value);
float EaseOutExpo(float start, float end, float value);
float EaseInOutExpo(float start, float end, float value);
float EaseInCirc(float start, float end, float value);
float EaseOutCirc(float start, float end, float value);
float EaseInOutCirc(float start, float end, float value);
float EaseInBounce(float start, float end, float value);
float EaseOutBounce(float start, float end, float value);
float EaseInOutBounce(float start, float end, float value);
float EaseInBack(float start, float end, float value);
float EaseOutBack(float start, float end, float value);
float EaseInOutBack(float start, float end, float value);
float EaseInElastic(float start, float end, float value);
float EaseOutElastic(float start, float end, float value);
float EaseInOutElastic(float start, float end, float value);

/// The curve of `type`; Punch gives PunchDefault and a value that names no curve gives SmoothStep.
Easing GetEasing(EaseType type);
/// The curve of `type` from 0 to 1.
float Ease(float value, EaseType type);

}  // namespace Mitosa::Tools::Phase
