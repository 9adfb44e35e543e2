/*
 * Holds the easing formulas as plain functions without state, and a table that finds one by its
 * EaseType. Most scale a unit curve by end - start and add start; the in-out forms join two
 * half-size curves at progress 0.5. Ease goes through GetEasing and runs the curve it finds from 0
 * to 1.
 */
#include "foundation/easing/phase.h"

#include <array>
#include <cmath>

#include "engine/base/math.h"

namespace Mitosa::Tools::Phase {
namespace {

// Makes the back curves swing about 10% of the change past the range: EaseInBack is lowest near
// progress 0.42, at about -0.1.
constexpr float kBackOvershoot = 1.70158f;
// Each half of the in-out curve covers only half of the change, so the overshoot is enlarged to
// keep the swing at about 10% of the whole.
constexpr float kInOutBackOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = kElasticPeriod / 4;
constexpr float kTwoPi = 2 * kPi;

// A sine delayed by a quarter period, so that Elastic(0) is -1. The elastic curves rely on this to
// meet start, end or the midpoint exactly where their power of two is 1.
float Elastic(float t) {
    return std::sin((t - kElasticShift) * kTwoPi / kElasticPeriod);
}

}  // namespace

float Lerp(float start, float end, float value) {
    return start + (end - start) * Clamp01(value);
}

// The result is not wrapped into 0 to 360: from 350 to 10 it climbs by 20 and ends at 370, and
// from 10 to 350 it falls to -10. A change of exactly 180 either way is taken directly.
float CLerp(float start, float end, float value) {
    constexpr float kHalfTurn = 180, kTurn = 360;
    const float change = end - start;
    if (change < -kHalfTurn) return start + (kTurn - start + end) * value;
    if (change > kHalfTurn) return start - (kTurn - end + start) * value;
    return start + change * value;
}

float Berp(float start, float end, float value) {
    // Beyond 1 the base 1 - v would be negative, and a negative base with the exponent 2.2 gives
    // no number. At v = 1 the power is 0 and w is exactly 1.
    const float v = Clamp01(value);
    const float w = (std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1 - v, 2.2f) + v) * (1 + 1.2f * (1 - v));
    return start + (end - start) * w;
}

float Punch(float amplitude, float value) {
    // The sine is not 0 at progress 1: about 0.00085 of the amplitude would be left there without
    // this test.
    if (value == 0 || value == 1) return 0;
    return amplitude * std::pow(2.0f, -10 * value) * std::sin(value * kTwoPi / kElasticPeriod);
}

// Gives the punch the three-argument shape that the table in GetEasing needs.
float PunchDefault(float start, float end, float value) {
    return start + (end - start) * Punch(1, value);
}

// Here start and end bound the input, not the result: with edges 2 and 6, a value of 3 gives t =
// 0.25 and returns 0.15625.
float SmoothStep(float start, float end, float value) {
    const float t = (Clamp(value, start, end) - start) / (end - start);
    return t * t * (3 - 2 * t);
}

float EaseInQuad(float start, float end, float value) {
    return start + (end - start) * value * value;
}

float EaseOutQuad(float start, float end, float value) {
    return start - (end - start) * value * (value - 2);
}

// The halves meet in the middle: at u = 1, w is 0 and the second formula gives start + c / 2, just
// where the first one ends.
float EaseInOutQuad(float start, float end, float value) {
    const float c = end - start, u = value * 2;
    if (u < 1) return start + c / 2 * u * u;
    const float w = u - 1;
    return start - c / 2 * (w * (w - 2) - 1);
}

float EaseInCubic(float start, float end, float value) {
    return start + (end - start) * value * value * value;
}

float EaseOutCubic(float start, float end, float value) {
    // Runs from -1 to 0, so the cube plus 1 runs from 0 to 1; halfway it is 1 - 0.125 = 0.875.
    const float u = value - 1;
    return start + (end - start) * (u * u * u + 1);
}

