// Where the server list comes from.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa::Net {

/// One per engine (`Services::Get<ServerListSettings>()`). The program sets it from its command line before the node
/// tree is constructed: the server-list node builds its address then.
struct ServerListSettings {
    /// The development server on this machine, at the port it is started with by default.
    static constexpr std::string_view kDefaultEndpoint = "http://127.0.0.1:47180/";

    /// The base that "serverlist.php" and the query are appended to: scheme, host, port and any path before it.
    std::string Endpoint{kDefaultEndpoint};
};

/// The address of a fetch of the list: the endpoint (given a closing "/" when it has none), "serverlist.php" and the
/// query of protocol version, platform, version text and build number. The version text is the application's own
/// setting and goes in as it is.
std::string ServerListAddress(std::string_view endpoint, int protocolVersion, std::string_view platform,
                              std::string_view version, int buildNumber);

}  // namespace Mitosa::Net
