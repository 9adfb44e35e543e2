// The whole client in play against a scripted server that sends what no sound server would: masses of 0, below 0
// and at the ends of their fields, a board of no size, skins, kinds and teams that do not exist, and ids that come
// twice. After each the client must go on: no crash, no frame that stalls, no NaN in the camera or on the board.
#include <gtest/gtest.h>

#include <boost/asio/write.hpp>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "devserver/server_packets.h"
#include "model/room/core_events.h"
#include "play_fixture.h"
#include "support/loopback_server.h"

namespace Mitosa::App::Testing {
namespace {

using DevServer::Frame;
using DevServer::MassEntry;
using DevServer::MoveEntry;
using DevServer::ObjectKind;
using DevServer::PlayerCard;
using DevServer::SpawnEntry;
using ::Mitosa::Testing::LoopbackServer;
namespace Packets = DevServer::ServerPackets;

constexpr std::int32_t kMe = 42;
constexpr std::int32_t kOther = 43;
/// A player who turns up with a skin, a material and a team that do not exist.
constexpr std::int32_t kStranger = 44;
constexpr std::int32_t kMyCell = 100;
constexpr std::int32_t kOtherCell = 200;
constexpr std::int32_t kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();
/// A frame that takes the machine longer than this has stalled: it is a hundred times what a frame of a busy
/// board takes here under the sanitizers, so only work without bound reaches it.
constexpr auto kStalledFrame = std::chrono::seconds(3);
/// The pools hold some four thousand views and pellets; a value that made them grow without bound passes this.
constexpr std::size_t kMostObjects = 20000;

/// Hands the frames that the test queues to the connected client, in order, from the server's thread.
class Script {
public:
    void Queue(std::vector<Frame> frames) {
        const std::lock_guard lock(_lock);
        for (Frame& frame : frames) _frames.push_back(std::move(frame));
        _changed.notify_all();
    }
    void Close() {
        const std::lock_guard lock(_lock);
        _closed = true;
        _changed.notify_all();
    }
    /// The next frame, or none once closed.
    std::optional<Frame> Next() {
        std::unique_lock lock(_lock);
        _changed.wait(lock, [&] { return _closed || !_frames.empty(); });
        if (_frames.empty()) return std::nullopt;
        Frame frame = std::move(_frames.front());
        _frames.pop_front();
        return frame;
    }

private:
    std::mutex _lock;
    std::condition_variable _changed;
    std::deque<Frame> _frames;
    bool _closed = false;
};

SpawnEntry Cell(std::int32_t id, std::int32_t owner, std::int32_t mass, Vector2 position, std::uint8_t skin = 0) {
    return {.Kind = ObjectKind::Blob,
            .ObjectId = id,
            .OwnerId = owner,
            .Color = {200, 120, 80, 255},
            .SkinId = skin,
            .Mass = mass,
            .Position = position};
}

std::vector<Frame> Join(std::vector<Frame> frames, const std::vector<Frame>& more) {
    frames.insert(frames.end(), more.begin(), more.end());
    return frames;
}

/// One hostile message after another, each named for the failure it would show.
struct Hostility {
    std::string Name;
    std::vector<Frame> Frames;
};

std::vector<Hostility> Hostilities() {
    const PlayerCard strange{.Id = kStranger, .Name = "Strange", .Skin = 250, .Material = 99, .Team = 200};
    return {
        {"mass 0", Packets::ChangeMass(std::vector<MassEntry>{{kMyCell, 0}, {kOtherCell, 0}})},
        {"negative mass", Join(Packets::ChangeMass(std::vector<MassEntry>{{kMyCell, -50}}),
                               Packets::SpawnObjects(std::vector{Cell(101, kMe, -5, {12.0f, 10.0f})}))},
        {"largest mass", Join(Packets::ChangeMass(std::vector<MassEntry>{{kMyCell, kI32Max}, {kOtherCell, kI32Max}}),
                              Packets::SpawnObjects(std::vector{Cell(102, kMe, 32767, {-12.0f, 10.0f})}))},
        {"smallest mass", Packets::ChangeMass(std::vector<MassEntry>{{kMyCell, kI32Min}, {101, kI32Min}})},
        {"board of size 0", {Packets::RoomJoined(1, 0, 0)}},
        {"board of negative size", {Packets::RoomJoined(1, 0, -300)}},
        {"board of the largest size", {Packets::RoomJoined(1, 0, kI32Max)}},
        {"unknown skins, materials and teams",
         Join({Packets::PlayerConnected(strange)},
              Packets::SpawnObjects(
                  std::vector{Cell(201, kStranger, 40, {5.0f, -5.0f}, 250), SpawnEntry{.Kind = ObjectKind::Mass,
                                                                                       .ObjectId = 202,
                                                                                       .OwnerId = kStranger,
                                                                                       .SkinId = 255,
                                                                                       .Mass = 12,
                                                                                       .Position = {0.0f, 3.0f},
                                                                                       .Inertia = {30.0f, 0.0f}}}))},
        {"unknown kinds", Packets::SpawnObjects(std::vector{
                              SpawnEntry{.Kind = static_cast<ObjectKind>(7), .ObjectId = 300, .Mass = 10},
                              SpawnEntry{.Kind = static_cast<ObjectKind>(255), .ObjectId = 301, .Mass = 10}})},
        {"repeated ids",
         Join(
             Join(Packets::SpawnObjects(std::vector{
                      Cell(kMyCell, kMe, 60, {1.0f, 1.0f}),
                      SpawnEntry{
                          .Kind = ObjectKind::Virus, .ObjectId = kOtherCell, .Mass = 100, .Position = {30.0f, 30.0f}}}),
                  {Packets::PlayerConnected({.Id = kMe, .Name = "Me again"}), Packets::PlayerConnected(strange)}),
             Join(Packets::RemoveObjects(std::vector<std::int32_t>{202, 202, 999}),
                  Packets::SpawnObjects(std::vector{Cell(202, kMe, 30, {-3.0f, -3.0f})})))},
        {"an id gone and back at once",
         Join(Packets::RemoveObjects(std::vector<std::int32_t>{201}),
              Packets::SpawnObjects(std::vector{Cell(201, kStranger, 90, {8.0f, 8.0f})}))},
        {"moves beyond the board and unknown ids",
         Packets::MoveObjects(std::vector<MoveEntry>{{kMyCell, {600.0f, -600.0f}, {600.0f, 600.0f}},
                                                     {101, {-600.0f, 600.0f}, {-600.0f, 0.0f}},
                                                     {12345, {1.0f, 1.0f}, {1.0f, 1.0f}}})},
        {"strangers leave, twice",
         {Packets::PlayerDisconnected(kStranger), Packets::PlayerDisconnected(kStranger),
          Packets::PlayerDisconnected(kOther), Packets::PlayerDisconnected(777)}},
    };
}

class HostileServerTest : public PlayFixture {
protected:
    ~HostileServerTest() override {
        _script.Close();
        _engine.reset();
        _game.reset();
    }

