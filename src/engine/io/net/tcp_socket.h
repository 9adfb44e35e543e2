// A TCP connection for game code, with every result handed to the main thread.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Mitosa {

/// How a connection ended without being closed by its owner.
enum class TcpEnd : std::uint8_t {
    ResolveFailed,    ///< the name did not resolve to any address
    ConnectFailed,    ///< no address accepted the connection
    ConnectTimedOut,  ///< the connection was not open within the time allowed
    ClosedByPeer,     ///< the other side ended the stream
    Failed,           ///< a reset or any other error while receiving
    SendFailed,       ///< an error while sending
};

/// What a socket reports, always on the main thread. Any of them may close or destroy the socket.
struct TcpHandlers {
    std::function<void()> Connected;
    /// The bytes of one receive, in order; a frame may arrive in several pieces.
    std::function<void(std::span<const std::uint8_t>)> Received;
    /// Once, after which the socket is closed and reports nothing more.
    std::function<void(TcpEnd, std::string_view message)> Ended;
};

/// One outgoing connection. `Connect` takes a literal address only when the whole text parses as one, and resolves
/// any other name. Sends are queued in order and each frame goes out whole. `Close`, or destroying the socket, cancels
/// a pending connect, frees the descriptor and silences the socket: nothing is reported after it, even what was
/// already on its way. The network thread's completions own their state, so they may outlive the socket.
/// Main thread only.
class TcpSocket {
public:
    explicit TcpSocket(TcpHandlers handlers);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// Once per socket; a second call is an error that is logged and ignored.
    void Connect(std::string host, std::uint16_t port, std::chrono::milliseconds timeout);

    /// Queues a copy of one whole frame. False, sending nothing, unless the socket is connected.
    bool Send(std::span<const std::uint8_t> frame);

    void Close();

    /// Connected and neither ended nor closed, as the main thread has been told.
    bool IsConnected() const;

    class Core;

private:
    std::shared_ptr<Core> _core;
};

}  // namespace Mitosa
