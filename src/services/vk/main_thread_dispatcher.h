// Hands calls from the VK bridge's threads to the main thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/types/component_singleton.h"

namespace Mitosa::Platform::VkSDK {

/// One pending call; what it throws is logged and stops nothing else.
struct ActionHolder {
    std::function<void()> Action;

    void Call() const;
};

/// The calls waiting for the main thread. Any thread may post; only the main thread takes. Shared by the
/// dispatcher and every pending bridge answer, so that a late answer never reaches into an engine that has gone.
class MainThreadQueue {
public:
    /// The calling thread becomes the main thread.
    MainThreadQueue();

    bool OnMainThread() const { return std::this_thread::get_id() == _mainThreadId; }
    void Post(ActionHolder holder);
    /// Everything posted so far, in order; the queue is left empty. The lock is held only for the swap, so a call
    /// may post again.
    std::vector<ActionHolder> TakeAll();

private:
    const std::thread::id _mainThreadId;
    std::mutex _lock;
    std::vector<ActionHolder> _callbacks;
};

/// Runs the queued calls once a frame, in the order they came.
class MainThreadDispatcher : public Tools::ComponentSingleton<MainThreadDispatcher> {
public:
    /// Makes the dispatcher if needed and enables it. Main thread only.
    static void WarmUp();
    /// The queue that answers from other threads go to. Main thread only.
    static std::shared_ptr<MainThreadQueue> Queue();
    /// Calls at once when on the main thread, else queues for the next frame. Any thread.
    static void CallFromMainThread(const std::shared_ptr<MainThreadQueue>& queue, std::function<void()> action);

protected:
    void Update() override;

    REFLECT_CLASS(MainThreadDispatcher, (Tools::ComponentSingleton<MainThreadDispatcher>), (), (), ())
};

}  // namespace Mitosa::Platform::VkSDK
