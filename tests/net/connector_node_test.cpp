/*
 * Tests the node that picks a game server from an arriving server list and switches the game state
 * as the connection comes and goes. Fakes for the network manager, the game states and the storage
 * record requests, while the real models carry the signals: tests set their values and the node
 * reacts. Time is virtual and advances by explicit engine steps, which makes the one-second wait
 * before the disconnected state exact to the frame. The last test adds the real list node and a
 * development server, keeping the fake manager, so the list is really fetched but no game
 * connection is opened.
 */
#include "net/connector/server_connector_node.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "devserver/dev_server.h"
#include "engine/base/frame_time.h"
#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "net/manager/network_manager_api.h"
#include "net/server_list/server_list_node.h"
#include "net/server_list/server_list_settings.h"
#include "support/log_watch.h"

namespace Mitosa::Net {
namespace {

using Core::TypeToken;

/// Remembers whom it was asked to connect to.
class FakeNetworkManager final : public INetworkManager {
public:
    std::vector<ServerConfig> Connects;

    void ServerConnect(const ServerConfig& server) override { Connects.push_back(server); }
    // Reports that nothing was sent. Connecting through this fake leaves the network model
    // untouched, so tests set the socket state themselves.
    bool SendPacket(const INetOutPacket& /*packet*/) override { return false; }
    void ScheduleOnConnect(std::unique_ptr<INetOutPacket> /*packet*/) override {}
    void SendScheduled() override {}
    DisposableHandle AddPacketHook(PacketHookHandler /*handler*/) override { return {}; }
    void Disconnect() override {}
    std::int64_t GetBytesReceived() const override { return 0; }
    // Needs at least one recorded connect, because the last element of an empty vector does not
    // exist.
    const ServerConfig& ConnectedServer() const override { return Connects.back(); }
};

/// Remembers the resets asked for.
class FakeGameStates final : public Core::IGameStateModel {
public:
    std::vector<TypeToken> Resets;

    Core::StateState CurrentState() const override { return {}; }
    bool IsHeldOrPending(TypeToken /*state*/) const override { return false; }
    bool Back(Core::StateSwitchFlagsEnum /*flags*/) override { return false; }
    bool Set(TypeToken /*state*/, Core::StateSwitchFlagsEnum /*flags*/) override { return false; }
    // The one request that is recorded and accepted. A switch made through Set or Back would leave
    // no trace in Resets.
    bool Reset(TypeToken state, Core::StateSwitchFlagsEnum /*flags*/) override {
        Resets.push_back(state);
        return true;
    }
};

/// Holds only the settings, already read.
class FakeStorage final : public Storage::ILocalStorage {
public:
    Storage::SettingsStorage Settings;

protected:
    // Completes without suspending, which lets the start of the nodes finish inside Launch() with
    // no engine step.
    Task<> WhenInitialized() override { co_return; }
    Storage::GlobalStorageBase* FindStorage(std::type_index type) override {
        // Any other storage type gives null, so a node under test can rely on the settings alone.
        return type == typeid(Storage::SettingsStorage) ? &Settings : nullptr;
    }
};

struct Models {
    Model::NetworkModel Network;
    Model::ServerListModel ServerList;
    // Built from the list property of the member above, so the declaration order of these two must
    // stay.
    Model::RoomListModel Rooms{ServerList.ServerList};
    FakeGameStates States;
    FakeStorage Storage;
};

class ConnectorRoot final : public Core::RootUpdaterNode {
public:
    explicit ConnectorRoot(Models& models) : _models(&models) {}

protected:
    void OnConstruct() override {
        // The tree receives plain pointers and the models stay owned by the fixture, so they must
        // outlive the root. They are registered before the child is added, so that they are in
        // place for it.
        RegisterInChildren<Model::NetworkModel>(&_models->Network);
        RegisterInChildren<Model::ServerListModel>(&_models->ServerList);
        RegisterInChildren<Model::RoomListModel>(&_models->Rooms);
        RegisterInChildren<Core::IGameStateModel>(&_models->States);
        RegisterInChildren<Storage::ILocalStorage>(&_models->Storage);
        AddNode(std::make_unique<ServerConnectorNode>());
    }

private:
    Models* _models;
    REFLECT_INJECTABLE(ConnectorRoot, (Core::RootUpdaterNode), (), (), ())
};

/// A list of clusters, each with servers of the given ids.
std::shared_ptr<const ServerListConfig> MakeList(
    const std::vector<std::pair<ClusterEnum, std::vector<int>>>& clusters) {
    auto list = std::make_shared<ServerListConfig>();
    for (const auto& [cluster, ids] : clusters) {
        ClusterConfig config;
        for (const int id : ids) {
            ServerConfig server;
            server.cluster = cluster;
            server.id = id;
            // The same fixed value for all servers made here, so protocol never decides which one
            // is picked.
            server.protocol = 19;
            server.host = "127.0.0.1";
            config.servers.emplace_back(id, server);
        }
        list->Clusters.emplace_back(cluster, std::move(config));
    }
    // Runs after the last cluster has been added, so that it sees the complete list.
    list->PostProcess();
    return list;
}

class ServerConnectorNodeTest : public testing::Test {
protected:
    static constexpr double kFrame = 0.1;

