/*
 * Keeps keys sorted by refusing earlier ones, which lets evaluation find its pair of keys by
 * binary search.
 */
#include "engine/scene/animator/animation_curve.h"

#include <algorithm>

namespace Mitosa {

bool AnimationCurve::AddKey(const Key& key) {
    // Equal times are accepted and make a jump: with keys at 0, 1, 1 and 2, time 1 reads the
    // second key at 1.
    if (!_keys.empty() && key.Time < _keys.back().Time) return false;
    _keys.push_back(key);
    return true;
}

float AnimationCurve::Duration() const {
    return _keys.empty() ? 0.0f : _keys.back().Time;
}

AnimationCurve::Value AnimationCurve::Evaluate(float time, bool stepped) const {
    if (_keys.empty()) return {};
    if (time <= _keys.front().Time) return _keys.front().Values;
    if (time >= _keys.back().Time) return _keys.back().Values;
    // The two returns above leave a time strictly between the end keys, so `next` has a key before
    // it and is not the end.
    const auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& key) { return t < key.Time; });
    const Key& to = *next;
    const Key& from = *(next - 1);
    if (stepped) return from.Values;
    const float span = to.Time - from.Time;
    const float progress = span > 0 ? Mitosa::Evaluate(to.EaseIn, (time - from.Time) / span) : 1.0f;
    Value result{};
    for (int i = 0; i < _dimensions; ++i) result[i] = from.Values[i] + (to.Values[i] - from.Values[i]) * progress;
    return result;
}

}  // namespace Mitosa
