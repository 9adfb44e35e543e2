/*
 * Relays TCP connections over loopback while holding each chunk until its due time. An accepted
 * client gets a connection to the target port and two pipes, one per direction; each pipe keeps
 * reading into a queue while a timer and a write empty it from the front. After construction all
 * of this runs as handlers on the single thread that runs `_io`, so queues, links and the random
 * generator need no locks. The target port is atomic because another thread may set it.
 */
#include "support/delay_proxy.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>

#include <algorithm>
#include <array>
#include <deque>

namespace Mitosa::Testing {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// One direction of a connection: reads from one socket, holds each chunk, writes it to the other.
class DelayProxy::Pipe {
public:
    Pipe(DelayProxy& proxy, Tcp::socket& from, Tcp::socket& to)
        : _proxy(proxy), _from(from), _to(to), _timer(proxy._io) {}

    void Start() { Read(); }

    // Both sockets belong to the link, so closing them here ends the opposite pipe's reads and
    // writes as well.
    void Close() {
        boost::system::error_code ignored;
        _timer.cancel();
        _from.close(ignored);
        _to.close(ignored);
    }

private:
    struct Chunk {
        Clock::time_point Due;
        std::vector<std::uint8_t> Bytes;
    };

    void Read() {
        _from.async_read_some(asio::buffer(_buffer), [this](boost::system::error_code error, std::size_t count) {
            if (error) {
                _ended = true;
                // With chunks still queued or being written, the end has to wait: `WaitForNext`
                // passes it on after the last one.
                if (_chunks.empty() && !_writing) EndOther();
                return;
            }
            // A chunk never leaves before the one ahead of it, however short its own delay.
            const Clock::time_point due = std::max(_lastDue, Clock::now() + _proxy.NextDelay());
            // A chunk read at 0 ms with a delay of 30 is due at 30; one read at 5 ms with a delay
            // of 10 would be due at 15 and is put back to 30.
            _lastDue = due;
            // Copied, because the next read starts at once and reuses `_buffer`.
            _chunks.push_back({due, std::vector<std::uint8_t>(_buffer.begin(), _buffer.begin() + count)});
            if (!_writing) WaitForNext();
            Read();
        });
    }

    void WaitForNext() {
        if (_chunks.empty()) {
            if (_ended) EndOther();
            return;
        }
        // Covers the timer wait as well as the write, so a read during either only queues its
        // chunk.
        _writing = true;
        _timer.expires_at(_chunks.front().Due);
        _timer.async_wait([this](boost::system::error_code error) {
            if (error) return;
            // The write only refers to the bytes, so the chunk stays at the front until it is
            // done; adding at the back of a deque does not move it.
            asio::async_write(_to, asio::buffer(_chunks.front().Bytes),
                              [this](boost::system::error_code writeError, std::size_t) {
                                  _writing = false;
                                  if (writeError) {
                                      Close();
                                      return;
                                  }
                                  _chunks.pop_front();
                                  WaitForNext();
                              });
        });
    }

    /// Passes the end of this direction on, as a half close.
    void EndOther() {
        boost::system::error_code ignored;
        _to.shutdown(Tcp::socket::shutdown_send, ignored);
    }

    DelayProxy& _proxy;
    Tcp::socket& _from;
    Tcp::socket& _to;
    asio::steady_timer _timer;
    std::array<std::uint8_t, 16 * 1024> _buffer{};
    std::deque<Chunk> _chunks;
    Clock::time_point _lastDue{};
    bool _writing = false;
    bool _ended = false;
};

// The sockets are declared before the pipes, which keep references to them.
struct DelayProxy::Link {
    explicit Link(DelayProxy& proxy)
        : Client(proxy._io), Server(proxy._io), Up(proxy, Client, Server), Down(proxy, Server, Client) {}

    Tcp::socket Client;
    Tcp::socket Server;
    Pipe Up;
    Pipe Down;
};

DelayProxy::DelayProxy(std::uint16_t targetPort, Duration delay, Duration jitter, std::uint32_t seed)
    : _acceptor(_io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      _port(_acceptor.local_endpoint().port()),
      _targetPort(targetPort),
      _delay(delay),
      _jitter(std::min(jitter, delay)),
      _random(seed) {
    Accept();
    // Started after the first accept is pending, since `run` returns at once when it has no work.
    _thread = std::thread([this] { _io.run(); });
}

DelayProxy::~DelayProxy() {
    // Posted so that the sockets are closed on the thread that uses them.
    asio::post(_io, [this] {
        boost::system::error_code ignored;
        _acceptor.close(ignored);
        for (const std::shared_ptr<Link>& link : _links) {
            link->Up.Close();
            link->Down.Close();
        }
        _io.stop();
    });
    _thread.join();
}

// The constructor caps the jitter at the delay, so a delay of 20 ms with a jitter of 50 ms draws
// from 0 to 40 ms, never below zero.
DelayProxy::Duration DelayProxy::NextDelay() {
    std::uniform_int_distribution<Duration::rep> spread(-_jitter.count(), _jitter.count());
    return _delay + Duration(spread(_random));
}

void DelayProxy::Accept() {
    auto link = std::make_shared<Link>(*this);
    _acceptor.async_accept(link->Client, [this, link](boost::system::error_code error) {
        if (error) return;
        boost::system::error_code connectError;
        link->Server.connect(Tcp::endpoint(asio::ip::address_v4::loopback(), _targetPort.load()), connectError);
        if (connectError) {
            link->Up.Close();
        } else {
            // The pipes' handlers hold a bare `this`, so the list keeps the link alive after this
            // handler lets go of it.
            _links.push_back(link);
            link->Up.Start();
            link->Down.Start();
        }
        Accept();
    });
}

}  // namespace Mitosa::Testing