    /// The greeting, the log-in and a room in which the client is at once in play with one cell, beside another
    /// player's; then whatever the test queues.
    void Serve(LoopbackServer::Socket& socket) {
        LoopbackServer::Send(socket, Packets::Key(7));
        std::array<std::uint8_t, 512> request{};
        socket.read_some(boost::asio::buffer(request));
        std::vector<Frame> room{Packets::AuthLogin(0, kMe), Packets::RoomJoined(1, 0, 300),
                                Packets::PlayerConnected({.Id = kOther, .Name = "Other", .Skin = 3}),
                                Packets::PlayerConnected({.Id = kMe, .Name = "Me"})};
        room = Join(std::move(room), Packets::SpawnObjects(std::vector{Cell(kMyCell, kMe, 50, {10.0f, 10.0f}),
                                                                       Cell(kOtherCell, kOther, 80, {-20.0f, 0.0f})}));
        room.push_back(Packets::RoomJoinEnd());
        for (const Frame& frame : room) LoopbackServer::Send(socket, frame);
        while (const std::optional<Frame> frame = _script.Next()) LoopbackServer::Send(socket, *frame);
    }

    /// Queues the frames with a message after them, and plays until the message has arrived and a second more.
    void Deliver(const std::string& name, std::vector<Frame> frames) {
        frames.push_back(Packets::SendMessage("after " + name));
        _script.Queue(std::move(frames));
        bool arrived = false;
        const DisposableHandle heard = Root().Resolve<Model::CoreEvents>()->GodVoice.Subscribe(
            [&](const std::string& text) { arrived |= text == "after " + name; });
        EXPECT_TRUE(PlayUntil([&] { return arrived; })) << name << " never arrived";
        heard.Dispose();
        PlayFor(0.5);
    }

