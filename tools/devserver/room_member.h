// How a room reaches a connected player.
#pragma once

#include <cstdint>

#include "devserver/server_packets.h"

namespace Mitosa::DevServer {

/// A player's connection as a room sees it. The room keeps a plain pointer to it from `Join` until `Leave`.
class IRoomMember {
public:
    virtual ~IRoomMember() = default;

    virtual void Send(Frame frame) = 0;
    /// Credits what the player earned in play to the account and gives the new coin balance.
    virtual std::int32_t Earn(std::int32_t coins, std::int64_t experience) = 0;
};

}  // namespace Mitosa::DevServer
