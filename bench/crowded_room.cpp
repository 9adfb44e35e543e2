/*
 * Plays the server for a benchmark: it answers list requests over HTTP and holds one TCP client on
 * a board drawn from a seed. The constructor builds the board before it starts accepting, and the
 * callbacks then run on the thread that calls Poll. Accept and ReadNext re-arm themselves, and a
 * log-in request leads through Handle to LogIn, which holds back the client's own player.
 * EnterPlay has to follow the log-in, while Step moves the board on at the caller's pace. A
 * reconnect resets the log-in and play flags but not the cells or the clock.
 */
#include "crowded_room.h"

#include <fmt/format.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>

#include <cmath>
#include <numbers>
#include <variant>

#include "devserver/client_requests.h"
#include "devserver/server_list_document.h"

namespace Mitosa::Bench {
namespace {

using boost::asio::ip::tcp;
using DevServer::ObjectKind;
using DevServer::SpawnEntry;

constexpr std::string_view kHost = "127.0.0.1";
constexpr std::int32_t kOwnPlayerId = 1;
constexpr std::int32_t kRoomId = 1;
constexpr std::int32_t kFreeForAll = 0;
constexpr std::int32_t kLogInOk = 0;
constexpr std::int32_t kVirusMass = 100;
constexpr std::int32_t kEjectedMass = 12;
constexpr std::int32_t kPelletMass = 1;
constexpr int kPlayerSkins = 18;
constexpr int kMaterials = 3;
/// Fastest and slowest cells, in world units a second.
constexpr float kFastest = 30;
constexpr float kSlowest = 6;
/// The own cells turn round their centre on a ring this wide: far enough apart for the widest view.
constexpr float kOwnRingRadius = 260;
constexpr float kOwnTurnsPerSecond = 0.02f;

constexpr std::array kSyllables{"mo", "ka", "ri", "zu", "ne", "to", "la", "vi", "su", "pe", "do", "ex"};

// Takes the mass as the area of a disc: a mass of 100 has a radius of about 5.6, one of 5000 about
// 39.9.
float Radius(float mass) {
    return std::sqrt(mass / std::numbers::pi_v<float>);
}

tcp::endpoint Loopback() {
    // Port 0 lets the system pick a free port, so the real one has to be read back from the
    // listening socket.
    return {boost::asio::ip::make_address_v4(kHost), 0};
}

}  // namespace

CrowdedRoom::CrowdedRoom(CrowdedRoomSettings settings)
    : _settings(settings),
      _random(settings.Seed),
      _listed(DevServer::ServerOptions{.Bots = 0}),
      _http(_io, Loopback(),
            [this](std::string_view query) {
                // Reads _acceptor, which is declared after _http and so constructed later. The
                // handler must not run before the constructor's body, where Start is called.
                return DevServer::ServerListDocument(query, _listed, {kHost, _acceptor.local_endpoint().port(), 0});
            }),
      _acceptor(_io, Loopback()) {
    if (_settings.BoardSize > kWidestBoard) {
        // What lies farther out is sent at the limit: those objects stand piled on the board's edges.
        fmt::print(stderr,
                   "crowded room: a board {:.0f} wide is wider than {:.2f}, the widest whose positions are sent\n",
                   _settings.BoardSize, kWidestBoard);
    }
    BuildBoard();
    _http.Start();
    Accept();
}

// Closing the sockets cancels their pending operations. The final poll runs those callbacks while
// the members they use still exist; each sees an error and returns without re-arming.
CrowdedRoom::~CrowdedRoom() {
    _http.Stop();
    boost::system::error_code ignored;
    _acceptor.close(ignored);
    if (_client) _client->close(ignored);
    _io.poll();
}

std::string CrowdedRoom::ServerListUrl() const {
    return fmt::format("http://{}:{}/", kHost, _http.Port());
}

void CrowdedRoom::Poll() {
    _io.poll();
    // A poll that runs out of work leaves the context stopped, and a stopped context runs nothing.
    // The restart lets the next Poll work again.
    _io.restart();
}

void CrowdedRoom::Accept() {
    _acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
        if (error) return;
        // One client at a time: a new connection replaces the old one, as a reconnecting client's would.
        _client.emplace(std::move(socket));
        _client->set_option(tcp::no_delay(true));
        // Drops a half-received frame of the previous connection, which would otherwise be joined
        // to the first bytes of the new one.
        _cutter = {};
        _loggedIn = false;
        _playing = false;
        // Drawn from the board's generator, but only after BuildBoard has finished, so connecting
        // does not change the layout.
        Send(DevServer::ServerPackets::Key(static_cast<std::int32_t>(_random())));
        ReadNext();
        Accept();
    });
}

