// The certificates of the network tests: one authority that the client trusts, and servers it should refuse.
#pragma once

#include <boost/asio/ssl/context.hpp>

#include <string>
#include <string_view>

namespace Mitosa::Testing {

/// The PEM file of the authority that signed "localhost" and "elsewhere".
std::string TrustedAuthority();

/// A server context with the certificate and key named `name`: "localhost" (trusted, for this host), "elsewhere"
/// (trusted, for another host) or "stranger" (for this host, from an authority nobody trusts).
boost::asio::ssl::context ServerTls(std::string_view name);

}  // namespace Mitosa::Testing
