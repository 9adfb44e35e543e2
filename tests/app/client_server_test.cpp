// The whole client against the local server in the same process: the log-in, the room, the pings, a room switch,
// and every way a server can fail it, from an outdated client to a server that goes away and comes back.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/states/battle_states.h"
#include "app/states/menu_states.h"
#include "battle/board/battle_node.h"
#include "client_fixture.h"
#include "devserver/client_requests.h"
#include "devserver/dev_server.h"
#include "engine/base/clock.h"
#include "engine/base/services.h"
#include "engine/input/input_system.h"
#include "model/account/account_info_model.h"
#include "model/app/app_access.h"
#include "model/room/input_model.h"
#include "model/room/network_model.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "model/room/server_list_model.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/out/room_requests.h"
#include "storage/settings_storage.h"
#include "support/loopback_server.h"

namespace Mitosa::App::Testing {
namespace {

using namespace std::chrono_literals;
using Net::NetState;

constexpr int kBots = 2;

/// A loopback port with a listener that never accepts: the system completes each connection, and then nothing is
/// ever said on it.
class SilentListener {
public:
    SilentListener() : _acceptor(_io, {boost::asio::ip::make_address_v4("127.0.0.1"), 0}) {}
    std::uint16_t Port() const { return _acceptor.local_endpoint().port(); }

private:
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
};

/// Ends its subscriptions when it goes out of scope, before the locals that they were given.
class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() {
        for (const DisposableHandle& handle : _handles) handle.Dispose();
    }

    void Add(DisposableHandle handle) { _handles.push_back(std::move(handle)); }

private:
    std::vector<DisposableHandle> _handles;
};

/// A loopback port where nothing listens: it was taken and given back.
std::uint16_t RefusingPort() {
    return SilentListener().Port();
}

class ClientServerTest : public ClientFixture {
protected:
    ~ClientServerTest() override {
        for (const DisposableHandle& handle : _watch) handle.Dispose();
        // The client ends before the server, as a player's would.
        _engine.reset();
        _server.reset();
    }

    void StartServer(DevServer::ServerOptions options = {}) {
        options.Bots = kBots;
        _server = std::make_unique<DevServer::DevServer>(options);
        _server->Start();
    }

    /// Launches the client against the server and runs its first frame, from when on every state of the socket,
    /// with the engine's time, and every disconnect reason are recorded.
    void LaunchAgainstServer() {
        Launch(true, _server->ServerListUrl());
        Frames(1);
        Model::NetworkModel& network = *Root().NetworkModel;
        _watch.push_back(network.SocketState.Subscribe([this](NetState state) {
            _states.push_back(state);
            _stateTimes.push_back(Clock::Uptime());
        }));
        _watch.push_back(
            network.OnDisconnected.Subscribe([this](Net::DisconnectReason reason) { _reasons.push_back(reason); }));
    }

    Net::INetworkManager& Network() { return *Services::Find<Net::INetworkManager>(); }
    Model::RoomModel& Room() { return *Root().RoomModel; }
    Model::RoomListModel& Rooms() { return *Root().Resolve<Model::RoomListModel>(); }

    /// A connection has opened and its first byte is still to come.
    bool AwaitingFirstByte() { return Root().NetworkModel->IsSocketConnected() && Network().GetBytesReceived() == 0; }

