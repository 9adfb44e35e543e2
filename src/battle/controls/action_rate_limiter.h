// Caps how often an action may run, for feeding: a steady stream passes, a burst is thinned before the cap.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/math.h"

namespace Mitosa::Battle {

/// Lets at most `actionsPerSecond` actions through in any second of game time. Below the cap, an attempt that finds
/// more than a quarter of that number passed in the last `SHORT_PERIOD` is dropped at random, the more likely the
/// denser the burst. A dropped attempt is not reported. Main thread only.
class ActionRateLimiter {
public:
    static constexpr double SHORT_PERIOD = 0.25;

    /// `actionsPerSecond` below 1 counts as 1.
    ActionRateLimiter(int actionsPerSecond, std::function<void(Vector2)> action);

    /// Runs the action with `worldPosition` unless it is throttled.
    void TryInvoke(Vector2 worldPosition);

    /// As of the last attempt: passed actions in the last second and in the last short period.
    int FullRate() const { return _fullRate; }
    int ShortRate() const { return _shortRate; }

private:
    /// Whether this attempt, at game time `now`, is to be dropped.
    bool IsLimited(double now);

    int _actionsPerSecond;
    std::function<void(Vector2)> _action;
    /// When the latest passed actions ran, oldest overwritten first; slots never written hold no time.
    std::vector<double> _lastActionsTime;
    std::size_t _lastActionsIndex = 0;
    int _fullRate = 0;
    int _shortRate = 0;
    float _fullPercent = 0.0f;
    float _shortPercent = 0.0f;
};

}  // namespace Mitosa::Battle
