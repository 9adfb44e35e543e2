// The parts of a ws, wss, http or https address that a connection needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Mitosa {

struct NetUrl {
    std::string Scheme;  ///< lower case
    std::string Host;    ///< without the brackets of an IPv6 literal
    std::uint16_t Port = 0;
    std::string Target;  ///< path and query, at least "/"

    bool IsSecure() const { return Scheme == "wss" || Scheme == "https"; }
    /// The host as a Host header writes it: bracketed when IPv6, with the port unless it is the scheme's default.
    std::string HostHeader() const;
};

/// Nothing when the text is not an absolute address of a known scheme with a host and a valid port.
std::optional<NetUrl> ParseNetUrl(std::string_view text);

}  // namespace Mitosa
