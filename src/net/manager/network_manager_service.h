// Makes the network manager the running engine's connection to a game server.
#pragma once

#include "net/manager/network_manager.h"

namespace Mitosa::Net {

/// Provides a new `NetworkManager` as the engine's `INetworkManager` and has the frame loop and the application's
/// pause drive it, through a scene object "NetworkManager" when the engine has a scene. Called once at start-up; the
/// manager ends with the engine. Returns the manager for the calls beyond the interface.
NetworkManager& ProvideNetworkManager(NetworkManagerOptions options = {});

}  // namespace Mitosa::Net
