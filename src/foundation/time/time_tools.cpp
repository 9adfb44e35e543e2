/*
 * Advances millisecond clocks once per frame and once per fixed step, then runs the callbacks
 * listed for that step. RegisterCoreTimers asks for both steps to be put into the engine's loop
 * and takes the uptime that the real clock counts from; the scaled and fixed clocks instead add up
 * whole milliseconds at each step. The state lives in the engine's services, so the static methods
 * fetch it on each call.
 */
#include "foundation/time/time_tools.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/services.h"
#include "engine/scene/frame_loop.h"
#include "foundation/time/engine_loop_utils.h"

namespace Mitosa::Tools {
namespace {

// Kind only makes the types distinct, so that each event gets a list of its own from Services.
template <int Kind>
struct EventList {
    std::vector<std::function<void()>> Events;
};

/// From the last to the first, over the entries there when the walk began; an entry runs from a copy, so that a
/// callback may change the list.
void RunBackwards(const std::vector<std::function<void()>>& events) {
    for (std::size_t i = events.size(); i-- > 0;) {
        // A callback may have shortened the list: if entry 2 of three clears it, indexes 1 and 0
        // are passed over.
        if (i >= events.size()) continue;
        const std::function<void()> event = events[i];
        if (event) CallGuarded(event);
    }
}

}  // namespace

TimeTools& TimeTools::Current() {
    return Services::Get<TimeTools>();
}

std::vector<std::function<void()>>& TimeEvent::UpdateEvents() {
    return Services::Get<EventList<0>>().Events;
}
std::vector<std::function<void()>>& FixedTimeEvent::UpdateEvents() {
    return Services::Get<EventList<1>>().Events;
}
std::vector<std::function<void()>>& PhasedTimeEvent::UpdateEvents() {
    return Services::Get<EventList<2>>().Events;
}

std::int64_t TimeTools::GetUptimeInMS() {
    return std::llround(Clock::Uptime() * 1000.0);
}

double TimeTools::StaticRealTime() {
    return static_cast<double>(GetUptimeInMS() - Current().InitialTimeMs) / 1000.0 + kOffsetS;
}

void TimeTools::RegisterCoreTimers() {
    TimeTools& tools = Current();
    // A second pair of steps would count each tick twice and make the fixed clock run at double
    // speed.
    if (tools._registered) return;
    tools._registered = true;
    LoopStep& loop = FrameLoop::Current().Description();
    EngineLoopUtils::SetBefore(loop, LoopSteps::ScriptUpdate, &TimerUpdate, kUpdateCall);
    EngineLoopUtils::SetBefore(loop, LoopSteps::ScriptFixedUpdate, &TimerFixedUpdate, kFixedUpdateCall);
    tools.InitialTimeMs = GetUptimeInMS();
    tools.PrevTimeMs = 0;
    tools.LongTimeMs = 0;
}

void TimeTools::TimerUpdate() {
    TimeTools& t = Current();
    ++t.TimeTicks;
    t.PrevTimeMs = t.LongTimeMs;
    t.LongTimeMs = GetUptimeInMS() - t.InitialTimeMs;
    t.DeltaTimeMs = t.LongTimeMs - t.PrevTimeMs;
    const double scale = FrameTime::Current().TimeScale;
    // At scale 1 the integer is taken as it is, without a trip through float; at 0.5 a frame of 16
    // ms adds 8.
    const std::int64_t scaled =
        scale == 1.0 ? t.DeltaTimeMs
                     : RoundToInt<std::int32_t>(static_cast<float>(scale) * static_cast<float>(t.DeltaTimeMs));
    t.LongTimeMs_Scaled += scaled;
    t.LongTimeS_Scaled = t.LongTimeMs_Scaled / 1000;
    t.DoubleTimeS_Scaled = static_cast<double>(t.LongTimeMs_Scaled) / 1000.0 + kOffsetS;
    t.LongTimeS = t.LongTimeMs / 1000;
    t.DoubleTimeS = static_cast<double>(t.LongTimeMs) / 1000.0 + kOffsetS;
    RunBackwards(TimeEvent::UpdateEvents());
    RunBackwards(PhasedTimeEvent::UpdateEvents());
}

void TimeTools::TimerFixedUpdate() {
    TimeTools& t = Current();
    ++t.FixedTicks;
    const float step = static_cast<float>(FrameTime::Current().FixedDeltaTime);
    // Counts steps, not elapsed uptime: at 0.02 s each adds 20 ms, so 50 steps bring FixedTimeS to
    // 1.
    t.FixedTimeMs += RoundToInt<std::int32_t>(step * 1000.0f);
    t.FixedTimeS = t.FixedTimeMs / 1000;
    t.FixedDoubleTimeS = static_cast<double>(t.FixedTimeMs) / 1000.0;
    RunBackwards(FixedTimeEvent::UpdateEvents());
}

}  // namespace Mitosa::Tools
