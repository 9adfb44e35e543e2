// How the program's web requests trust the servers they reach.
#pragma once

#include <chrono>
#include <string>

#include "engine/io/net/https_client.h"

namespace Mitosa::Net {

/// One per engine (`Services::Get<WebSettings>()`). The program sets it from its command line before the node tree
/// starts; every request made afterwards uses the values of the moment it starts.
struct WebSettings {
    /// A PEM file of the authorities to trust in place of the system's; empty for the system's. The certificate
    /// chain and the host name are verified either way.
    std::string CaFile;
    std::chrono::milliseconds ConnectTimeout{10000};
    /// The whole request, from the connect to the last byte of the reply.
    std::chrono::milliseconds Timeout{30000};

    HttpOptions Options() const;
};

}  // namespace Mitosa::Net
