// A WebSocket connection (ws and wss) for game code, with every event handed to the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Mitosa {

struct WebSocketOptions {
    /// The authority to trust in place of the system's, as a PEM file; empty for the system's. The certificate chain
    /// and the host name are always verified.
    std::string CaFile;
    /// For each step of opening (the connection with its TLS handshake, then the upgrade) and for the closing
    /// handshake. Name resolution is left to the system's own time-outs.
    std::chrono::milliseconds OpenTimeout{10000};
};

/// What a client reports, always on the main thread. Any of them may close or destroy the client. After `Error` or
/// `Closed` nothing more is reported.
struct WebSocketHandlers {
    std::function<void()> Opened;
    std::function<void(std::span<const std::uint8_t>)> Binary;
    std::function<void(std::string_view)> Text;
    std::function<void(std::string_view message)> Error;
    /// The server closed the connection with a closing handshake.
    std::function<void(std::uint16_t code, std::string_view reason)> Closed;
};

/// One connection to a ws:// or wss:// address. Messages are sent whole and in order. `Close`, or destroying the
/// client, silences it at once (nothing is reported after it) and ends the connection in the background, with a
/// closing handshake when it is open. Main thread only.
class WebSocketClient {
public:
    WebSocketClient(std::string url, WebSocketOptions options, WebSocketHandlers handlers);
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    /// Once per client. An address that does not parse is reported through `Error`.
    void Open();

    /// Queue one message; false, sending nothing, unless the client is open.
    bool SendBinary(std::vector<std::uint8_t> message);
    bool SendText(std::string message);

    void Close();

    /// Open and neither ended nor closed, as the main thread has been told.
    bool IsOpen() const;

    class Core;

private:
    std::shared_ptr<Core> _core;
};

}  // namespace Mitosa
