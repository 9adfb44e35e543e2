// One client's connection to the game server.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "devserver/client_requests.h"
#include "devserver/frame_cutter.h"
#include "devserver/room_member.h"
#include "devserver/world.h"

namespace Mitosa::DevServer {

/// Greets the client, takes its log-in, puts it in a room and relays its requests there, on the server's thread.
/// It is shared by its pending reads and writes, which is what keeps it alive; `Close` leaves the room at once, so
/// the room never holds a session that is gone.
class GameSession final : public std::enable_shared_from_this<GameSession>, public IRoomMember {
public:
    GameSession(boost::asio::ip::tcp::socket socket, World& world, std::int32_t greeting);

    void Start();
    /// Idempotent.
    void Close();
    bool Closed() const { return _closed; }

    void Send(Frame frame) override;
    std::int32_t Earn(std::int32_t coins, std::int64_t experience) override;

private:
    void ReadSome();
    void WriteNext();
    void Handle(const ClientRequest& request);
    void LogIn(const LoginRequest& login);

    boost::asio::ip::tcp::socket _socket;
    World& _world;
    std::int32_t _greeting;
    FrameCutter _cutter;
    std::array<std::uint8_t, 4096> _readBuffer{};
    std::deque<Frame> _outbox;
    std::size_t _outboxBytes = 0;
    bool _writing = false;
    bool _closed = false;
    bool _dropping = false;

    Account* _account = nullptr;
    Room* _room = nullptr;
    std::int32_t _playerId = 0;
};

}  // namespace Mitosa::DevServer
