/*
 * Keeps one list of waiting objects per frame step and resumes those that are ready when the loop
 * runs that step. FrameWait::Begin registers a wait under its step with a frame number, Run
 * compares that number with the current frame, and Cancel or the destructor takes the wait out
 * again. Removal only blanks a slot, and Run closes the gaps afterwards. Work posted from other
 * threads passes through a locked queue that the Update step empties.
 */
#include "engine/base/frame_scheduler.h"

#include <algorithm>

#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {

FrameWait::~FrameWait() {
    Cancel();
}

void FrameWait::Begin(FrameScheduler& scheduler, FrameStep step, WaitFor earliest) {
    // Has to come before _step changes: Remove uses the old step to find the slot.
    Cancel();
    _step = step;
    _frame = scheduler.Frame();
    // Run wants a number below the current frame. In frame 10 the default stores 10 and is ready
    // from 11, while ThisFrame stores 9 and can end in a later step of frame 10.
    if (earliest == WaitFor::ThisFrame && scheduler._running != step) --_frame;
    scheduler.Add(*this);
}

void FrameWait::Cancel() {
    if (_scheduler) _scheduler->Remove(*this);
}

FrameScheduler::FrameScheduler() {
    for (auto& list : _waits) list.reserve(64);
}

FrameScheduler::~FrameScheduler() {
    DestroyAbandoned();
    // A frame destroyed here can release others; take them one at a time.
    while (!_adopted.empty()) {
        const auto frame = std::coroutine_handle<>::from_address(*_adopted.begin());
        _adopted.erase(_adopted.begin());
        frame.destroy();
    }
    for (auto& list : _waits) {
        for (FrameWait* wait : list) {
            // Waits can outlive the scheduler; without this their destructors would call into a
            // dead object.
            if (wait) wait->_scheduler = nullptr;
        }
    }
}

FrameScheduler& FrameScheduler::Current() {
    return Services::Get<FrameScheduler>();
}

std::int64_t FrameScheduler::Frame() const {
    return FrameTime::Current().FrameCount;
}

std::size_t FrameScheduler::WaitCount() const {
    std::size_t count = 0;
    for (std::size_t step = 0; step < StepCount; ++step) count += _waits[step].size() - _removed[step];
    return count;
}

void FrameScheduler::Add(FrameWait& wait) {
    auto& list = _waits[static_cast<std::size_t>(wait._step)];
    wait._scheduler = this;
    wait._index = list.size();
    list.push_back(&wait);
}

void FrameScheduler::Remove(FrameWait& wait) {
    const auto step = static_cast<std::size_t>(wait._step);
    // Erasing would shift the slots that Run is walking and break the stored indices.
    _waits[step][wait._index] = nullptr;
    ++_removed[step];
    wait._scheduler = nullptr;
}

void FrameScheduler::Compact(std::vector<FrameWait*>& list) {
    std::size_t kept = 0;
    for (FrameWait* wait : list) {
        if (!wait) continue;
        wait->_index = kept;
        list[kept++] = wait;
    }
    list.resize(kept);
}

void FrameScheduler::Run(FrameStep step) {
    DestroyAbandoned();
    if (step == FrameStep::Update) RunPosted();

    const auto index = static_cast<std::size_t>(step);
    auto& list = _waits[index];
    const std::int64_t frame = Frame();
    _running = step;
    // Waits added while this runs land at the end with this frame's number, and are not ready until the next.
    for (std::size_t i = 0; i < list.size(); ++i) {
        FrameWait* wait = list[i];
        if (!wait || wait->_frame >= frame || !wait->IsReady()) continue;
        // Unregistered first, because Resume may begin the same wait again or destroy it; the
        // pointer is not used afterwards.
        Remove(*wait);
        wait->Resume();
    }
    _running.reset();
    if (_removed[index]) {
        Compact(list);
        _removed[index] = 0;
    }
}

void FrameScheduler::Post(std::function<void()> action) {
    const std::lock_guard lock(_postedLock);
    _posted.push_back(std::move(action));
}

std::size_t FrameScheduler::PostedCount() {
    const std::lock_guard lock(_postedLock);
    return _posted.size();
}

void FrameScheduler::RunPosted() {
    {
        const std::lock_guard lock(_postedLock);
        if (_posted.empty()) return;
        // Actions run outside the lock, so one that posts more does not deadlock; its work waits
        // for the next Update.
        _postedRunning.swap(_posted);
    }
    for (auto& action : _postedRunning) CallGuarded(action);
    _postedRunning.clear();
}

void FrameScheduler::DestroyAbandoned() {
    while (!_abandoned.empty()) {
        const auto frame = _abandoned.back();
        // Popped first, since destroying a frame may add to this list.
        _abandoned.pop_back();
        frame.destroy();
    }
}

void FrameScheduler::DestroyLater(std::coroutine_handle<> frame) {
    _abandoned.push_back(frame);
}

void FrameScheduler::Adopt(std::coroutine_handle<> frame) {
    _adopted.insert(frame.address());
}

void FrameScheduler::Release(std::coroutine_handle<> frame) {
    _adopted.erase(frame.address());
}

}  // namespace Mitosa
