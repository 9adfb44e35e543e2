// The server list as this server publishes it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "devserver/world.h"

namespace Mitosa::DevServer {

/// The list for the query of a request to "serverlist.php": one server in the "eu" cluster with its rooms and
/// their players, reached at `host`:`gamePort`. A query whose `bundleCode` is below the protocol version gets the
/// outdated-client answer instead.
std::string ServerListDocument(std::string_view query, const World& world, std::string_view host,
                               std::uint16_t gamePort);

}  // namespace Mitosa::DevServer
