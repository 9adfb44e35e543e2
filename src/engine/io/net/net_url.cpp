/*
 * Splits an address into scheme, host, port and target, and writes the host back in the form a
 * Host header needs. Parsing cuts from the left: the scheme, then the authority up to the first
 * slash, question mark or hash, then the target. A table of default ports also decides which
 * schemes are accepted.
 */
#include "engine/io/net/net_url.h"

#include <charconv>

namespace Mitosa {
namespace {

std::optional<std::uint16_t> DefaultPort(std::string_view scheme) {
    if (scheme == "ws" || scheme == "http") return 80;
    if (scheme == "wss" || scheme == "https") return 443;
    return std::nullopt;
}

}  // namespace

std::string NetUrl::HostHeader() const {
    std::string header = Host.find(':') != std::string::npos ? "[" + Host + "]" : Host;
    // With wss, port 443 is left out and 8443 is written after a colon.
    if (Port != DefaultPort(Scheme)) header += ":" + std::to_string(Port);
    return header;
}

std::optional<NetUrl> ParseNetUrl(std::string_view text) {
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    NetUrl url;
    for (const char c : text.substr(0, schemeEnd)) url.Scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    const auto defaultPort = DefaultPort(url.Scheme);
    if (!defaultPort) return std::nullopt;

    std::string_view rest = text.substr(schemeEnd + 3);
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view target = authorityEnd == std::string_view::npos ? std::string_view{} : rest.substr(authorityEnd);
    // User names and passwords in the address are refused.
    if (authority.find('@') != std::string_view::npos) return std::nullopt;

    std::string_view portText;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        // For "[ab]" the bracket closes at index 3, so 2 characters are taken.
        url.Host = authority.substr(1, close - 1);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            portText = after.substr(1);
        }
    } else {
        const std::size_t colon = authority.rfind(':');
        url.Host = authority.substr(0, colon);
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }
    if (url.Host.empty()) return std::nullopt;

    url.Port = *defaultPort;
    // A colon with nothing after it keeps the default port.
    if (!portText.empty()) {
        unsigned value = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
        // The whole text must be a number from 1 to 65535: "80x", "0" and "65536" are refused.
        if (error != std::errc{} || end != portText.data() + portText.size() || value == 0 || value > 65535) {
            return std::nullopt;
        }
        url.Port = static_cast<std::uint16_t>(value);
    }

    const std::size_t fragment = target.find('#');
    url.Target = target.substr(0, fragment);
    // The fragment is already cut, so "#top" becomes "/" and "?a=1" becomes "/?a=1".
    if (url.Target.empty() || url.Target.front() == '?') url.Target.insert(0, "/");
    return url;
}

}  // namespace Mitosa
