#include "battle/controls/action_rate_limiter.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/base/frame_time.h"
#include "engine/base/random.h"
#include "engine/base/services.h"

namespace Mitosa::Battle {
namespace {

/// The share of the cap at which every attempt is refused.
constexpr float kFullLimit = 0.99f;
/// Above the short period's share of the cap, the chance of a drop grows by one for this many times that share.
constexpr float kShortSpread = 3.0f;

}  // namespace

ActionRateLimiter::ActionRateLimiter(int actionsPerSecond, std::function<void(Vector2)> action)
    : _actionsPerSecond(std::max(actionsPerSecond, 1)),
      _action(std::move(action)),
      // A slot that never held an action must not count as one taken when the clock was at 0.
      _lastActionsTime(static_cast<std::size_t>(_actionsPerSecond), -std::numeric_limits<double>::infinity()) {}

bool ActionRateLimiter::IsLimited(double now) {
    _fullRate = 0;
    _shortRate = 0;
    for (const double time : _lastActionsTime) {
        if (time < now - 1.0) continue;
        ++_fullRate;
        if (time >= now - SHORT_PERIOD) ++_shortRate;
    }
    _fullPercent = static_cast<float>(_fullRate) / static_cast<float>(_actionsPerSecond);
    _shortPercent = static_cast<float>(_shortRate) / (static_cast<float>(_actionsPerSecond) * 0.25f);
    if (_fullPercent >= kFullLimit) return true;
    return Services::Get<Random>().Value() < Clamp01((_shortPercent - 1.0f) / kShortSpread);
}

void ActionRateLimiter::TryInvoke(Vector2 worldPosition) {
    const double now = FrameTime::Current().Time;
    if (IsLimited(now)) return;
    if (_action) _action(worldPosition);
    _lastActionsTime[_lastActionsIndex] = now;
    _lastActionsIndex = (_lastActionsIndex + 1) % _lastActionsTime.size();
}

}  // namespace Mitosa::Battle
