/*
 * Runs the HTTP, game and optional chat listeners and the board's clock on one Asio loop.
 * Construction binds the ports, Listen arms the accepts and, unless the board is stepped by hand,
 * the step timer, and Start or Run turns the loop on a thread. Accept and ScheduleStep each queue
 * themselves again from their own completion, until Shutdown closes the acceptors and cancels the
 * timer. Sessions and the time still to simulate are touched by handlers on that loop, which is
 * why Stop posts Shutdown instead of calling it.
 */
#include "devserver/dev_server.h"

#include <fmt/format.h>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>

#include "devserver/server_list_document.h"
#include "devserver/tcp_game_session.h"
#include "devserver/websocket_game_session.h"
#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

using boost::asio::ip::tcp;

constexpr std::string_view kHost = "127.0.0.1";
/// The board moves in fixed steps of this length, whatever the timer's jitter.
constexpr double kStepSeconds = 0.05;
/// After a stall the board catches up at most this many steps at once.
constexpr int kMaxStepsAtOnce = 5;

tcp::endpoint Loopback(std::uint16_t port) {
    return {boost::asio::ip::make_address_v4(kHost), port};
}

}  // namespace

DevServer::DevServer(ServerOptions options)
    : _options(options),
      _world(options),
      _random(options.Seed),
      _work(boost::asio::make_work_guard(_io)),
      _http(_io, Loopback(options.HttpPort),
            [this](std::string_view query) {
                // Runs per request, not during construction: the ports it reads belong to members
                // initialised after the endpoint, which accepts nothing before Listen. A nonzero
                // ListedGamePort is reported in place of the bound one.
                const std::uint16_t listed = _options.ListedGamePort != 0 ? _options.ListedGamePort : GamePort();
                return ServerListDocument(query, _world, {kHost, listed, WebSocketPort(), ChatPort()});
            }),
      _game(_io, Loopback(options.GamePort)),
      _webSocket(_io, Loopback(options.WebSocketPort)),
      _httpPort(_http.Port()),
      _gamePort(_game.local_endpoint().port()),
      _webSocketPort(_webSocket.local_endpoint().port()),
      _chat(options.Chat ? std::make_unique<ChatServer>(_io, Loopback(options.ChatPort), _world, _options) : nullptr),
      _stepTimer(_io) {
    // The chat names a player's clan as the clans of this server know it.
    if (_chat) {
        _chat->ClanOf = [this](std::int32_t playerId) {
            const std::int32_t clan = _world.Social().ClanOf(playerId);
            return ChatServer::ClanCard{clan, _world.Social().ClanTag(clan)};
        };
    }
}

DevServer::~DevServer() {
    Stop();
}

std::string DevServer::ServerListUrl() const {
    return fmt::format("http://{}:{}/", kHost, HttpPort());
}

void DevServer::Listen() {
    if (_listening) return;
    _listening = true;
    _http.Start();
    Accept<TcpGameSession>(_game);
    Accept<WebSocketGameSession>(_webSocket);
    if (_chat) _chat->Start();
    // Time is counted from here, so the wait between construction and listening is not simulated.
    _lastStep = std::chrono::steady_clock::now();
    if (!_options.SteppedByHand) ScheduleStep();
}

void DevServer::Start() {
    Listen();
    _thread = std::thread([this] { _io.run(); });
}

void DevServer::Run(bool untilSignal) {
    Listen();
    boost::asio::signal_set signals(_io);
    if (untilSignal) {
        signals.add(SIGINT);
        signals.add(SIGTERM);
        signals.async_wait([this](boost::system::error_code error, int) {
            if (!error) Shutdown();
        });
    }
    _io.run();
}

void DevServer::Stop() {
    boost::asio::post(_io, [this] { Shutdown(); });
    if (_thread.joinable()) _thread.join();
}

void DevServer::Shutdown() {
    _http.Stop();
    boost::system::error_code ignored;
    _game.close(ignored);
    _webSocket.close(ignored);
    _stepTimer.cancel();
    if (_chat) _chat->Stop();
    for (const std::weak_ptr<GameSession>& session : _sessions) {
        // The list owns no session: one whose last operation has ended is already gone, and lock
        // then gives null.
        if (const auto live = session.lock()) live->Close();
    }
    _sessions.clear();
    _work.reset();
    // Signal waits and anything else still pending end with the loop.
    _io.stop();
}

template <class Session>
void DevServer::Accept(tcp::acceptor& acceptor) {
    acceptor.async_accept([this, &acceptor](boost::system::error_code error, tcp::socket socket) {
        if (error) {
            // Closing the acceptor completes the wait with operation_aborted, its normal end;
            // after other errors accepting goes on while the acceptor is open.
            if (error != boost::asio::error::operation_aborted) Log::Warning("Game accept failed: {}", error.message());
            if (!acceptor.is_open()) return;
        } else {
            // Pruned on every new connection, since ended sessions do not remove themselves.
            std::erase_if(_sessions, [](const std::weak_ptr<GameSession>& session) { return session.expired(); });
            const std::shared_ptr<GameSession> session =
                std::make_shared<Session>(std::move(socket), _world, static_cast<std::int32_t>(_random()));
            _sessions.push_back(session);
            session->Start();
        }
        Accept<Session>(acceptor);
    });
}

void DevServer::ScheduleStep() {
    _stepTimer.expires_after(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kStepSeconds)));
    _stepTimer.async_wait([this](boost::system::error_code error) {
        if (error) return;
        const auto now = std::chrono::steady_clock::now();
        // The remainder carries over: 0.12 s gives two steps and leaves 0.02 s for the next turn.
        _unsimulated += std::chrono::duration<double>(now - _lastStep).count();
        _lastStep = now;
        int steps = 0;
        while (_unsimulated >= kStepSeconds && steps < kMaxStepsAtOnce) {
            _world.Step(static_cast<float>(kStepSeconds));
            _unsimulated -= kStepSeconds;
            ++steps;
        }
        // After a stall of 1 s, five steps cover 0.25 s and the other 0.75 s is dropped, so the
        // board falls behind real time instead of chasing it.
        if (steps == kMaxStepsAtOnce) _unsimulated = 0.0;
        ScheduleStep();
    });
}

}  // namespace Mitosa::DevServer
