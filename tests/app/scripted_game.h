// A game server that says only what a test tells it to, for boards that no simulation would give.
#pragma once

#include <boost/asio/buffer.hpp>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/server_packets.h"
#include "support/loopback_server.h"

namespace Mitosa::App::Testing {

/// Greets each client, waits for its log-in, logs it in as `playerId` and sends `room`; then sends the frames that
/// the test queues, in order, until it ends. It answers nothing else.
class ScriptedGame {
public:
    using Frame = DevServer::Frame;

    ScriptedGame(std::int32_t playerId, std::vector<Frame> room)
        : _playerId(playerId),
          _room(std::move(room)),
          _server(std::make_unique<::Mitosa::Testing::LoopbackServer>(
              [this](::Mitosa::Testing::LoopbackServer::Socket& socket) { Serve(socket); })) {}

    ~ScriptedGame() {
        {
            const std::lock_guard lock(_lock);
            _closed = true;
            _changed.notify_all();
        }
        _server.reset();
    }

    ScriptedGame(const ScriptedGame&) = delete;
    ScriptedGame& operator=(const ScriptedGame&) = delete;

    std::uint16_t Port() const { return _server->Port(); }

    void Queue(std::vector<Frame> frames) {
        const std::lock_guard lock(_lock);
        for (Frame& frame : frames) _frames.push_back(std::move(frame));
        _changed.notify_all();
    }

private:
    void Serve(::Mitosa::Testing::LoopbackServer::Socket& socket) {
        using ::Mitosa::Testing::LoopbackServer;
        LoopbackServer::Send(socket, DevServer::ServerPackets::Key(7));
        std::array<std::uint8_t, 512> login{};
        socket.read_some(boost::asio::buffer(login));
        LoopbackServer::Send(socket, DevServer::ServerPackets::AuthLogin(0, _playerId));
        for (const Frame& frame : _room) LoopbackServer::Send(socket, frame);
        while (const std::optional<Frame> frame = Next()) LoopbackServer::Send(socket, *frame);
    }

    /// The next queued frame, or none once the server ends.
    std::optional<Frame> Next() {
        std::unique_lock lock(_lock);
        _changed.wait(lock, [&] { return _closed || !_frames.empty(); });
        if (_closed) return std::nullopt;
        Frame frame = std::move(_frames.front());
        _frames.pop_front();
        return frame;
    }

    std::int32_t _playerId;
    std::vector<Frame> _room;
    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<Frame> _frames;
    bool _closed = false;
    std::unique_ptr<::Mitosa::Testing::LoopbackServer> _server;
};

/// Appends `more` to `frames`.
inline std::vector<DevServer::Frame> Join(std::vector<DevServer::Frame> frames,
                                          const std::vector<DevServer::Frame>& more) {
    frames.insert(frames.end(), more.begin(), more.end());
    return frames;
}

}  // namespace Mitosa::App::Testing
