// Delayed callbacks, work handed to the main thread, queued routines and the application's notices.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/frame_scheduler.h"
#include "engine/base/task.h"
#include "engine/base/thread_pool.h"
#include "foundation/time/action_holder.h"
#include "foundation/types/component_singleton.h"

namespace Mitosa::Tools {

/// Identifies a routine handed to `RunRoutine`; 0 is none.
using RoutineTicket = std::uint32_t;

/// The toolkit's scene-component singleton for timing. Everything is main-thread only except `CallFromMainThread`
/// and `RunInThreadPool`. Callbacks added while the controller walks its list wait for its next frame step, so a
/// callback that adds itself again with no delay runs once a frame, not for ever.
class TimeController : public ComponentSingleton<TimeController> {
public:
    /// Set when the engine reports that the application is quitting; never cleared.
    bool IsApplicationQuitting() const { return _isApplicationQuitting; }

    Event<bool> OnPauseEvent;
    Event<bool> OnFocusEvent;
    Event<> OnQuitEvent;
    Event<> OnFixedStepEvent;
    Event<> OnFrameEvent;
    Event<> OnLateStepEvent;
    Event<> OnGuiPassEvent;
    Event<> OnPerSecondUpdateEvent;

    /// Null for a null callback.
    std::shared_ptr<ActionHolder> AddCallback(float delay, std::function<void()> callback, bool realtime);
    void RemoveCallback(const std::shared_ptr<ActionHolder>& callback);

    /// On the main thread the action runs at once; from another thread at a later frame step.
    void CallFromMainThread(std::function<void()> action);
    template <class T>
    void CallFromMainThread(std::function<void(T)> action, T param) {
        if (!action) return;
        if (std::this_thread::get_id() == _mainThreadId) {
            action(std::move(param));
            return;
        }
        Hand(std::make_shared<ActionHolderWParam<T>>(0.0f, true, std::move(action), std::move(param)));
    }

    /// Whichever of the completion and the timeout (real seconds) comes first wins; the other does nothing.
    void CallWithTimeout(std::function<void(std::function<void()>)> actionWithCallback, float timeout,
                         std::function<void()> onDoneCallback, std::function<void()> timeoutCallback);

    /// The routine is made and started at the next frame step, and owned by this controller.
    RoutineTicket RunRoutine(std::function<Task<>()> routine);
    void RemoveRoutine(RoutineTicket ticket);
    /// Runs the action at the end of the frame after the next frame step.
    static RoutineTicket CallNextFrame(std::function<void()> action);

    /// Runs `job` on the pool and hands its result to `callback` as `CallFromMainThread` from another thread does:
    /// it runs at a frame step of the controller, and what it throws is logged. The callback is dropped if the
    /// controller is gone by then.
    template <class T>
    void RunInThreadPool(std::function<T()> job, std::function<void(T)> callback) {
        if (!job) return;
        FrameScheduler* scheduler = &FrameScheduler::Current();
        const Handle<TimeController> self(this);
        const bool queued = ThreadPool::Current().Enqueue([job = std::move(job), callback = std::move(callback),
                                                           scheduler, self]() mutable {
            T result = job();
            // Through the main thread, where the handle can be read safely.
            scheduler->Post([self, callback = std::move(callback), result = std::move(result)]() mutable {
                if (!self || !callback) return;
                self->Hand(std::make_shared<ActionHolderWParam<T>>(0.0f, true, std::move(callback), std::move(result)));
            });
        });
        if (!queued) Prod::LogError("Could not queue thread pool job", *this);
    }

    /// 1 inside a fixed step; otherwise how far the frame is between two fixed steps, once per frame.
    float InterpolationPhase();

    REFLECT_CLASS(TimeController, (ComponentSingleton<TimeController>), (), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationQuit() override;

private:
    void Hand(std::shared_ptr<IActionHolder> holder);
    void RunCallbacks();
    void RunQueuedRoutines();

    bool _isApplicationQuitting = false;
    float _perSecondUpdateTime = 0;
    float _interpolationPhase = 0;
    std::int64_t _lastFrame = -1;
    float _lastFixedLiveCall = 0;
    std::vector<std::shared_ptr<IActionHolder>> _callbacks;
    std::vector<std::shared_ptr<IActionHolder>> _walking;
    std::mutex _syncLock;
    std::vector<std::shared_ptr<IActionHolder>> _syncCallbacks;
    std::vector<std::pair<RoutineTicket, std::function<Task<>()>>> _routinesToStart;
    std::vector<RoutineTicket> _routinesToStop;
    std::unordered_map<RoutineTicket, RoutineId> _routines;
    RoutineTicket _lastTicket = 0;
    std::thread::id _mainThreadId;
    DisposableHandle _pauseSubscription;
    DisposableHandle _focusSubscription;
};

}  // namespace Mitosa::Tools
