/*
 * Runs delayed callbacks, queued routines and frame events from the component's update steps. Work
 * from other threads enters through a locked list, which Update moves into the main list before it
 * walks the due callbacks, starts and stops routines and raises its events. Callbacks and routines
 * may queue more work while they run, so the loops allow for lists that grow. FixedUpdate records
 * the game time from which InterpolationPhase measures how far a frame has come.
 */
#include "foundation/time/time_controller.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/frame_time.h"
#include "engine/base/waits.h"
#include "engine/scene/application.h"

namespace Mitosa::Tools {
namespace {

double GameTime() {
    return FrameTime::Current().Time;
}

// The action is a by-value parameter, so the coroutine keeps its own copy across the wait; the
// lambda that made the task may be gone by then.
Task<> CallAtEndOfFrame(std::function<void()> action) {
    co_await NextFrame(FrameStep::EndOfFrame);
    if (action) action();
}

}  // namespace

void TimeController::Awake() {
    ComponentSingleton::Awake();
    _mainThreadId = std::this_thread::get_id();
    Application& application = Application::Current();
    _pauseSubscription = application.PauseChanged.Subscribe([this](bool paused) { OnPauseEvent.Raise(paused); });
    _focusSubscription = application.FocusChanged.Subscribe([this](bool focused) {
        Prod::Log(fmt::format("Application focus changed: {}", focused ? "True" : "False"), *this);
        OnFocusEvent.Raise(focused);
    });
}

void TimeController::OnDestroy() {
    // Both handlers capture this, so they must not outlive the component.
    _pauseSubscription.Dispose();
    _focusSubscription.Dispose();
    ComponentSingleton::OnDestroy();
}

void TimeController::OnApplicationQuit() {
    Prod::Log("Application is quitting", *this);
    _isApplicationQuitting = true;
    OnQuitEvent.Raise();
    ComponentSingleton::OnApplicationQuit();
}

std::shared_ptr<ActionHolder> TimeController::AddCallback(float delay, std::function<void()> callback, bool realtime) {
    if (!callback) return nullptr;
    const double now = realtime ? Clock::Uptime() : GameTime();
    // The due time is absolute and must come from the clock that IsReady later reads: a delay of 2
    // at game time 10 is due at 12.
    auto holder = std::make_shared<ActionHolder>(static_cast<float>(now + delay), realtime, std::move(callback));
    _callbacks.push_back(holder);
    return holder;
}

void TimeController::RemoveCallback(const std::shared_ptr<ActionHolder>& callback) {
    if (!callback) return;
    // During a walk the holder may sit in _walking, out of reach of the erase below; the flag is
    // what makes RunCallbacks skip it.
    callback->Removed = true;
    std::erase(_callbacks, std::shared_ptr<IActionHolder>(callback));
}

void TimeController::CallFromMainThread(std::function<void()> action) {
    if (!action) return;
    if (std::this_thread::get_id() == _mainThreadId) {
        action();
        return;
    }
    Hand(std::make_shared<ActionHolder>(0.0f, true, std::move(action)));
}

void TimeController::Hand(std::shared_ptr<IActionHolder> holder) {
    const std::lock_guard lock(_syncLock);
    _syncCallbacks.push_back(std::move(holder));
}

void TimeController::CallWithTimeout(std::function<void(std::function<void()>)> actionWithCallback, float timeout,
                                     std::function<void()> onDoneCallback, std::function<void()> timeoutCallback) {
    struct Flags {
        bool Timeouted = false;
        bool Fulfilled = false;
    };
    // Shared because both lambdas can outlive this call. With a timeout of 5, completion at 3 runs
    // onDoneCallback and the timer later finds Fulfilled set; completion at 6 finds Timeouted set
    // and runs nothing.
    const auto flags = std::make_shared<Flags>();
    AddCallback(
        timeout,
        [flags, timeoutCallback = std::move(timeoutCallback)] {
            flags->Timeouted = true;
            if (!flags->Fulfilled && timeoutCallback) timeoutCallback();
        },
        true);
    if (!actionWithCallback) return;
    actionWithCallback([flags, onDoneCallback = std::move(onDoneCallback)] {
        if (flags->Fulfilled) return;
        flags->Fulfilled = true;
        if (!flags->Timeouted && onDoneCallback) onDoneCallback();
    });
}

RoutineTicket TimeController::RunRoutine(std::function<Task<>()> routine) {
    if (!routine) return 0;
    const RoutineTicket ticket = ++_lastTicket;
    _routinesToStart.emplace_back(ticket, std::move(routine));
    return ticket;
}

void TimeController::RemoveRoutine(RoutineTicket ticket) {
    if (ticket != 0) _routinesToStop.push_back(ticket);
}

RoutineTicket TimeController::CallNextFrame(std::function<void()> action) {
    TimeController* controller = Instance();
    if (!controller) return 0;
    return controller->RunRoutine([action = std::move(action)] { return CallAtEndOfFrame(action); });
}

void TimeController::Update() {
    {
        // Held only for the move, so that other threads calling Hand do not wait while callbacks
        // run.
        const std::lock_guard lock(_syncLock);
        for (auto& holder : _syncCallbacks) _callbacks.push_back(std::move(holder));
        _syncCallbacks.clear();
    }
    RunCallbacks();
    RunQueuedRoutines();
    const double unscaled = FrameTime::Current().UnscaledTime;
    if (unscaled > _perSecondUpdateTime) {
        OnPerSecondUpdateEvent.Raise();
        // Counted from this frame: raised at 3.2, the event is due again in the first frame past
        // 4.2, and a long frame brings one notice, not several.
        _perSecondUpdateTime = static_cast<float>(unscaled + 1.0);
    }
    OnFrameEvent.Raise();
}

void TimeController::RunCallbacks() {
    // The walk covers what was there when it began; what its callbacks add joins after the holders that wait on.
    _walking.swap(_callbacks);
    _callbacks.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _walking.size(); ++i) {
        std::shared_ptr<IActionHolder> holder = _walking[i];
        if (auto* base = dynamic_cast<BaseActionHolder*>(holder.get()); base && base->Removed) continue;
        if (!holder->IsReady()) {
            // Compacts in place: kept never exceeds i, so no unvisited holder is overwritten. With
            // A waiting, B due and C waiting, A and C end up in slots 0 and 1.
            _walking[kept++] = std::move(holder);
            continue;
        }
        if (auto* base = dynamic_cast<BaseActionHolder*>(holder.get())) base->Removed = true;
        holder->Call();
    }
    _walking.resize(kept);
    _walking.insert(_walking.end(), _callbacks.begin(), _callbacks.end());
    _callbacks.swap(_walking);
    _walking.clear();
}

