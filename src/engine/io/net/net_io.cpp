/*
 * Runs one thread that serves an asio context shared by the network endpoints. Work reaches it
 * through posts, and a work guard keeps its loop running while nothing is pending. Endpoints are
 * tracked weakly, so tracking does not prolong their lives, and the destructor locks those still
 * alive to shut them down in order. A small store of reusable blocks serves handlers that are
 * posted often.
 */
#include "engine/io/net/net_io.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <new>
#include <optional>

#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/base/services.h"

namespace Mitosa {

namespace asio = boost::asio;

HandlerMemory::~HandlerMemory() {
    for (void* block : _free) ::operator delete(block);
}

void* HandlerMemory::Allocate(std::size_t size) {
    // Both calls must be given the same size, since it decides where the block belongs: 80 bytes
    // take a reusable block of 256, 300 bytes go straight to the heap.
    if (size > BlockSize) return ::operator new(size);
    {
        const std::lock_guard lock(_lock);
        if (!_free.empty()) {
            void* block = _free.back();
            _free.pop_back();
            return block;
        }
    }
    return ::operator new(BlockSize);
}

void HandlerMemory::Deallocate(void* block, std::size_t size) {
    if (size > BlockSize) {
        ::operator delete(block);
        return;
    }
    const std::lock_guard lock(_lock);
    try {
        _free.push_back(block);
    } catch (const std::bad_alloc&) {
        ::operator delete(block);
    }
}

struct NetIo::Runner {
    asio::io_context Io{1};
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> Work{Io.get_executor()};
    /// Opens the descriptors of the thread's event loop now rather than with the first socket, so that the count of
    /// descriptors stays flat for the life of the engine.
    asio::steady_timer EventLoop{Io};
};

NetIo::NetIo() : _scheduler(&FrameScheduler::Current()), _context(std::make_unique<Runner>()) {
    _thread = std::thread([io = &_context->Io] {
        for (;;) {
            try {
                io->run();
                // A normal return means that the context is out of work; after an exception the
                // loop enters run again.
                return;
            } catch (...) {
                // A handler must not end the thread that every socket shares.
                Log::Exception();
            }
        }
    });
}

NetIo::~NetIo() {
    const auto live = TakeLive();
    // Posted while the guard still holds the loop open, so the thread cannot end before it
    // abandons the endpoints.
    asio::post(_context->Io, [live] {
        for (const auto& endpoint : live) CallGuarded([&] { endpoint->Abandon(); });
    });
    _context->Work.reset();
    _thread.join();
    // With the thread joined, nothing else touches the I/O objects, and the context they refer to
    // still exists.
    for (const auto& endpoint : live) endpoint->ReleaseIo();
}

NetIo& NetIo::Current() {
    return Services::Get<NetIo>();
}

asio::io_context& NetIo::Context() {
    return _context->Io;
}

void NetIo::Dispatch(std::function<void()> action) {
    asio::post(_context->Io, [action = std::move(action)] { CallGuarded(action); });
}

void NetIo::Track(std::weak_ptr<INetEndpoint> endpoint) {
    const std::lock_guard lock(_lock);
    // Pruned at each registration, so dead entries do not pile up.
    std::erase_if(_endpoints, [](const auto& entry) { return entry.expired(); });
    _endpoints.push_back(std::move(endpoint));
}

std::size_t NetIo::LiveEndpoints() {
    const std::lock_guard lock(_lock);
    std::erase_if(_endpoints, [](const auto& entry) { return entry.expired(); });
    return _endpoints.size();
}

std::vector<std::shared_ptr<INetEndpoint>> NetIo::TakeLive() {
    const std::lock_guard lock(_lock);
    std::vector<std::shared_ptr<INetEndpoint>> live;
    for (const auto& entry : _endpoints) {
        if (auto endpoint = entry.lock()) live.push_back(std::move(endpoint));
    }
    _endpoints.clear();
    return live;
}

}  // namespace Mitosa