    // The engine already exists here through its member initializer. Ownership of the fake passes
    // to the services, and the plain pointer kept beforehand is how tests read it afterwards. The
    // fixed seed makes the random server picks the same on every run.
    ServerConnectorNodeTest() {
        auto manager = std::make_unique<FakeNetworkManager>();
        _manager = manager.get();
        Services::Provide<INetworkManager>(std::move(manager));
        Services::Get<Random>().Seed(5);
    }

    // The nodes go first, while the engine and models they use still exist. Left to member order,
    // the engine would be destroyed after the models; resetting it here ends it before them.
    ~ServerConnectorNodeTest() override {
        _root.reset();
        _engine.reset();
    }

    void Launch() {
        _root = Core::MakeNode<ConnectorRoot>(_models);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        // The start must finish in one go. A node that waited for something would fail here
        // instead of leaving the test with a half-started tree.
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
    }

    /// A fresh list, published as the server-list node publishes one.
    void ListArrives(std::shared_ptr<const ServerListConfig> list) {
        // Passing through Requesting makes the final Success a change of state even when the
        // previous list ended in Success too. The list itself is set before Success, because the
        // connector acts on that state and must find the new list by then.
        _models.ServerList.ServerListState.SetValue(ServerListState(ServerListStateEnum::Requesting, 0));
        _models.ServerList.ServerList.SetValue(std::move(list));
        _models.ServerList.ServerListState.SetValue(ServerListState(ServerListStateEnum::Success, 0));
    }

    // Reduces the recorded servers to cluster and id, in the order of the requests, so that a test
    // can compare them with a short literal.
    std::vector<std::pair<ClusterEnum, int>> Connects() const {
        std::vector<std::pair<ClusterEnum, int>> connects;
        for (const ServerConfig& server : _manager->Connects) connects.emplace_back(server.cluster, server.id);
        return connects;
    }

