// The local development server: the server list over HTTP and the game over TCP and WebSocket, on loopback.
#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include "devserver/chat_server.h"
#include "devserver/http_endpoint.h"
#include "devserver/options.h"
#include "devserver/world.h"

namespace Mitosa::DevServer {

class GameSession;

/// Binds its three ports on 127.0.0.1 when constructed (a taken port throws), then serves on one thread: its own after
/// `Start`, the caller's in `Run`. All state is in memory and lives as long as the object.
class DevServer {
public:
    explicit DevServer(ServerOptions options);
    ~DevServer();

    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    std::uint16_t HttpPort() const { return _httpPort; }
    std::uint16_t GamePort() const { return _gamePort; }
    std::uint16_t WebSocketPort() const { return _webSocketPort; }
    /// 0 without a chat.
    std::uint16_t ChatPort() const { return _chat ? _chat->Port() : 0; }
    /// The base that the client appends "serverlist.php" to.
    std::string ServerListUrl() const;

    /// Serves on a thread of its own until `Stop`.
    void Start();
    /// Serves on the calling thread until `Stop` or, when `untilSignal`, SIGINT or SIGTERM.
    void Run(bool untilSignal);
    /// Closes every connection and ends the serving thread. Safe from any thread, and more than once.
    void Stop();

    /// With `SteppedByHand`, moves the board by `seconds` in its fixed steps and returns once they are done and
    /// their frames are queued. Returns false once the server has stopped.
    bool Advance(double seconds);
    /// Moves every logged-in client to the next room, as a server that rebalances its rooms does: the client
    /// hears the new room's data as after a log-in. Returns once done.
    void SwitchRooms();
    /// The chance, from 0 to 1, that the chat garbles a message to a client. Returns once set.
    void SetChatMutationRate(double rate);

private:
    void Listen();
    /// Takes connections on `acceptor` as sessions of the kind `Session`.
    template <class Session>
    void Accept(boost::asio::ip::tcp::acceptor& acceptor);
    void ScheduleStep();
    void Shutdown();
    /// Runs `work` on the server's thread and waits for it; false if the server does not get to it.
    bool RunOnServer(std::function<void()> work);

    ServerOptions _options;
    World _world;
    std::mt19937 _random;
    boost::asio::io_context _io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> _work;
    HttpEndpoint _http;
    boost::asio::ip::tcp::acceptor _game;
    boost::asio::ip::tcp::acceptor _webSocket;
    /// Kept from the binding, so that any thread may read them while the server thread owns the sockets.
    std::uint16_t _httpPort;
    std::uint16_t _gamePort;
    std::uint16_t _webSocketPort;
    std::unique_ptr<ChatServer> _chat;
    boost::asio::steady_timer _stepTimer;
    std::chrono::steady_clock::time_point _lastStep;
    double _unsimulated = 0.0;
    std::list<std::weak_ptr<GameSession>> _sessions;
    std::thread _thread;
    bool _listening = false;
};

}  // namespace Mitosa::DevServer
