// The server list as this server publishes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "devserver/world.h"

namespace Mitosa::DevServer {

/// Where the game server is reached.
struct GameAddress {
    std::string_view Host;
    std::uint16_t Port = 0;
    std::uint16_t WebSocketPort = 0;
    /// 0 when there is no chat: the list then has no chat block.
    std::uint16_t ChatPort = 0;
};

/// The list for the query of a request to "serverlist.php": one server in the "eu" cluster with its rooms and
/// their players. A query whose `bundleCode` is below the world's minimum protocol gets the outdated-client answer
/// instead.
std::string ServerListDocument(std::string_view query, const World& world, const GameAddress& address);

}  // namespace Mitosa::DevServer