void CrowdedRoom::ReadNext() {
    _client->async_read_some(boost::asio::buffer(_readBuffer),
                             [this](boost::system::error_code error, std::size_t count) {
                                 if (error) return;
                                 _cutter.Append(std::span(_readBuffer.data(), count));
                                 // One read may bring part of a frame or several frames, so the
                                 // cutter keeps the bytes and is emptied of complete bodies before
                                 // the next read.
                                 while (const std::optional<std::vector<std::uint8_t>> body = _cutter.Next())
                                     Handle(*body);
                                 ReadNext();
                             });
}

void CrowdedRoom::Handle(std::span<const std::uint8_t> body) {
    const std::optional<DevServer::ClientRequest> request = DevServer::ReadClientRequest(body);
    if (!request) return;
    if (std::holds_alternative<DevServer::PingRequest>(*request)) Send(DevServer::ServerPackets::Pong());
    // A repeated log-in on the same connection is ignored; otherwise the whole board would be sent
    // again.
    if (std::holds_alternative<DevServer::LoginRequest>(*request) && !_loggedIn) LogIn();
}

void CrowdedRoom::LogIn() {
    using namespace DevServer::ServerPackets;
    _loggedIn = true;
    Send(AuthLogin(kLogInOk, kOwnPlayerId));
    Send(MyPlayerInfo({.Coins = 1000, .Level = 5, .LastName = "Observer"}));
    // The cast drops the fraction: a board of 919.24 is announced as 919, while Step goes on using
    // the full value.
    Send(RoomJoined(kRoomId, kFreeForAll, static_cast<std::int32_t>(_settings.BoardSize)));
    for (const DevServer::PlayerCard& player : _players) {
        if (player.Id != kOwnPlayerId) Send(PlayerConnected(player));
    }
    std::vector<SpawnEntry> spawns = _still;
    for (const MovingCell& cell : _cells) {
        // The client's own cells wait for EnterPlay. With the default settings this sends 3,350
        // still objects and 292 moving cells.
        if (cell.OwnerId != kOwnPlayerId) spawns.push_back(Spawn(cell));
    }
    Send(SpawnObjects(spawns));
    Send(RoomJoinEnd());
}

// Does nothing before the log-in or when play has already begun, so the caller has to wait for
// LoggedIn. The own cells sit at the centre until the first Step puts them on their ring.
void CrowdedRoom::EnterPlay() {
    if (!_loggedIn || _playing) return;
    _playing = true;
    // BuildBoard gives the first card the own player's id, so the front of the list is the
    // client's player.
    Send(DevServer::ServerPackets::PlayerConnected(_players.front()));
    std::vector<SpawnEntry> spawns;
    for (const MovingCell& cell : _cells) {
        if (cell.OwnerId == kOwnPlayerId) spawns.push_back(Spawn(cell));
    }
    Send(DevServer::ServerPackets::SpawnObjects(spawns));
}

