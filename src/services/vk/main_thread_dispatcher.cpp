/*
 * Carries calls from other threads to the main thread through one shared queue: a call made on the
 * main thread runs at once, and a call from elsewhere waits under the queue's lock until the next
 * `Update` takes the whole batch.
 */
#include "services/vk/main_thread_dispatcher.h"

#include <utility>

#include "engine/base/services.h"
#include "foundation/log/prod.h"

namespace Mitosa::Platform::VkSDK {
namespace {

struct QueueHolder {
    std::shared_ptr<MainThreadQueue> Queue = std::make_shared<MainThreadQueue>();
};

}  // namespace

void ActionHolder::Call() const {
    if (!Action) return;
    try {
        Action();
    } catch (...) {
        Tools::Prod::LogError("Exception in delayed func: " + DescribeException(std::current_exception()), *this);
    }
}

MainThreadQueue::MainThreadQueue() : _mainThreadId(std::this_thread::get_id()) {}

void MainThreadQueue::Post(ActionHolder holder) {
    const std::scoped_lock lock(_lock);
    _callbacks.push_back(std::move(holder));
}

std::vector<ActionHolder> MainThreadQueue::TakeAll() {
    std::vector<ActionHolder> taken;
    const std::scoped_lock lock(_lock);
    taken.swap(_callbacks);
    return taken;
}

void MainThreadDispatcher::WarmUp() {
    // The result is dropped on purpose: the call makes the queue exist now, and the queue's
    // constructor records the thread that makes it as the main one.
    Queue();
    if (MainThreadDispatcher* dispatcher = Instance()) dispatcher->SetEnabled(true);
}

std::shared_ptr<MainThreadQueue> MainThreadDispatcher::Queue() {
    return Services::Get<QueueHolder>().Queue;
}

void MainThreadDispatcher::CallFromMainThread(const std::shared_ptr<MainThreadQueue>& queue,
                                              std::function<void()> action) {
    // Without a queue the action is dropped and never runs.
    if (!queue) return;
    ActionHolder holder{std::move(action)};
    if (queue->OnMainThread()) {
        holder.Call();
    } else {
        queue->Post(std::move(holder));
    }
}

void MainThreadDispatcher::Update() {
    // The loop owns the batch it took, so an action posted from another thread meanwhile goes into
    // the emptied queue and waits for the next `Update`.
    for (const ActionHolder& holder : Queue()->TakeAll()) holder.Call();
}

}  // namespace Mitosa::Platform::VkSDK