    std::unique_ptr<Engine> _engine = std::make_unique<Engine>(EngineOptions{.VirtualClock = true});
    // Borrowed: the services own the object, so it must not be used once they are gone.
    FakeNetworkManager* _manager = nullptr;
    Models _models;
    Core::NodeOwner<ConnectorRoot> _root;
};

TEST_F(ServerConnectorNodeTest, PicksTheClusterAndServerOfTheChosenRoomOrFallsBack) {
    using enum ClusterEnum;
    // Both markers are negative and so cannot collide with the server ids in the table.
    constexpr int kAny = -1;
    constexpr int kNone = -2;
    struct Case {
        const char* Name;
        RoomId RoomToConnect;
        ClusterEnum LastCluster;
        std::vector<std::pair<ClusterEnum, std::vector<int>>> List;
        ClusterEnum Cluster;
        /// The server id, `kAny` of the cluster, or `kNone` when the failure is reported instead.
        int Server;
    };
    // A chosen room outranks the last cluster, so Ru 7 wins over En. If server 7 is gone, another
    // one in Ru is taken. If Ru itself is gone, Eu is used, even though En was played last and is
    // listed with a server 7. Without Eu as well, the choice falls on Ru, the first cluster in
    // that list. An empty cluster that matches is not skipped in favour of another.
    const Case cases[] = {
        {"the chosen server", {Ru, 7, 3, RoomType::Team}, En, {{Eu, {1}}, {Ru, {6, 7, 8}}}, Ru, 7},
        {"the chosen server is gone", {Ru, 7, 3, RoomType::Team}, En, {{Eu, {1}}, {Ru, {5, 6, 8}}}, Ru, kAny},
        {"the chosen cluster is gone", {Ru, 7, 3, RoomType::Team}, En, {{En, {7}}, {Eu, {1, 2, 3}}}, Eu, kAny},
        {"no room chosen", RoomId::Empty, En, {{Eu, {1}}, {En, {4, 5, 6}}}, En, kAny},
        {"no cluster played yet", RoomId::Empty, None, {{Ru, {9}}, {Eu, {2, 3}}}, Eu, kAny},
        {"neither the wanted cluster nor Eu", {Eu, 1, 1, RoomType::FFA}, None, {{Ru, {4}}, {En, {5}}}, Ru, 4},
        {"the wanted cluster is empty", RoomId::Empty, Ru, {{En, {4, 5}}, {Ru, {}}}, Ru, kNone},
    };
    // One launch serves the whole table. The fake never marks the socket as connected, so each
    // arriving list leads to a new attempt and clearing the record is enough between cases.
    Launch();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _manager->Connects.clear();
        _models.Rooms.RoomToConnect = test.RoomToConnect;
        _models.Storage.Settings.LastConnectedCluster.SetValue(test.LastCluster);
        // An empty cluster has no fallback: the failure is reported.
        if (test.Server == kNone) Testing::ExpectLog("No server found!!");
        ListArrives(MakeList(test.List));
        if (test.Server == kNone) {
            EXPECT_TRUE(_manager->Connects.empty());
            continue;
        }
        ASSERT_EQ(_manager->Connects.size(), 1U);
        EXPECT_EQ(_manager->Connects[0].cluster, test.Cluster);
        // Within a cluster the fallback pick is random, so for kAny the cluster alone is checked.
        if (test.Server != kAny) EXPECT_EQ(_manager->Connects[0].id, test.Server);
    }
}

TEST_F(ServerConnectorNodeTest, AFallbackIgnoresTheServerIdOfTheChosenRoom) {
    // Eu lists a server 7 too, but that id means nothing there: over many lists, other servers are picked.
    Launch();
    _models.Rooms.RoomToConnect = RoomId(ClusterEnum::Ru, 7, 3, RoomType::Team);
    std::set<int> picked;
    // If the chosen id leaked into the fallback, 7 would be picked each time. With three equally
    // likely servers, the chance of one staying unpicked over 40 lists is (2/3)^40, about one in
    // eleven million, and the fixed seed keeps the outcome stable.
    for (int i = 0; i < 40; ++i) ListArrives(MakeList({{ClusterEnum::Eu, {6, 7, 8}}}));
    for (const auto& [cluster, id] : Connects()) {
        EXPECT_EQ(cluster, ClusterEnum::Eu);
        picked.insert(id);
    }
    EXPECT_EQ(picked, (std::set<int>{6, 7, 8}));
}

TEST_F(ServerConnectorNodeTest, ConnectsOnlyForASuccessWhileNotConnected) {
    Launch();
    // Publishes a list without touching its state. The list is therefore available during the four
    // states below, and what holds the connector back is the missing Success.
    _models.ServerList.ServerList.SetValue(MakeList({{ClusterEnum::Eu, {1}}}));
    for (const auto type : {ServerListStateEnum::Error, ServerListStateEnum::NoServers, ServerListStateEnum::NeedUpdate,
                            ServerListStateEnum::Requesting}) {
        _models.ServerList.ServerListState.SetValue(ServerListState(type, 3));
    }
    EXPECT_TRUE(_manager->Connects.empty());

    _models.Network.SocketState.SetValue(NetState::Connected);
    ListArrives(MakeList({{ClusterEnum::Eu, {1}}}));
    EXPECT_TRUE(_manager->Connects.empty()) << "already connected";

    // Lost: each list that arrives while not connected tries again.
    _models.Network.SocketState.SetValue(NetState::Disconnected);
    ListArrives(MakeList({{ClusterEnum::Eu, {1}}}));
    // Connecting counts as not connected, so server 2 is requested although an attempt is under
    // way. The change to Disconnected asks for nothing by itself: two lists give exactly two
    // connects.
    _models.Network.SocketState.SetValue(NetState::Connecting);
    ListArrives(MakeList({{ClusterEnum::Eu, {2}}}));
    EXPECT_EQ(Connects(), (std::vector<std::pair<ClusterEnum, int>>{{ClusterEnum::Eu, 1}, {ClusterEnum::Eu, 2}}));
}

TEST_F(ServerConnectorNodeTest, AListThatArrivedBeforeTheNodeWasOnIsUsedAtOnce) {
    // Set before Launch(), so no change is left to observe. The node has to look at the current
    // state when it starts.
    _models.ServerList.ServerList.SetValue(MakeList({{ClusterEnum::Eu, {3}}}));
    _models.ServerList.ServerListState.SetValue(ServerListState(ServerListStateEnum::Success, 0));
    Launch();
    EXPECT_EQ(Connects(), (std::vector<std::pair<ClusterEnum, int>>{{ClusterEnum::Eu, 3}}));
}

TEST_F(ServerConnectorNodeTest, AListWithoutAServerIsReportedAsADisconnect) {
    Testing::ExpectLog("No server found!!");
    Testing::ExpectLog("No cluster found!!");
    Launch();
    std::vector<DisconnectReason> reasons;
    _models.Network.OnDisconnected.Subscribe([&](DisconnectReason reason) { reasons.push_back(reason); });
    // The first list has a cluster without servers and the second has no cluster at all. They fail
    // at different steps, hence the two messages, but both reach listeners as the same Disconnect
    // reason.
    ListArrives(MakeList({{ClusterEnum::Eu, {}}}));
    ListArrives(MakeList({}));
    EXPECT_EQ(reasons, (std::vector<DisconnectReason>{DisconnectReason::Disconnect, DisconnectReason::Disconnect}));
    EXPECT_TRUE(_manager->Connects.empty());
}

TEST_F(ServerConnectorNodeTest, SwitchesTheTopStateWithTheConnection) {
    const TypeToken menu = TypeToken::Of<App::MainMenuState>();
    const TypeToken disconnected = TypeToken::Of<App::DisconnectedState>();
    auto& resets = _models.States.Resets;
    Launch();
    // Nine frames of 0.1 make 0.9 seconds, still inside the wait; two more make 1.1. Adding 0.1
    // ten times in binary floating point ends just below 1, so the tenth frame would be a poor
    // place to check.
    _engine->Step(kFrame, 9);
    EXPECT_TRUE(resets.empty());
    _engine->Step(kFrame, 2);
    EXPECT_EQ(resets, std::vector<TypeToken>{disconnected}) << "unconnected for a second";

    resets.clear();
    // Connecting causes no reset. Connected resets to the menu at once, without an engine step.
    _models.Network.SocketState.SetValue(NetState::Connecting);
    _models.Network.SocketState.SetValue(NetState::Connected);
    EXPECT_EQ(resets, std::vector<TypeToken>{menu});

    // Lost and back within the second: only a new reset to the menu.
    resets.clear();
    _models.Network.SocketState.SetValue(NetState::Disconnected);
    // Half a second into the wait the connection returns. The two seconds stepped afterwards show
    // that the pending switch was cancelled and not merely delayed.
    _engine->Step(kFrame, 5);
    _models.Network.SocketState.SetValue(NetState::Connected);
    _engine->Step(kFrame, 20);
    EXPECT_EQ(resets, std::vector<TypeToken>{menu});

    // Lost, then a new attempt that has not connected a second later.
    resets.clear();
    _models.Network.SocketState.SetValue(NetState::Disconnected);
    _engine->Step(kFrame, 5);
    // A new attempt does not restart the wait: 0.5 and 0.6 seconds add up to 1.1 since the loss.
    // Had it restarted, 0.6 would be too short and no reset would follow.
    _models.Network.SocketState.SetValue(NetState::Connecting);
    _engine->Step(kFrame, 6);
    EXPECT_EQ(resets, std::vector<TypeToken>{disconnected});

    // A node that has ended asks for nothing more.
    resets.clear();
    _models.Network.SocketState.SetValue(NetState::Connected);
    _models.Network.SocketState.SetValue(NetState::Disconnected);
    // The menu reset comes from the Connected above. The loss after it starts a wait that must end
    // with the node; otherwise the disconnected state would follow as a second entry during the
    // next two seconds.
    _root.reset();
    _engine->Step(kFrame, 20);
    EXPECT_EQ(resets, std::vector<TypeToken>{menu});
}

/// The list and the connector together, as the game has them.
class LaunchRoot final : public Core::RootUpdaterNode {
public:
    explicit LaunchRoot(Models& models) : _models(&models) {}