    /// Runs one frame and notes how long the machine took for it.
    void WatchedFrame() {
        const auto start = std::chrono::steady_clock::now();
        PlayFrame();
        _longestFrame = std::max(_longestFrame, std::chrono::steady_clock::now() - start);
    }

    void ExpectSound(const std::string& after) {
        const Camera& camera = BattleCamera();
        const Vector3 eye = camera.Owner().WorldPosition();
        EXPECT_TRUE(std::isfinite(eye.x) && std::isfinite(eye.y) && std::isfinite(eye.z)) << after;
        EXPECT_TRUE(std::isfinite(camera.OrthographicSize) && camera.OrthographicSize > 0.0f)
            << after << ": size " << camera.OrthographicSize;
        for (const auto& [id, record] : Room().Objects) {
            const Vector3 shown = record->ViewPosition();
            EXPECT_TRUE(std::isfinite(shown.x) && std::isfinite(shown.y) && std::isfinite(shown.z))
                << after << ": object " << id;
            EXPECT_TRUE(std::isfinite(record->Radius().Value())) << after << ": object " << id;
        }
        std::size_t objects = 0;
        World::Current().ForEachObject([&](SceneObject&) { ++objects; });
        EXPECT_LT(objects, kMostObjects) << after;
        EXPECT_LT(_longestFrame, kStalledFrame) << after;
        EXPECT_TRUE(Room().IsConnected()) << after;
    }

    Script _script;
    std::unique_ptr<LoopbackServer> _game;
    std::chrono::steady_clock::duration _longestFrame{};
};

TEST_F(HostileServerTest, NothingTheServerSendsBreaksAPlayingClient) {
    ::Mitosa::Testing::AllowLog("Already contains object");
    ::Mitosa::Testing::AllowLog("is already in the room");
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    _game = std::make_unique<LoopbackServer>([this](LoopbackServer::Socket& socket) { Serve(socket); });
    // The local server only lists the scripted one.
    StartServer({.Bots = 0, .ListedGamePort = _game->Port()});
    Launch(true, _server->ServerListUrl());
    ASSERT_TRUE(PlayUntil([&] { return Room().IsConnected() && Room().IsPlaying(); })) << "never in play";
    EXPECT_TRUE(PlayUntil([&] { return States().CurrentState().Is<BattleState>() && States().CurrentState().IsReady; }))
        << "not in the battle state";
    PlayFor(1.0);
    ExpectSound("entering play");

    for (const Hostility& hostility : Hostilities()) {
        _longestFrame = {};
        Deliver(hostility.Name, hostility.Frames);
        for (int i = 0; i < 30; ++i) WatchedFrame();
        ExpectSound(hostility.Name);
    }

    // The server takes the player out of play: back to the menu, still connected.
    Deliver("the player leaves play", {Packets::PlayerDisconnected(kMe)});
    EXPECT_TRUE(PlayUntil([&] { return States().CurrentState().Is<MainMenuState>(); })) << "not back in the menu";
    ExpectSound("leaving play");
}

}  // namespace
}  // namespace Mitosa::App::Testing
