/*
 * Connects, reads and writes a TCP stream on the network thread and reports to the owner's
 * handlers on the main thread. The socket object is a thin owner of a shared core, which pending
 * operations keep alive after the owner has gone. Sends pass through a locked queue into an outbox
 * written one frame at a time, while received bytes, the connection and its end travel back as
 * posted actions. Closing silences the handlers at once and leaves the I/O to be shut on the
 * network thread. A core serves one connection attempt and is not used again.
 */
#include "engine/io/net/tcp_socket.h"

#include <boost/asio/bind_allocator.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <array>
#include <deque>
#include <mutex>
#include <optional>

#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/io/net/net_io.h"

namespace Mitosa {

namespace asio = boost::asio;
using boost::system::error_code;
using Tcp = asio::ip::tcp;

/// The state that the socket shares with its completions. Fields are split by thread: the handlers and the flags
/// the owner reads belong to the main thread, the I/O objects and the frames being written to the network thread.
/// Sends meet in a locked queue whose buffers are used again once written, so a steady stream of sends allocates
/// nothing on the main thread.
class TcpSocket::Core final : public INetEndpoint, public std::enable_shared_from_this<Core> {
public:
    static constexpr std::size_t ReceiveSize = 65536;
    static constexpr std::size_t MaxSpareBuffers = 8;
    using Buffer = std::vector<std::uint8_t>;

    explicit Core(TcpHandlers handlers) : _io(&NetIo::Current()), _handlers(std::move(handlers)) {}

    // Main thread.
    void Connect(std::string host, std::uint16_t port, std::chrono::milliseconds timeout) {
        if (_started) {
            Log::Error("TcpSocket: Connect called twice on one socket");
            return;
        }
        _started = true;
        _reporting = true;
        // After the engine's network thread has ended, its context must not be used.
        if (_ioGone) return;
        _io->Dispatch([self = shared_from_this(), host = std::move(host), port, timeout] {
            self->StartConnect(host, port, timeout);
        });
    }

    bool Send(std::span<const std::uint8_t> frame) {
        // True from Send means only that the frame was queued; a later failure arrives through
        // Ended.
        if (!IsConnected() || _ioGone) return false;
        bool wake = false;
        {
            const std::lock_guard lock(_queueLock);
            Buffer buffer;
            if (!_spare.empty()) {
                buffer = std::move(_spare.back());
                _spare.pop_back();
            }
            // Assigning into a spare buffer reuses its memory when the capacity is large enough.
            buffer.assign(frame.begin(), frame.end());
            _queued.push_back(std::move(buffer));
            // Only the send that finds the flag clear posts: three quick sends queue three frames
            // but wake the network thread once.
            wake = !std::exchange(_wakePosted, true);
        }
        // One hand-over carries every frame queued until the network thread takes them.
        if (wake) {
            // The allocator takes the handler's memory from the reusable blocks, and the captured
            // pointer keeps the core alive until it runs.
            asio::post(_io->Context(), asio::bind_allocator(HandlerAllocator<void>(_io->Handlers()),
                                                            [self = shared_from_this()] { self->TakeQueued(); }));
        }
        return true;
    }

    void Close() {
        _reporting = false;
        _connected = false;
        // Moved into a local, so whatever the handlers captured is released when Close returns,
        // without waiting for pending I/O.
        const TcpHandlers dropped = std::exchange(_handlers, {});
        if (_started && !_ioGone) _io->Dispatch([self = shared_from_this()] { self->Abandon(); });
    }

    bool IsConnected() const { return _reporting && _connected; }

    // Marks the end first, so operations that complete because of the cancel see it and report
    // nothing.
    void Abandon() override {
        _ended = true;
        CloseIo();
    }

