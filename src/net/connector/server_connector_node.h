// Turns each fresh server list into a connection, and the connection into the game's top state.
#pragma once

#include "core/gamestate/game_state_model.h"
#include "core/nodes/node.h"
#include "foundation/rx/serial_disposable.h"
#include "model/room/network_model.h"
#include "model/room/room_list_model.h"
#include "model/room/server_list_model.h"
#include "storage/local_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::App {
class MainMenuState;
class DisconnectedState;
}  // namespace Mitosa::App

namespace Mitosa::Net {

/// Whenever a list arrives while no socket is connected, it picks a server and asks the network manager to connect:
/// in the cluster of the room the player chose (else of the last cluster played), else in Eu, else in the first
/// cluster listed; that server when the room names one the cluster lists, else a random one. A list without such a
/// server is reported as a disconnect, so a failed or refused connection is tried again with the next list. A
/// socket that connects resets the game to the main menu; one that stays unconnected for `kDisconnectedDelay`
/// seconds resets it to the disconnected state.
class ServerConnectorNode final : public Core::Node {
public:
    static constexpr double kDisconnectedDelay = 1.0;

protected:
    void OnConstruct() override {}
    Task<> OnActivate() override;
    void OnDispose() override;

private:
    void OnServerListState(const ServerListState& state);
    void OnConnectedChanged(bool connected);
    /// The server to ask for, or null after the failure has been reported.
    const ServerConfig* PickServer(const ServerListConfig& list);
    void ReportNoServer(const char* what);

    Injected<Core::IGameStateModel> _state;
    Injected<Model::NetworkModel> _networkModel;
    Injected<Model::ServerListModel> _serverListModel;
    Injected<Model::RoomListModel> _roomsModel;
    Injected<Storage::ILocalStorage> _storage;

    Storage::SettingsStorage* _settings = nullptr;
    Rx::SerialDisposable _switchToDisconnectedStateTimer;

    REFLECT_INJECTABLE(ServerConnectorNode, (Core::Node), (), (),
                       (_state, _networkModel, _serverListModel, _roomsModel, _storage))
};

}  // namespace Mitosa::Net