    /// Runs frames of `step` seconds until `done` holds, for at most `deadline` of the machine's time. Unless
    /// `evenWhenSilent`, the game's time stands still while a new connection waits for its first byte, so that a
    /// busy machine is never taken for a silent server.
    template <class Done>
    bool RunUntil(Done done, double step = kFrame, std::chrono::seconds deadline = 30s, bool evenWhenSilent = false) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (std::chrono::steady_clock::now() < end) {
            _engine->Step(!evenWhenSilent && AwaitingFirstByte() ? 0.0 : step);
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    /// Runs until the `connection`th connection has brought the client into a room whose initial data is complete,
    /// with the menu open.
    bool RunUntilOnline(int connection = 1) {
        return RunUntil([&] {
            return Count(NetState::Connected) >= connection && Room().IsConnected() &&
                   States().CurrentState().Is<MainMenuState>();
        });
    }

    int Count(NetState state) const { return static_cast<int>(std::count(_states.begin(), _states.end(), state)); }

    std::unique_ptr<DevServer::DevServer> _server;
    std::vector<NetState> _states;
    std::vector<double> _stateTimes;
    std::vector<Net::DisconnectReason> _reasons;
    std::vector<DisposableHandle> _watch;
};

TEST_F(ClientServerTest, LogsInAndMirrorsTheRoomAndTheAccount) {
    ::Mitosa::Testing::ExpectLog("Joined room 1 with ");
    StartServer({.Level = 7, .Coins = 321});
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntilOnline());

    const Model::AccountInfoModel& account = *Root().AccountInfoModel;
    EXPECT_GT(account.PlayerId.Value(), 0);
    EXPECT_EQ(account.PlayerId.Value(), Room().PlayerId.Value());
    EXPECT_EQ(account.Level.Value(), 7);
    EXPECT_EQ(account.Coins.Value(), 321);

    EXPECT_EQ(Room().ConnectedRoom.Value().Id(), 1);
    EXPECT_EQ(Room().ConnectedRoom.Value().Cluster(), Net::ClusterEnum::Eu);
    // The bots are in play, their cells on a board full of food.
    EXPECT_EQ(Room().Players.Count(), static_cast<std::size_t>(kBots));
    EXPECT_GE(Room().PlayerCells.Count(), static_cast<std::size_t>(kBots));
    EXPECT_GT(Room().Objects.Count(), Room().PlayerCells.Count());

    // Each player cell belongs to a player of the room, and moves as the server steps its board.
    std::vector<std::shared_ptr<Model::CellRecord>> cells;
    int moves = 0;
    Subscriptions watched;
    for (const auto& [id, cell] : Room().PlayerCells) {
        EXPECT_TRUE(Room().IsOnline(cell->OwnerId().Value())) << id;
        cells.push_back(cell);
        watched.Add(cell->Movement().Skip(1).Subscribe([&moves] { ++moves; }));
    }
    EXPECT_TRUE(RunUntil([&] { return moves > 0; }, 0.0));
    EXPECT_EQ(Root().GameModel->GameState.Value(), Model::GameStateEnum::MenuRoomJoined);
}

TEST_F(ClientServerTest, PlaysOnTheBoardSteersItsCellAndWatchesOnceItLeavesTheBattle) {
    StartServer();
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntilOnline());
    const Battle::BattleNode& board = *Root().GetNodeInChildren<Battle::BattleNode>();
    EXPECT_GT(board.AliveCount(), 0u) << "the bots' cells";

    Network().SendPacket(Net::RequestPlay("Tester", Net::PlayerSkinEnum::Default, 0, Color32{91, 227, 125, 255}));
    ASSERT_TRUE(RunUntil([&] {
        return States().CurrentState().Is<BattleState>() && States().CurrentState().IsReady &&
               Room().Actor.CellCount() > 0;
    }));
    EXPECT_EQ(board.MyCellCount(), 1u);
    EXPECT_EQ(Root().GameModel->GameState.Value(), Model::GameStateEnum::BattleSession);

    // A held arrow key steers the own cell through the controls and the board, and the server moves it there.
    const std::shared_ptr<Model::CellRecord> mine = Room().Actor.Parts().front();
    const Vector2 start = mine->Position();
    const bool left = start.x > 0;
    const Vector2 toward = left ? Vector2(-1, 0) : Vector2(1, 0);
    InputDevices& keys = InputSystem::Current().Devices();
    keys.KeyDown(left ? Key::LeftArrow : Key::RightArrow);
    ASSERT_TRUE(RunUntil([&] { return glm::dot(mine->Position() - start, toward) > 5.0f; }));
    EXPECT_EQ(Root().Resolve<Model::InputModel>()->MoveAxis.Value(), toward);
    keys.KeyUp(left ? Key::LeftArrow : Key::RightArrow);