    // Points into the tree, which owns the node. It is set while the root is constructed and valid
    // as long as the root lives.
    ServerListNode* List = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren<Model::NetworkModel>(&_models->Network);
        RegisterInChildren<Model::ServerListModel>(&_models->ServerList);
        RegisterInChildren<Model::RoomListModel>(&_models->Rooms);
        RegisterInChildren<Core::IGameStateModel>(&_models->States);
        RegisterInChildren<Storage::ILocalStorage>(&_models->Storage);
        auto list = std::make_unique<ServerListNode>();
        // Taken before the move, which leaves the local pointer empty.
        List = list.get();
        AddNode(std::move(list));
        AddNode(std::make_unique<ServerConnectorNode>());
    }

private:
    Models* _models;
    REFLECT_INJECTABLE(LaunchRoot, (Core::RootUpdaterNode), (), (), ())
};

TEST_F(ServerConnectorNodeTest, ConnectsToTheDevelopmentServerAndAgainAfterTheConnectionIsClosed) {
    DevServer::DevServer server(DevServer::ServerOptions{.Bots = 0});
    server.Start();
    // Must be set before the nodes start, so that the first request already goes to the local
    // server.
    Services::Get<ServerListSettings>().Endpoint = server.ServerListUrl();
    auto root = Core::MakeNode<LaunchRoot>(_models);
    Task<> start = Core::NodeTree::InitNodes(root.get());
    ASSERT_TRUE(start.IsCompleted());
    start.Result();
    // Answers arrive over real sockets, so the limit of ten seconds is wall-clock time. Steps of
    // 0.0 keep the engine running without moving virtual time, so no refresh comes due while
    // waiting.
    const auto connectsBy = [&](std::size_t count) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (_manager->Connects.size() < count && std::chrono::steady_clock::now() < end) _engine->Step(0.0);
        return _manager->Connects.size() >= count;
    };
    _engine->Step(kFrame);
    ASSERT_TRUE(connectsBy(1));
    EXPECT_EQ(_manager->Connects[0].host, "127.0.0.1");
    EXPECT_EQ(_manager->Connects[0].port, server.GamePort());

    // Stands in for the real connection, which the fake manager never opens.
    _models.Network.SocketState.SetValue(NetState::Connected);
    EXPECT_EQ(_models.States.Resets.back(), TypeToken::Of<App::MainMenuState>());
    // A list that arrives while connected is left alone. Time moves only while no request is in flight, so the
    // next list comes after the same frames however fast the server answers.
    const auto first = _models.ServerList.ServerList.Value();
    const double since = FrameTime::Current().UnscaledTime;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Ends with a new list, after ten real seconds, or after two refresh periods of virtual time,
    // so a refresh that never comes fails the check below instead of hanging.
    while (_models.ServerList.ServerList.Value() == first && std::chrono::steady_clock::now() < end &&
           FrameTime::Current().UnscaledTime - since < 2 * ServerListNode::kRefreshSeconds) {
        _engine->Step(root->List->IsRequesting() ? 0.0 : kFrame);
    }
    EXPECT_NE(_models.ServerList.ServerList.Value(), first);
    // Time advances in frames of 0.1, so the refresh can fall slightly off its period; two frames,
    // or 0.2 seconds, are allowed.
    EXPECT_NEAR(FrameTime::Current().UnscaledTime - since, ServerListNode::kRefreshSeconds, 2 * kFrame);
    EXPECT_EQ(_manager->Connects.size(), 1U);

    // A connection closed on request is fetched for, and reconnected, at once.
    _models.Network.SocketState.SetValue(NetState::Disconnected);
    _models.Network.OnDisconnected.Execute(DisconnectReason::CloseCalled);
    _engine->Step(0.0);
    ASSERT_TRUE(connectsBy(2));
    EXPECT_EQ(_manager->Connects[1].port, server.GamePort());
    // The nodes are removed while the server is still up, so none of them is left to request a
    // list from a stopped one.
    root.reset();
    server.Stop();
}

}  // namespace
}  // namespace Mitosa::Net