float EaseInOutCubic(float start, float end, float value) {
    const float c = end - start, u = value * 2;
    if (u < 1) return start + c / 2 * u * u * u;
    const float w = u - 2;
    return start + c / 2 * (w * w * w + 2);
}

float EaseInQuart(float start, float end, float value) {
    return start + (end - start) * value * value * value * value;
}

float EaseOutQuart(float start, float end, float value) {
    const float u = value - 1;
    // An even power loses the sign of u, so the curve is 1 - u^4, written here with both signs
    // turned. The cubic and quintic forms add 1 instead.
    return start - (end - start) * (u * u * u * u - 1);
}

float EaseInOutQuart(float start, float end, float value) {
    const float c = end - start, u = value * 2;
    if (u < 1) return start + c / 2 * u * u * u * u;
    const float w = u - 2;
    return start - c / 2 * (w * w * w * w - 2);
}

float EaseInQuint(float start, float end, float value) {
    return start + (end - start) * value * value * value * value * value;
}

float EaseOutQuint(float start, float end, float value) {
    const float u = value - 1;
    return start + (end - start) * (u * u * u * u * u + 1);
}

float EaseInOutQuint(float start, float end, float value) {
    const float c = end - start, u = value * 2;
    if (u < 1) return start + c / 2 * u * u * u * u * u;
    const float w = u - 2;
    return start + c / 2 * (w * w * w * w * w + 2);
}

float EaseInSine(float start, float end, float value) {
    const float c = end - start;
    return start + c - c * std::cos(value * kPi / 2);
}

float EaseOutSine(float start, float end, float value) {
    return start + (end - start) * std::sin(value * kPi / 2);
}

float EaseInOutSine(float start, float end, float value) {
    // The cosine falls from 1 to -1, so the bracket runs from 0 to -2 and half of it, subtracted,
    // covers the whole change.
    return start - (end - start) / 2 * (std::cos(kPi * value) - 1);
}

float EaseInExpo(float start, float end, float value) {
    return start + (end - start) * std::pow(2.0f, 10 * (value - 1));
}

// Ends 1/1024 of the change short of end, the mirror image of EaseInExpo's start.
float EaseOutExpo(float start, float end, float value) {
    return start + (end - start) * (1 - std::pow(2.0f, -10 * value));
}

// Each end misses by 1/2048 of the change, since the gap is halved along with the curve; at u = 1
// both branches give the midpoint.
float EaseInOutExpo(float start, float end, float value) {
    const float c = end - start, u = value * 2;
    if (u < 1) return start + c / 2 * std::pow(2.0f, 10 * (u - 1));
    return start + c / 2 * (2 - std::pow(2.0f, -10 * (u - 1)));
}

float EaseInCirc(float start, float end, float value) {
    // Progress beyond 1 makes the root's argument negative, and the result is then not a number.
    return start - (end - start) * (std::sqrt(1 - value * value) - 1);
}

float EaseOutCirc(float start, float end, float value) {
    const float u = value - 1;
    return start + (end - start) * std::sqrt(1 - u * u);
}

float EaseInOutCirc(float start, float end, float value) {
    const float c = end - start, u = value * 2;
    if (u < 1) return start - c / 2 * (std::sqrt(1 - u * u) - 1);
    const float w = u - 2;
    return start + c / 2 * (std::sqrt(1 - w * w) + 1);
}

// Four parabolas of the same steepness. As kSlope is kSpan squared, the first reaches end at
// progress 1 / 2.75, about 0.364. The later ones dip to 0.75, 0.9375 and 0.984375 of the change
// and touch end again where they join, so the curve has no jumps.
float EaseOutBounce(float start, float end, float value) {
    constexpr float kSlope = 7.5625f, kSpan = 2.75f;
    const float c = end - start;
    if (value < 1 / kSpan) return start + c * (kSlope * value * value);
    if (value < 2 / kSpan) {
        const float u = value - 1.5f / kSpan;
        return start + c * (kSlope * u * u + 0.75f);
    }
    if (value < 2.5f / kSpan) {
        const float u = value - 2.25f / kSpan;
        return start + c * (kSlope * u * u + 0.9375f);
    }
    const float u = value - 2.625f / kSpan;
    return start + c * (kSlope * u * u + 0.984375f);
}

