// The whole client in play against a scripted server that sends what no sound server would: masses of 0, below 0
// and at the ends of their fields, a board of no size, skins, kinds and teams that do not exist, and ids that come
// twice. After each the client must go on: no crash, no frame that stalls, no NaN in the camera or on the board.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "devserver/server_packets.h"
#include "play_fixture.h"
#include "scripted_game.h"

namespace Mitosa::App::Testing {
namespace {

using DevServer::Frame;
using DevServer::MassEntry;
using DevServer::MoveEntry;
using DevServer::ObjectKind;
using DevServer::PlayerCard;
using DevServer::SpawnEntry;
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

SpawnEntry Cell(std::int32_t id, std::int32_t owner, std::int32_t mass, Vector2 position, std::uint8_t skin = 0) {
    return {.Kind = ObjectKind::Blob,
            .ObjectId = id,
            .OwnerId = owner,
            .Color = {200, 120, 80, 255},
            .SkinId = skin,
            .Mass = mass,
            .Position = position};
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
        _engine.reset();
        _game.reset();
    }

    /// Queues the frames with an announcement after them, and plays until it has arrived and a little more.
    void Deliver(const std::string& name, std::vector<Frame> frames) {
        frames.push_back(Packets::SendMessage("after " + name));
        _game->Queue(std::move(frames));
        EXPECT_TRUE(PlayUntilAnnounced("after " + name)) << name << " never arrived";
        PlayFor(1.0);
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
        EXPECT_LT(_slowestFrame, kStalledFrame) << after;
        EXPECT_TRUE(Room().IsConnected()) << after;
    }

    std::unique_ptr<ScriptedGame> _game;
};

TEST_F(HostileServerTest, NothingTheServerSendsBreaksAPlayingClient) {
    ::Mitosa::Testing::AllowLog("Already contains object");
    ::Mitosa::Testing::AllowLog("is already in the room");
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    // A room in which the client is at once in play with one cell, beside another player's.
    std::vector<Frame> room{Packets::RoomJoined(1, 0, 300),
                            Packets::PlayerConnected({.Id = kOther, .Name = "Other", .Skin = 3}),
                            Packets::PlayerConnected({.Id = kMe, .Name = "Me"})};
    room = Join(std::move(room), Packets::SpawnObjects(std::vector{Cell(kMyCell, kMe, 50, {10.0f, 10.0f}),
                                                                   Cell(kOtherCell, kOther, 80, {-20.0f, 0.0f})}));
    room.push_back(Packets::RoomJoinEnd());
    _game = std::make_unique<ScriptedGame>(kMe, std::move(room));
    // The local server only lists the scripted one.
    StartServer({.Bots = 0, .ListedGamePort = _game->Port()});
    Launch(true, _server->ServerListUrl());
    ASSERT_TRUE(PlayUntil([&] { return Room().IsConnected() && Room().IsPlaying(); })) << "never in play";
    EXPECT_TRUE(PlayUntil([&] { return States().CurrentState().Is<BattleState>() && States().CurrentState().IsReady; }))
        << "not in the battle state";
    // The start-up's frames load pictures and fonts; from here on every frame is the board's.
    _slowestFrame = {};
    PlayFor(1.0);
    ExpectSound("entering play");

    for (const Hostility& hostility : Hostilities()) {
        _slowestFrame = {};
        Deliver(hostility.Name, hostility.Frames);
        ExpectSound(hostility.Name);
    }

    // The server takes the player out of play: back to the menu, still connected.
    Deliver("the player leaves play", {Packets::PlayerDisconnected(kMe)});
    EXPECT_TRUE(PlayUntil([&] { return States().CurrentState().Is<MainMenuState>(); })) << "not back in the menu";
    ExpectSound("leaving play");
}

}  // namespace
}  // namespace Mitosa::App::Testing