    // Leaving the battle in play asks to watch: the server takes the player out, and the board lets the cell go.
    States().Reset<SpectateState>();
    ASSERT_TRUE(RunUntil([&] { return !Room().IsPlaying() && board.MyCellCount() == 0; }));
    ASSERT_TRUE(
        RunUntil([&] { return States().CurrentState().Is<SpectateState>() && States().CurrentState().IsReady; }));
    EXPECT_FALSE(board.FindAlive(mine->ObjectId()));
}

TEST_F(ClientServerTest, PingsEveryTwoSecondsOfGameTimeAndHearsEachAnswer) {
    StartServer();
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntilOnline());

    std::vector<double> sent;
    int pongs = 0;
    Subscriptions watch;
    watch.Add(Root().NetworkModel->LastPingSendTime.Skip(1).Subscribe([&](double at) { sent.push_back(at); }));
    watch.Add(Network().AddPacketHook([&](const Net::Packet& packet) {
        if (dynamic_cast<const Net::PongPacket*>(&packet) != nullptr) ++pongs;
    }));
    constexpr std::size_t kPings = 5;
    ASSERT_TRUE(RunUntil([&] { return sent.size() >= kPings; }));
    for (std::size_t i = 1; i < sent.size(); ++i) EXPECT_NEAR(sent[i] - sent[i - 1], 2.0, kFrame) << i;
    // The answers may come later than the game's time, but each ping has one.
    EXPECT_TRUE(RunUntil([&] { return pongs >= static_cast<int>(sent.size()); }, 0.0));
    EXPECT_GT(Root().NetworkModel->SmoothPing.Value(), 0.0f);
}

TEST_F(ClientServerTest, SwitchesToTheChosenRoomByReconnecting) {
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    StartServer();
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntilOnline());
    ASSERT_EQ(Room().ConnectedRoom.Value().Id(), 1);

    // What the room list does when a player picks the team room.
    Rooms().RoomToConnect = Net::RoomId(Net::ClusterEnum::Eu, 1, 2, Net::RoomType::Team);
    Network().Disconnect();
    ASSERT_TRUE(RunUntilOnline(2));
    EXPECT_EQ(Room().ConnectedRoom.Value().Id(), 2);
    EXPECT_EQ(Room().ConnectedRoom.Value().Type(), Net::RoomType::Team);
    EXPECT_EQ(_reasons, std::vector<Net::DisconnectReason>{Net::DisconnectReason::CloseCalled});
    EXPECT_EQ(Model::AppAccess::Prefs()->LastRoomType.Value(), Net::RoomType::Team);
}

TEST_F(ClientServerTest, AnOutdatedClientStopsAskingAndNeverConnects) {
    StartServer({.MinimumProtocol = DevServer::kProtocolVersion + 1});
    LaunchAgainstServer();
    int outdated = 0;
    int requests = 0;
    Subscriptions watch;
    watch.Add(Root().ServerListModel->GameVersionOutdated.Subscribe([&] { ++outdated; }));
    const auto& listState = Root().ServerListModel->ServerListState;
    ASSERT_TRUE(RunUntil([&] { return listState.Value().Type == Net::ServerListStateEnum::NeedUpdate; }));
    EXPECT_EQ(outdated, 1);

    // A minute later it has asked no more and tried no server.
    watch.Add(listState.Skip(1).Subscribe([&](const Net::ServerListState&) { ++requests; }));
    _engine->Step(0.1, 600);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(Count(NetState::Connecting), 0);
    EXPECT_TRUE(States().CurrentState().Is<DisconnectedState>());
}

