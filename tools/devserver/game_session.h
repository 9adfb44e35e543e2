// One client's connection to the game server, whatever carries it.
#pragma once

#include <boost/asio/any_io_executor.hpp>

#include <cstdint>
#include <deque>
#include <memory>
#include <span>

#include "devserver/client_requests.h"
#include "devserver/room_member.h"
#include "devserver/world.h"

namespace Mitosa::DevServer {

/// Greets the client, takes its log-in, puts it in a room and relays its requests there, on the server's thread.
/// A transport derives from it and moves the bytes. The session is shared by its pending reads and writes, which is
/// what keeps it alive; `Close` leaves the room at once, so the room never holds a session that is gone.
class GameSession : public std::enable_shared_from_this<GameSession>, public IRoomMember {
public:
    GameSession(boost::asio::any_io_executor executor, World& world, std::int32_t greeting);
    ~GameSession() override;

    /// Begins the transport's own opening, which then calls `Greet`.
    virtual void Start() = 0;
    /// Idempotent.
    void Close();
    bool Closed() const { return _closed; }

    /// Queues a whole frame, its two length bytes included; the transport sends it as its kind of connection
    /// wants.
    void Send(Frame frame) override;
    std::int32_t Earn(std::int32_t coins, std::int64_t experience) override;
    /// Leaves the room for the one after it in the world, if logged in; the client is sent the new room's data.
    void MoveToNextRoom();

protected:
    /// Sends the greeting and starts reading.
    void Greet();
    /// One frame body from the client: its id bytes and fields.
    void Receive(std::span<const std::uint8_t> body);
    /// The transport has sent the frame at the front of the queue, or failed to.
    void Written(bool ok);

    virtual void ReadNext() = 0;
    /// Sends `frame`, which stays alive until `Written` is called.
    virtual void Write(const Frame& frame) = 0;
    /// Ends the connection; pending operations complete with an error, which the session ignores.
    virtual void Shut() = 0;

private:
    void Handle(const ClientRequest& request);
    void LogIn(const LoginRequest& login);
    /// The shop's requests; each answer carries the new profile.
    void Buy(const BuyRequest& buy);
    void SyncInApp(const SyncInAppRequest& sync);
    /// The start mass's factor for entering play now: doubled while an extra-mass boost works.
    float StartMassFactor() const;
    void WriteNext();

    boost::asio::any_io_executor _executor;
    World& _world;
    std::int32_t _greeting;
    std::deque<Frame> _outbox;
    std::size_t _outboxBytes = 0;
    bool _writing = false;
    bool _closed = false;
    bool _dropping = false;

    Account* _account = nullptr;
    /// What the account logged in with.
    std::string _credential;
    Room* _room = nullptr;
    std::int32_t _playerId = 0;
};

}  // namespace Mitosa::DevServer
