/*
 * Runs on two subscriptions that last for one activation: one answers server-list states with a
 * connection attempt, the other answers socket changes with a state reset. `PickServer` takes its
 * target from the chosen room or the stored settings, and a failed choice goes out through
 * `OnDisconnected`. The connect and disconnect paths share one timer slot, so at most one delayed
 * switch is pending.
 */
#include "net/connector/server_connector_node.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "foundation/rx/timers.h"
#include "net/manager/network_manager_api.h"

namespace Mitosa::Net {

Task<> ServerConnectorNode::OnActivate() {
    // Awaited before the subscriptions are made, because `PickServer` dereferences `_settings`.
    _settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    // The timer ends with the activation; the slot stays usable for the next one.
    DeactivateDisposables.Add(MakeDisposable([this] { _switchToDisconnectedStateTimer.Set({}); }));
    _serverListModel->ServerListState.Subscribe([this](const ServerListState& state) { OnServerListState(state); })
        .AddTo(DeactivateDisposables);
    // Reduced to a bool without repeats, so that moves between unconnected states don't restart
    // the delay.
    _networkModel->SocketState.Map([](NetState state) { return state == NetState::Connected; })
        .DistinctUntilChanged()
        .Subscribe([this](bool connected) { OnConnectedChanged(connected); })
        .AddTo(DeactivateDisposables);
}

void ServerConnectorNode::OnDispose() {
    _switchToDisconnectedStateTimer.Dispose();
}

void ServerConnectorNode::OnServerListState(const ServerListState& state) {
    if (state.Type != ServerListStateEnum::Success || _networkModel->IsSocketConnected()) return;
    // This shared pointer keeps the list alive while `server` is in use, even if a newer list
    // replaces it in the model.
    const auto list = _serverListModel->ServerList.Value();
    if (!list) return;
    const ServerConfig* server = PickServer(*list);
    if (server == nullptr) return;
    auto* manager = Services::Find<INetworkManager>();
    if (manager == nullptr) {
        Log::Error("There is no network manager to connect with");
        return;
    }
    manager->ServerConnect(*server);
}

const ServerConfig* ServerConnectorNode::PickServer(const ServerListConfig& list) {
    // With no chosen room the target carries only a cluster and a room type; its server id of −1
    // leads to a random server below.
    const RoomId target = _roomsModel->RoomToConnect != RoomId::Empty ? _roomsModel->RoomToConnect
                                                                      : RoomId(_settings->LastConnectedCluster.Value(),
                                                                               -1, -1, _settings->LastRoomType.Value());
    const ClusterConfig* cluster = list.FindCluster(target.Cluster());
    const bool fellBack = cluster == nullptr;
    if (fellBack) cluster = list.FindCluster(ClusterEnum::Eu);
    if (cluster == nullptr && !list.Clusters.empty()) cluster = &list.Clusters.front().second;
    if (cluster == nullptr) {
        ReportNoServer("No cluster found!!");
        return nullptr;
    }
    // A server id means nothing in another cluster, so a fallback takes any of its servers.
    Random& random = Services::Get<Random>();
    const std::int32_t serverId = target.ServerId().Id();
    const ServerConfig* server =
        fellBack || serverId == -1 ? cluster->GetRandomServer(random) : cluster->GetServer(serverId, random);
    if (server == nullptr) ReportNoServer("No server found!!");
    return server;
}

void ServerConnectorNode::ReportNoServer(const char* what) {
    Log::Error("{}", what);
    _networkModel->OnDisconnected.Execute(DisconnectReason::Disconnect);
}

void ServerConnectorNode::OnConnectedChanged(bool connected) {
    if (connected) {
        _switchToDisconnectedStateTimer.Set({});
        _state->Reset<App::MainMenuState>();
        return;
    }
    // Setting the slot drops an earlier timer, and unscaled time keeps the delay independent of
    // the game's time scale. The callback checks the socket once more before it resets the state.
    _switchToDisconnectedStateTimer.Set(Rx::Timer(kDisconnectedDelay, TimeKind::Unscaled).Subscribe([this] {
        if (!_networkModel->IsSocketConnected()) _state->Reset<App::DisconnectedState>();
    }));
}

}  // namespace Mitosa::Net
