// What the fetch of the server list has come to, for the screens.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/enum.h"

namespace Mitosa::Net {

enum class ServerListStateEnum : std::uint8_t { Requesting = 0, Success = 1, Error = 2, NoServers = 3, NeedUpdate = 4 };
REFLECT_ENUM(ServerListStateEnum, Requesting, Success, Error, NoServers, NeedUpdate)

struct ServerListState {
    ServerListStateEnum Type = ServerListStateEnum::Requesting;
    /// Seconds until the next attempt, for display.
    std::int32_t CountDown = 0;
    std::string Message;

    ServerListState() = default;
    ServerListState(ServerListStateEnum type, std::int32_t countDown, std::string message = {})
        : Type(type), CountDown(countDown), Message(std::move(message)) {}

    bool operator==(const ServerListState&) const = default;
};

}  // namespace Mitosa::Net
