// A crowded room of the game server, scripted: the same board every run, moving in 20 steps a second.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/frame_cutter.h"
#include "devserver/http_endpoint.h"
#include "devserver/server_packets.h"
#include "devserver/world.h"

namespace Mitosa::Bench {

/// What fills the crowded board.
struct CrowdedRoomSettings {
    std::uint32_t Seed = 7;
    float BoardSize = 1300;
    int Players = 40;
    int PlayerCells = 300;
    /// Of the player cells, those of the client's own player, spread wide so that its camera is fully zoomed out.
    int OwnCells = 8;
    int Viruses = 100;
    int Mass = 700;
    int Pellets = 2550;
    float LightestCell = 100;
    float HeaviestCell = 5000;
};

/// Serves its server list over HTTP and one game client over TCP, both on loopback, for whoever polls it; it has
/// no thread of its own. A client that logs in joins a room of the settings' players and objects; `EnterPlay`
/// then brings the client's own player and cells onto the board, and each `Step` moves every player cell and
/// sends one move frame. Pings are answered. Everything else the client sends is read and ignored.
class CrowdedRoom {
public:
    static constexpr double kStepSeconds = 0.05;
    /// The widest board whose every position can be sent: positions travel in steps of 0.02 in 16 signed bits.
    static constexpr float kWidestBoard = 2.0f * 32767 / 50.0f;

    explicit CrowdedRoom(CrowdedRoomSettings settings = {});
    ~CrowdedRoom();
    CrowdedRoom(const CrowdedRoom&) = delete;
    CrowdedRoom& operator=(const CrowdedRoom&) = delete;

    /// The base that the client appends "serverlist.php" to.
    std::string ServerListUrl() const;

    /// Runs what is ready: list requests, the connection, what the client sent.
    void Poll();
    bool LoggedIn() const { return _loggedIn; }
    void EnterPlay();
    /// Moves the board on by one step and sends the client its move frame.
    void Step();
    /// Whether the client's side has taken every byte sent so far.
    bool Delivered() const;
    /// The bytes that one move frame takes.
    std::size_t MoveFrameBytes() const { return _moveFrameBytes; }

private:
    struct MovingCell {
        std::int32_t Id = 0;
        std::int32_t OwnerId = 0;
        float Mass = 0;
        Vector2 Position{0.0f};
        Vector2 Velocity{0.0f};
    };

    void Accept();
    void ReadNext();
    void Handle(std::span<const std::uint8_t> body);
    void LogIn();
    void Send(const DevServer::Frame& frame);
    void Send(const std::vector<DevServer::Frame>& frames);

    void BuildBoard();
    Vector2 RandomPoint(float margin);
    Color32 RandomColor();
    DevServer::SpawnEntry Spawn(const MovingCell& cell) const;

    CrowdedRoomSettings _settings;
    std::mt19937 _random;
    boost::asio::io_context _io;
    /// The server list names a world; the board served is this object's own.
    DevServer::World _listed;
    DevServer::HttpEndpoint _http;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::optional<boost::asio::ip::tcp::socket> _client;
    DevServer::FrameCutter _cutter;
    std::array<std::uint8_t, 4096> _readBuffer{};

    bool _loggedIn = false;
    bool _playing = false;
    std::vector<DevServer::PlayerCard> _players;
    std::vector<MovingCell> _cells;
    std::vector<DevServer::SpawnEntry> _still;
    std::vector<DevServer::MoveEntry> _moves;
    double _time = 0;
    std::size_t _moveFrameBytes = 0;
};

}  // namespace Mitosa::Bench