TEST_F(ClientServerTest, ARefusedConnectionIsTriedAgainWithTheNextList) {
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    StartServer({.ListedGamePort = RefusingPort()});
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntil([&] { return Count(NetState::Disconnected) >= 2; }));
    EXPECT_EQ(Count(NetState::Connecting), 2);
    EXPECT_EQ(Count(NetState::Connected), 0);
    EXPECT_EQ(_reasons, (std::vector<Net::DisconnectReason>(2, Net::DisconnectReason::NoNetworkConnection)));
    EXPECT_TRUE(States().CurrentState().Is<DisconnectedState>());
}

TEST_F(ClientServerTest, ASilentServerIsDroppedAfterThreeSecondsAndTriedAgain) {
    ::Mitosa::Testing::ExpectLog("Disconnected by receive timeout 3 sec");
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    const SilentListener silent;
    StartServer({.ListedGamePort = silent.Port()});
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntil([&] { return _reasons.size() == 1 && Count(NetState::Connecting) == 2; }, kFrame, 30s, true));
    EXPECT_EQ(_reasons.front(), Net::DisconnectReason::Timeout);

    // The game's time from the connection to its end: three seconds, give or take the frame that noticed.
    const auto connected = std::find(_states.begin(), _states.end(), NetState::Connected) - _states.begin();
    const auto ended = std::find(_states.begin(), _states.end(), NetState::Disconnected) - _states.begin();
    ASSERT_LT(connected, ended);
    ASSERT_LT(ended, static_cast<std::ptrdiff_t>(_states.size()));
    const double silence = _stateTimes[ended] - _stateTimes[connected];
    EXPECT_GT(silence, 3.0);
    EXPECT_LE(silence, 3.0 + 2 * kFrame);
}

TEST_F(ClientServerTest, ReconnectsByItselfWhenTheServerComesBack) {
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    ::Mitosa::Testing::AllowLog("The server list could not be fetched");
    ::Mitosa::Testing::AllowLog("Server closed connection");
    StartServer();
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntilOnline());
    const DevServer::ServerOptions samePorts{
        .HttpPort = _server->HttpPort(), .GamePort = _server->GamePort(), .WebSocketPort = _server->WebSocketPort()};

    _server.reset();
    ASSERT_TRUE(RunUntil([&] { return States().CurrentState().Is<DisconnectedState>(); }));
    EXPECT_FALSE(Room().IsConnected());
    // Away long enough for at least one list to fail.
    const auto& listState = Root().ServerListModel->ServerListState;
    ASSERT_TRUE(RunUntil([&] { return listState.Value().Type == Net::ServerListStateEnum::Error; }));

    StartServer(samePorts);
    ASSERT_TRUE(RunUntilOnline(2));
    EXPECT_EQ(Room().Players.Count(), static_cast<std::size_t>(kBots));
}

TEST_F(ClientServerTest, AHundredReconnectsLeaveNoThreadOrDescriptorBehind) {
    ::Mitosa::Testing::AllowLog("NetworkSocket::SocketError() disconnect reason");
    StartServer();
    LaunchAgainstServer();
    ASSERT_TRUE(RunUntilOnline());
    const auto reconnect = [&] {
        Network().Disconnect();
        return RunUntilOnline(Count(NetState::Connected) + 1);
    };
    // The first few let every pool and client reach the size it keeps.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(reconnect());
    const std::size_t descriptors = ::Mitosa::Testing::OpenDescriptors();
    const std::size_t threads = ::Mitosa::Testing::RunningThreads();

    constexpr int kReconnects = 100;
    for (int i = 0; i < kReconnects; ++i) ASSERT_TRUE(reconnect()) << "reconnect " << i;
    EXPECT_LE(::Mitosa::Testing::OpenDescriptors(), descriptors);
    EXPECT_LE(::Mitosa::Testing::RunningThreads(), threads);
    EXPECT_EQ(Count(NetState::Connected), kReconnects + 4);
    EXPECT_EQ(Room().Players.Count(), static_cast<std::size_t>(kBots));
}

}  // namespace
}  // namespace Mitosa::App::Testing