void CrowdedRoom::Step() {
    _time += kStepSeconds;
    const float half = _settings.BoardSize * 0.5f;
    const float turn = 2 * std::numbers::pi_v<float> * kOwnTurnsPerSecond;
    _moves.clear();
    int own = 0;
    for (MovingCell& cell : _cells) {
        if (cell.OwnerId == kOwnPlayerId) {
            // The angle comes from the total time, not from the last position, so rounding does
            // not build up. Eight own cells stand 45 degrees apart, and at 0.02 turns a second a
            // full turn takes 50 seconds, or 1,000 steps.
            const float angle = turn * static_cast<float>(_time) +
                                2 * std::numbers::pi_v<float> * static_cast<float>(own++) / _settings.OwnCells;
            const Vector2 direction{std::cos(angle), std::sin(angle)};
            cell.Position = direction * kOwnRingRadius;
            // The direction turned by a quarter circle, times angular speed and radius: about 32.7
            // units a second along the ring.
            cell.Velocity = Vector2(-direction.y, direction.x) * (turn * kOwnRingRadius);
            // The ring turns even before play, so that EnterPlay spawns the cells where they then
            // are. No move is sent for cells the client has not been told of.
            if (!_playing) continue;
        } else {
            cell.Position += cell.Velocity * static_cast<float>(kStepSeconds);
            // The cell's rim stops at the board's edge: on a board of 1300, a cell of mass 5000
            // turns back at about 610. It is put exactly on the limit and its speed on that axis
            // reversed, so the next step leads inward.
            const float limit = half - Radius(cell.Mass);
            for (int axis = 0; axis < 2; ++axis) {
                if (std::abs(cell.Position[axis]) > limit) {
                    cell.Position[axis] = std::copysign(limit, cell.Position[axis]);
                    cell.Velocity[axis] = -cell.Velocity[axis];
                }
            }
        }
        _moves.push_back({cell.Id, cell.Position, cell.Velocity});
    }
    const std::vector<DevServer::Frame> frames = DevServer::ServerPackets::MoveObjects(_moves);
    // Counts all frames of this step together, since the moves may be split over several.
    _moveFrameBytes = 0;
    for (const DevServer::Frame& frame : frames) _moveFrameBytes += frame.size();
    Send(frames);
}

// Returns true without a client or when the queue cannot be read, so a caller that waits on it is
// not held up. An acknowledgement means that the bytes reached the other side's system, not that
// the client has read them.
bool CrowdedRoom::Delivered() const {
    if (!_client) return true;
    int unsent = 0;
    // The bytes still in this side's send queue: what the other side has not acknowledged.
    if (::ioctl(const_cast<tcp::socket&>(*_client).native_handle(), SIOCOUTQ, &unsent) != 0) return true;
    return unsent == 0;
}

void CrowdedRoom::Send(const DevServer::Frame& frame) {
    if (!_client || frame.empty()) return;
    boost::system::error_code error;
    boost::asio::write(*_client, boost::asio::buffer(frame), error);
}

void CrowdedRoom::Send(const std::vector<DevServer::Frame>& frames) {
    // One write for them all, so that they arrive together.
    std::vector<std::uint8_t> joined;
    for (const DevServer::Frame& frame : frames) joined.insert(joined.end(), frame.begin(), frame.end());
    Send(joined);
}

// `margin` has to stay below half the board's size, or the distribution's range turns round. x is
// drawn before y, which keeps the sequence of draws fixed.
Vector2 CrowdedRoom::RandomPoint(float margin) {
    const float half = _settings.BoardSize * 0.5f - margin;
    std::uniform_real_distribution<float> coordinate(-half, half);
    const float x = coordinate(_random);
    return {x, coordinate(_random)};
}

Color32 CrowdedRoom::RandomColor() {
    // The distribution is over int because the standard does not define it for 8-bit types. The
    // lower bound keeps colours away from black.
    std::uniform_int_distribution<int> channel(60, 255);
    const auto next = [&] { return static_cast<std::uint8_t>(channel(_random)); };
    const std::uint8_t r = next();
    const std::uint8_t g = next();
    return {r, g, next(), 255};
}

