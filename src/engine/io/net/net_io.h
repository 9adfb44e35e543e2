// The engine's network thread: every socket's waiting happens here, and every result goes back to the main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace boost::asio {
class io_context;
}

namespace Mitosa {

class FrameScheduler;

/// Blocks for the small completions that the main thread posts to the network thread, kept once freed, so that a
/// steady stream of sends stops allocating after its first few. Either thread may take and give back blocks.
class HandlerMemory {
public:
    static constexpr std::size_t BlockSize = 256;

    HandlerMemory() = default;
    ~HandlerMemory();
    HandlerMemory(const HandlerMemory&) = delete;
    HandlerMemory& operator=(const HandlerMemory&) = delete;

    void* Allocate(std::size_t size);
    void Deallocate(void* block, std::size_t size);

private:
    std::mutex _lock;
    std::vector<void*> _free;
};

/// An allocator over `HandlerMemory`, for binding to a handler posted to the network thread.
template <class T>
class HandlerAllocator {
public:
    using value_type = T;

    explicit HandlerAllocator(HandlerMemory& memory) : _memory(&memory) {}
    template <class U>
    HandlerAllocator(const HandlerAllocator<U>& other)
        : _memory(other.Memory()) {}  // NOLINT(google-explicit-constructor)

    T* allocate(std::size_t count) {
        static_assert(alignof(T) <= alignof(std::max_align_t), "handler memory gives the default alignment");
        return static_cast<T*>(_memory->Allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) { _memory->Deallocate(block, count * sizeof(T)); }

    HandlerMemory* Memory() const { return _memory; }

    template <class U>
    bool operator==(const HandlerAllocator<U>& other) const {
        return _memory == other.Memory();
    }

private:
    HandlerMemory* _memory;
};

/// A connection that the network thread serves. The end of the engine stops it before the thread is joined.
class INetEndpoint {
public:
    virtual ~INetEndpoint() = default;
    /// On the network thread: cancel every operation and close every descriptor, reporting nothing.
    virtual void Abandon() = 0;
    /// On the main thread, after the network thread has ended: drop what belongs to it.
    virtual void ReleaseIo() = 0;
};

/// One per engine (`Services::Get<NetIo>()`), made after the frame scheduler and ended before it. It runs one I/O
/// thread; at its end it abandons every live endpoint, lets the thread run out of work, joins it, and only then
/// destroys the sockets' I/O objects, so no completion runs against freed state and no descriptor stays open.
class NetIo {
public:
    NetIo();
    ~NetIo();
    NetIo(const NetIo&) = delete;
    NetIo& operator=(const NetIo&) = delete;

    static NetIo& Current();

    boost::asio::io_context& Context();
    FrameScheduler& Scheduler() const { return *_scheduler; }
    /// For handlers that are posted often: they outlive the network thread's queue, since the memory ends after it.
    HandlerMemory& Handlers() { return _handlers; }

    /// Runs `action` on the network thread.
    void Dispatch(std::function<void()> action);

    /// Endpoints register so that the end of the engine can stop them; they leave by dying.
    void Track(std::weak_ptr<INetEndpoint> endpoint);

    /// How many endpoints are still alive, with their pending completions: a leak shows up here.
    std::size_t LiveEndpoints();

private:
    std::vector<std::shared_ptr<INetEndpoint>> TakeLive();

    FrameScheduler* _scheduler;
    HandlerMemory _handlers;
    struct Runner;
    std::unique_ptr<Runner> _context;
    std::mutex _lock;
    std::vector<std::weak_ptr<INetEndpoint>> _endpoints;
    std::thread _thread;
};

}  // namespace Mitosa