    // Destroys the I/O objects while their context still exists, since a core may outlive it.
    // Touching them from this thread is allowed only because the network thread has been joined.
    void ReleaseIo() override {
        _ioGone = true;
        _reporting = false;
        _socket.reset();
        _resolver.reset();
        _timer.reset();
    }

private:
    // Network thread.
    void StartConnect(const std::string& host, std::uint16_t port, std::chrono::milliseconds timeout) {
        if (_ended) return;
        asio::io_context& io = _io->Context();
        _socket.emplace(io);
        _timer.emplace(io);
        // Started before the name is resolved, so one time-out covers the lookup and the connect
        // together.
        _timer->expires_after(timeout);
        _timer->async_wait([self = shared_from_this()](const error_code& error) {
            // The time-out may have fired just as the connect finished, before the cancel could reach it.
            if (!error && !self->_opened) self->Fail(TcpEnd::ConnectTimedOut, "Connection timed out");
        });

        error_code literalError;
        // A numeric address needs no lookup and connects directly.
        const auto address = asio::ip::make_address(host, literalError);
        if (!literalError) {
            _socket->async_connect(Tcp::endpoint(address, port),
                                   [self = shared_from_this()](const error_code& error) { self->OnConnect(error); });
            return;
        }
        _resolver.emplace(io);
        _resolver->async_resolve(
            host, std::to_string(port),
            [self = shared_from_this(), host](const error_code& error, const Tcp::resolver::results_type& results) {
                // Checked before the error, because a close cancels the lookup and that must not
                // be reported as a failure.
                if (self->_ended) return;
                if (error || results.empty()) {
                    self->Fail(TcpEnd::ResolveFailed, fmt::format("Could not resolve {}: {}", host, error.message()));
                    return;
                }
                asio::async_connect(
                    *self->_socket, results,
                    [self](const error_code& connectError, const Tcp::endpoint&) { self->OnConnect(connectError); });
            });
    }

    void OnConnect(const error_code& error) {
        if (_ended) {
            // A connect over several addresses can open the socket again after a close: close it for good.
            CloseIo();
            return;
        }
        if (error) {
            Fail(TcpEnd::ConnectFailed, error.message());
            return;
        }
        // Set as well as cancelling, because a timer handler that is already queued can no longer
        // be cancelled.
        _opened = true;
        _timer->cancel();
        error_code ignored;
        _socket->set_option(Tcp::no_delay(true), ignored);
        // Posted before the first read starts, so the news of the connection is handed over ahead
        // of any bytes.
        Report([](Core& core) {
            core._connected = true;
            // Calls a copy, so the handler may close the socket, which empties the stored
            // handlers, while it is running.
            if (auto handler = core._handlers.Connected) handler();
        });
        ReceiveNext();
    }

    // Keeps one read outstanding at a time, each started by the one before. A read gives whatever
    // has arrived, from 1 to 65536 bytes, so its limits need not match the frames the peer sent.
    void ReceiveNext() {
        _socket->async_read_some(
            asio::buffer(_received), [self = shared_from_this()](const error_code& error, std::size_t count) {
                if (self->_ended) return;
                if (error == asio::error::eof) {
                    self->Fail(TcpEnd::ClosedByPeer, "Server closed connection");
                    return;
                }
                if (error) {
                    self->Fail(TcpEnd::Failed, error.message());
                    return;
                }
                // The bytes are copied because the next read overwrites the shared buffer, perhaps
                // before the main thread looks at them.
                self->Report(
                    [bytes = std::vector<std::uint8_t>(
                         self->_received.begin(), self->_received.begin() + static_cast<long>(count))](Core& core) {
                        if (auto handler = core._handlers.Received) handler(bytes);
                    });
                self->ReceiveNext();
            });
    }

    void TakeQueued() {
        {
            const std::lock_guard lock(_queueLock);
            // Cleared under the same lock that empties the queue: a frame added later finds the
            // flag clear and posts a new hand-over, so none is stranded.
            _wakePosted = false;
            for (Buffer& buffer : _queued) {
                if (!_ended) _outbox.push_back(std::move(buffer));
            }
            _queued.clear();
        }
        // While a write is running its completion picks up the new frames; a second write at the
        // same time could mix their bytes.
        if (!_ended && !_writing && !_outbox.empty()) WriteNext();
    }

