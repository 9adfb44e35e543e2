#include "battle/controls/super_feed_processor.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/base/frame_time.h"

namespace Mitosa::Battle {
namespace {

/// Taps of a streak that feed only once before the multiplier starts to grow.
constexpr int kPlainTaps = 2;

}  // namespace

SuperFeedProcessor::SuperFeedProcessor(int maxMultiplier, std::function<void(Vector2, int)> action)
    : _action(std::move(action)), _maxMultiplier(std::max(maxMultiplier, 1)) {}

void SuperFeedProcessor::Invoke(Vector2 worldPosition, int increment) {
    const double now = FrameTime::Current().Time;
    std::int64_t taps = increment;
    if (now <= _lastTapTime + STREAK_GAP) taps += _tapsInARow;
    // Past the full multiplier a longer streak changes nothing, so it is not counted further and cannot wrap.
    const std::int64_t ceiling = static_cast<std::int64_t>(_maxMultiplier) + kPlainTaps;
    _tapsInARow = static_cast<int>(std::clamp<std::int64_t>(taps, -ceiling, ceiling));
    _lastTapTime = now;
    const int multiplier = static_cast<int>(std::clamp<std::int64_t>(taps - kPlainTaps, 1, _maxMultiplier));
    if (_action) _action(worldPosition, multiplier);
}

}  // namespace Mitosa::Battle