float EaseInBounce(float start, float end, float value) {
    // EaseOutBounce run backwards and turned upside down: at progress 0 it takes off the whole
    // change and leaves start.
    return end - EaseOutBounce(0, end - start, 1 - value);
}

float EaseInOutBounce(float start, float end, float value) {
    const float c = end - start;
    if (value < 0.5f) return start + 0.5f * EaseInBounce(0, c, value * 2);
    // Both halves ease over 0 to c and are then halved; this one starts from the midpoint.
    return start + c / 2 + 0.5f * EaseOutBounce(0, c, value * 2 - 1);
}

float EaseInBack(float start, float end, float value) {
    return start + (end - start) * value * value * ((kBackOvershoot + 1) * value - kBackOvershoot);
}

float EaseOutBack(float start, float end, float value) {
    const float u = value - 1;
    return start + (end - start) * (u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1);
}

float EaseInOutBack(float start, float end, float value) {
    const float c = end - start, u = value * 2;
    if (u < 1) return start + c / 2 * (u * u * ((kInOutBackOvershoot + 1) * u - kInOutBackOvershoot));
    const float w = u - 2;
    return start + c / 2 * (w * w * ((kInOutBackOvershoot + 1) * w + kInOutBackOvershoot) + 2);
}

float EaseInElastic(float start, float end, float value) {
    // The formula alone would be off by about 0.0005 of the change here, because the decayed wave
    // is not yet 0.
    if (value == 0) return start;
    if (value == 1) return end;
    return start - (end - start) * std::pow(2.0f, 10 * (value - 1)) * Elastic(value - 1);
}

float EaseOutElastic(float start, float end, float value) {
    if (value == 0) return start;
    if (value == 1) return end;
    const float c = end - start;
    return start + c + c * std::pow(2.0f, -10 * value) * Elastic(value);
}

float EaseInOutElastic(float start, float end, float value) {
    if (value == 0) return start;
    if (value == 1) return end;
    // Runs from -1 to 1 with the join at 0, where Elastic is -1 and the second formula gives start
    // + c / 2.
    const float c = end - start, a = 2 * value - 1;
    if (a < 0) return start - c / 2 * std::pow(2.0f, 10 * a) * Elastic(a);
    return start + c + c / 2 * std::pow(2.0f, -10 * a) * Elastic(a);
}

Easing GetEasing(EaseType type) {
    // In the order of EaseType.
    static constexpr std::array<Easing, 34> kCurves{
        CLerp,         Lerp,           Berp,           PunchDefault,  EaseInQuad,     EaseOutQuad,      EaseInOutQuad,
        EaseInCubic,   EaseOutCubic,   EaseInOutCubic, EaseInQuart,   EaseOutQuart,   EaseInOutQuart,   EaseInQuint,
        EaseOutQuint,  EaseInOutQuint, EaseInSine,     EaseOutSine,   EaseInOutSine,  EaseInExpo,       EaseOutExpo,
        EaseInOutExpo, EaseInCirc,     EaseOutCirc,    EaseInOutCirc, EaseInBounce,   EaseOutBounce,    EaseInOutBounce,
        EaseInBack,    EaseOutBack,    EaseInOutBack,  EaseInElastic, EaseOutElastic, EaseInOutElastic,
    };
    // The unsigned step turns a negative number into a very large index, so the one comparison
    // below catches both ends of the range.
    const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(type));
    return index < kCurves.size() ? kCurves[index] : SmoothStep;
}

float Ease(float value, EaseType type) {
    // Over 0 to 1 the SmoothStep fallback also behaves as an easing curve, since its edges and its
    // results then share one range.
    return GetEasing(type)(0, 1, value);
}

}  // namespace Mitosa::Tools::Phase