SpawnEntry CrowdedRoom::Spawn(const MovingCell& cell) const {
    // Ids run without gaps from kOwnPlayerId, so owner 1 is at index 0 and owner 40 at index 39.
    const auto& card = _players[static_cast<std::size_t>(cell.OwnerId - kOwnPlayerId)];
    return {.Kind = ObjectKind::Blob,
            .ObjectId = cell.Id,
            .OwnerId = cell.OwnerId,
            .Color = card.Color,
            .SkinId = static_cast<std::uint8_t>(card.Skin),
            .MaterialId = static_cast<std::uint8_t>(card.Material),
            .Mass = static_cast<std::int32_t>(cell.Mass),
            .Position = cell.Position};
}

// The order of the draws is part of the board: a new one in the middle changes everything built
// after it. Players come first, as the cells and the ejected mass refer to them.
void CrowdedRoom::BuildBoard() {
    std::uniform_int_distribution<std::size_t> syllable(0, kSyllables.size() - 1);
    std::uniform_int_distribution<int> syllables(2, 4);
    for (int i = 0; i < _settings.Players; ++i) {
        DevServer::PlayerCard card;
        card.Id = kOwnPlayerId + i;
        for (int count = syllables(_random); count > 0; --count) card.Name += kSyllables[syllable(_random)];
        card.Name[0] = static_cast<char>(card.Name[0] - 'a' + 'A');
        card.Skin = std::uniform_int_distribution<int>(0, kPlayerSkins - 1)(_random);
        card.Material = std::uniform_int_distribution<int>(0, kMaterials - 1)(_random);
        card.Color = RandomColor();
        card.Level = static_cast<std::int16_t>(std::uniform_int_distribution<int>(1, 30)(_random));
        _players.push_back(std::move(card));
    }

    // One counter serves all kinds, so ids do not repeat. By default the cells take 1000 to 1299,
    // viruses 1300 to 1399, mass 1400 to 2099 and pellets 2100 to 4649.
    std::int32_t nextId = 1000;
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float massRange = _settings.HeaviestCell / _settings.LightestCell;
    // Starts at 1 so that the own player gets no cells from this draw. The range needs at least
    // two players.
    std::uniform_int_distribution<int> otherPlayer(1, _settings.Players - 1);
    for (int i = 0; i < _settings.PlayerCells; ++i) {
        MovingCell cell;
        cell.Id = nextId++;
        // Masses spread evenly on a logarithmic scale, so that small and large cells are both common.
        cell.Mass = _settings.LightestCell * std::pow(massRange, unit(_random));
        // The first OwnCells cells belong to the client's player and get no position or velocity
        // here, as Step sets both.
        if (i < _settings.OwnCells) {
            cell.OwnerId = kOwnPlayerId;
        } else {
            cell.OwnerId = kOwnPlayerId + otherPlayer(_random);
            cell.Position = RandomPoint(Radius(cell.Mass));
            const float angle = 2 * std::numbers::pi_v<float> * unit(_random);
            const float speed = kSlowest + (kFastest - kSlowest) * unit(_random);
            cell.Velocity = Vector2(std::cos(angle), std::sin(angle)) * speed;
        }
        _cells.push_back(cell);
    }
    for (int i = 0; i < _settings.Viruses; ++i) {
        _still.push_back({.Kind = ObjectKind::Virus,
                          .ObjectId = nextId++,
                          .Mass = kVirusMass,
                          .Position = RandomPoint(Radius(kVirusMass))});
    }
    std::uniform_int_distribution<std::size_t> anyPlayer(0, _players.size() - 1);
    for (int i = 0; i < _settings.Mass; ++i) {
        const DevServer::PlayerCard& feeder = _players[anyPlayer(_random)];
        _still.push_back({.Kind = ObjectKind::Mass,
                          .ObjectId = nextId++,
                          .OwnerId = feeder.Id,
                          .Color = feeder.Color,
                          .Mass = kEjectedMass,
                          .Position = RandomPoint(Radius(kEjectedMass))});
    }
    for (int i = 0; i < _settings.Pellets; ++i) {
        _still.push_back(
            {.Kind = ObjectKind::Food, .ObjectId = nextId++, .Mass = kPelletMass, .Position = RandomPoint(1.0f)});
    }
}

}  // namespace Mitosa::Bench