void TimeController::RunQueuedRoutines() {
    for (std::size_t i = 0; i < _routinesToStart.size(); ++i) {
        // Moved out first, since make() may call RunRoutine and reallocate the vector; the index
        // loop then starts that new routine in this same pass.
        auto [ticket, make] = std::move(_routinesToStart[i]);
        try {
            if (const RoutineId id = StartRoutine(make())) _routines[ticket] = id;
        } catch (...) {
            Prod::LogException();
        }
    }
    _routinesToStart.clear();
    // Stops come after starts, so a routine queued and removed before the same step already has
    // its entry here.
    for (std::size_t i = 0; i < _routinesToStop.size(); ++i) {
        const auto found = _routines.find(_routinesToStop[i]);
        if (found == _routines.end()) continue;
        StopRoutine(found->second);
        _routines.erase(found);
    }
    _routinesToStop.clear();
}

void TimeController::FixedUpdate() {
    _lastFixedLiveCall = static_cast<float>(GameTime());
    OnFixedStepEvent.Raise();
}

void TimeController::LateUpdate() {
    OnLateStepEvent.Raise();
}

float TimeController::InterpolationPhase() {
    const FrameTime& time = FrameTime::Current();
    if (time.InFixedStep) return 1.0f;
    if (_lastFrame == time.FrameCount) return _interpolationPhase;
    _lastFrame = time.FrameCount;
    const float now = static_cast<float>(time.Time);
    // With the last fixed step at 10.00, a fixed delta of 0.02 and the frame at 10.015, the phase
    // is 0.75.
    _interpolationPhase =
        _lastFixedLiveCall > now ? 0.0f : (now - _lastFixedLiveCall) / static_cast<float>(time.FixedDeltaTime);
    return _interpolationPhase;
}

}  // namespace Mitosa::Tools
