// One line for each request a client sends, for whoever watches the server work.
#pragma once

#include <string>

#include "devserver/client_requests.h"

namespace Mitosa::DevServer {

/// What the request asks for, in a few words: "log-in to room 1 of type 0", "play as \"zoe\"", "move to (3, -4)",
/// "split at (3, -4)", "spectate". A move's speed and the play's looks are left out.
std::string DescribeRequest(const ClientRequest& request);

}  // namespace Mitosa::DevServer
