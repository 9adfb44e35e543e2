// Where the client finds its game servers, as the command line set it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Mitosa::Model {

/// One per engine (`Services::Get<ConnectionSettings>()`), filled before the game starts and read by the server
/// list and the web requests. Main thread only.
struct ConnectionSettings {
    /// The local development server listens here unless told otherwise.
    static constexpr std::uint16_t kDefaultDevServerPort = 47180;
    /// "serverlist.php" is appended to this base.
    static constexpr const char* kServerListFile = "serverlist.php";

    ConnectionSettings();

    /// The base of the server-list address, ending in "/": the local development server's by default.
    std::string ServerListBase;
    /// A PEM file of the one authority to trust for HTTPS instead of the system's; empty for the system's.
    std::filesystem::path CaFile;

    /// The base with the server-list file appended.
    std::string ServerListUrl() const;

    /// "http://127.0.0.1:<port>/".
    static std::string DefaultServerListBase();
    /// The base as given, with a "/" added when it lacks one, so that a host alone also works.
    static std::string NormalizeBase(std::string base);
};

}  // namespace Mitosa::Model
