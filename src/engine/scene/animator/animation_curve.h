// A value of one to four numbers that changes over time between keys.
#pragma once

#include <array>
#include <vector>

#include "engine/scene/ease.h"

namespace Mitosa {

/// Keys in rising time order. Before the first key the curve holds the first value, after the last the last one.
/// Between two keys it moves with the later key's ease, or, read stepped (for switches), holds each key's value
/// until the next key's time.
class AnimationCurve {
public:
    static constexpr int kMaxDimensions = 4;
    using Value = std::array<float, kMaxDimensions>;

    struct Key {
        float Time = 0;
        Value Values{};
        Ease EaseIn = Ease::Linear;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(int dimensions) : _dimensions(dimensions) {}

    int Dimensions() const { return _dimensions; }
    /// False, with nothing changed, when `key` comes before the last key.
    bool AddKey(const Key& key);
    const std::vector<Key>& Keys() const { return _keys; }
    /// The time of the last key; 0 for an empty curve.
    float Duration() const;

    Value Evaluate(float time, bool stepped = false) const;

private:
    std::vector<Key> _keys;
    int _dimensions = 1;
};

}  // namespace Mitosa
