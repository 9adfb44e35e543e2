// The state of a game-server connection and the reasons it ends.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Net {

/// The state of one socket.
enum class NetState : std::uint8_t { None = 0, Disconnected = 1, Connecting = 2, Connected = 3 };
REFLECT_ENUM(NetState, None, Disconnected, Connecting, Connected)

/// Why a connection ended, as the rest of the game is told.
enum class DisconnectReason : std::uint8_t { Disconnect = 0, CloseCalled = 1, NoNetworkConnection = 2, Timeout = 3 };
REFLECT_ENUM(DisconnectReason, Disconnect, CloseCalled, NoNetworkConnection, Timeout)

/// Why a socket was closed, as the socket records it.
enum class SocketDisconnectReasonEnum : std::uint8_t { Disconnect = 0, CloseCalled = 1, SocketError = 2, Timeout = 3 };
REFLECT_ENUM(SocketDisconnectReasonEnum, Disconnect, CloseCalled, SocketError, Timeout)

}  // namespace Mitosa::Net
