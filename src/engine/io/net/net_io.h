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

    /// Runs `action` on the network thread.
    void Dispatch(std::function<void()> action);

    /// Endpoints register so that the end of the engine can stop them; they leave by dying.
    void Track(std::weak_ptr<INetEndpoint> endpoint);

    /// How many endpoints are still alive, with their pending completions: a leak shows up here.
    std::size_t LiveEndpoints();

private:
    std::vector<std::shared_ptr<INetEndpoint>> TakeLive();

    FrameScheduler* _scheduler;
    struct Runner;
    std::unique_ptr<Runner> _context;
    std::mutex _lock;
    std::vector<std::weak_ptr<INetEndpoint>> _endpoints;
    std::thread _thread;
};

}  // namespace Mitosa
