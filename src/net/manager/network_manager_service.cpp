/*
 * Builds the manager, attaches it to the engine, gives its ownership to Services and returns a
 * reference taken before the move.
 */
#include "net/manager/network_manager_service.h"

#include "engine/base/services.h"

namespace Mitosa::Net {

NetworkManager& ProvideNetworkManager(NetworkManagerOptions options) {
    auto made = std::make_unique<NetworkManager>(std::move(options));
    made->AttachToEngine();
    NetworkManager& manager = *made;
    Services::Provide<INetworkManager>(std::move(made));
    return manager;
}

}  // namespace Mitosa::Net
