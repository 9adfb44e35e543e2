/*
 * Joins the base address and the query values into one request address.
 */
#include "net/server_list/server_list_settings.h"

#include <fmt/format.h>

namespace Mitosa::Net {

std::string ServerListAddress(std::string_view endpoint, int protocolVersion, std::string_view platform,
                              std::string_view version, int buildNumber) {
    // "host/a" becomes "host/a/serverlist.php?..." and "host/a/" gives the same, so the slash is
    // never doubled.
    const std::string_view separator = endpoint.ends_with('/') ? "" : "/";
    return fmt::format("{}{}serverlist.php?bundleCode={}&platform={}&version={}&buildNumber={}", endpoint, separator,
                       protocolVersion, platform, version, buildNumber);
}

}  // namespace Mitosa::Net
