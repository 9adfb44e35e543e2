// Turns a fast streak of feed taps into several feeds per tap.
#pragma once

#include <functional>

#include "engine/base/math.h"

namespace Mitosa::Battle {

/// Each tap within `STREAK_GAP` of game time after the previous one carries the streak on: the first three taps
/// of a streak feed once, the fourth twice, and so on up to `maxMultiplier` feeds a tap. Main thread only.
class SuperFeedProcessor {
public:
    static constexpr double STREAK_GAP = 0.18;

    /// `action` gets the point and how many feeds to make.
    SuperFeedProcessor(int maxMultiplier, std::function<void(Vector2, int)> action);

    /// One tap worth `increment` taps of the streak.
    void Invoke(Vector2 worldPosition, int increment);

    int TapsInARow() const { return _tapsInARow; }

private:
    std::function<void(Vector2, int)> _action;
    int _maxMultiplier;
    double _lastTapTime = 0.0;
    int _tapsInARow = 0;
};

}  // namespace Mitosa::Battle
