/*
 * Builds the server-list address from a base that may lack its trailing slash.
 */
#include "model/app/connection_settings.h"

#include <fmt/format.h>

namespace Mitosa::Model {

ConnectionSettings::ConnectionSettings() : ServerListBase(DefaultServerListBase()) {}

std::string ConnectionSettings::ServerListUrl() const {
    // Normalised at each call, because ServerListBase is a public field that can be set without
    // the slash.
    return NormalizeBase(ServerListBase) + kServerListFile;
}

std::string ConnectionSettings::DefaultServerListBase() {
    return fmt::format("http://127.0.0.1:{}/", kDefaultDevServerPort);
}

std::string ConnectionSettings::NormalizeBase(std::string base) {
    // The empty test comes first because back() on an empty string is undefined.
    if (base.empty() || base.back() != '/') base.push_back('/');
    return base;
}

}  // namespace Mitosa::Model