    void WriteNext() {
        _writing = true;
        // The buffer only refers to the frame, so the frame stays at the front of the outbox until
        // it is written. Adding to the back of a deque does not move it.
        asio::async_write(*_socket, asio::buffer(_outbox.front()),
                          [self = shared_from_this()](const error_code& error, std::size_t) {
                              self->_writing = false;
                              // Must precede any use of the front, since closing has emptied the
                              // outbox.
                              if (self->_ended) return;
                              if (error) {
                                  self->Fail(TcpEnd::SendFailed, fmt::format("Send failed: {}", error.message()));
                                  return;
                              }
                              self->Recycle(std::move(self->_outbox.front()));
                              self->_outbox.pop_front();
                              if (!self->_outbox.empty()) self->WriteNext();
                          });
    }

    /// A written frame's buffer goes back for the next send, up to a few of them.
    void Recycle(Buffer buffer) {
        const std::lock_guard lock(_queueLock);
        // Limits what a burst leaves behind: after 20 queued frames, at most 8 buffers are kept
        // and the rest are freed.
        if (_spare.size() < MaxSpareBuffers) _spare.push_back(std::move(buffer));
    }

    // The first failure wins. A read and a write may both fail on one broken connection, but the
    // owner hears of one end.
    void Fail(TcpEnd end, std::string message) {
        if (_ended) return;
        _ended = true;
        CloseIo();
        Report([end, message = std::move(message)](Core& core) {
            core._reporting = false;
            core._connected = false;
            // The state is reset and the handlers are taken out before the call, so Ended sees a
            // socket that is no longer connected and may destroy it.
            const TcpHandlers handlers = std::exchange(core._handlers, {});
            if (handlers.Ended) handlers.Ended(end, message);
        });
    }

    // May run more than once, and before all the I/O objects exist, so each is checked first.
    void CloseIo() {
        error_code ignored;
        if (_timer) _timer->cancel();
        if (_resolver) _resolver->cancel();
        if (_socket && _socket->is_open()) {
            // Errors are ignored, since the peer may already have gone.
            _socket->shutdown(Tcp::socket::shutdown_both, ignored);
            _socket->close(ignored);
        }
        _outbox.clear();
    }

    /// Runs `action` on the main thread unless the owner has closed the socket by then.
    template <class Action>
    void Report(Action action) {
        _io->Scheduler().Post([self = shared_from_this(), action = std::move(action)]() mutable {
            // Checked when the action runs, not when it is posted. Close runs on the same thread,
            // so no handler is called after it returns.
            if (self->_reporting) action(*self);
        });
    }

    // Not owned; not used for new work once _ioGone is set.
    NetIo* _io;

    // Main thread.
    TcpHandlers _handlers;
    bool _started = false;
    // True from Connect until the owner closes, the end is reported or the engine releases the
    // I/O.
    bool _reporting = false;
    bool _connected = false;
    bool _ioGone = false;

    // Either thread, under the lock: the frames on their way to the network thread, and written frames' buffers.
    std::mutex _queueLock;
    std::vector<Buffer> _queued;
    std::vector<Buffer> _spare;
    bool _wakePosted = false;

    // Network thread.
    std::optional<Tcp::socket> _socket;
    std::optional<Tcp::resolver> _resolver;
    std::optional<asio::steady_timer> _timer;
    std::deque<Buffer> _outbox;
    bool _writing = false;
    bool _opened = false;
    // Once true it stays true, and handlers that complete later stop on it.
    bool _ended = false;
    std::array<std::uint8_t, ReceiveSize> _received{};
};

TcpSocket::TcpSocket(TcpHandlers handlers) : _core(std::make_shared<Core>(std::move(handlers))) {
    // Registered here and not in the core's constructor, because a weak pointer can be taken only
    // once a shared pointer owns the core.
    NetIo::Current().Track(_core);
}

TcpSocket::~TcpSocket() {
    // Only silences and stops the core; its memory goes when the last pending completion releases
    // it.
    _core->Close();
}

void TcpSocket::Connect(std::string host, std::uint16_t port, std::chrono::milliseconds timeout) {
    _core->Connect(std::move(host), port, timeout);
}

bool TcpSocket::Send(std::span<const std::uint8_t> frame) {
    return _core->Send(frame);
}

void TcpSocket::Close() {
    _core->Close();
}

bool TcpSocket::IsConnected() const {
    return _core->IsConnected();
}

}  // namespace Mitosa
