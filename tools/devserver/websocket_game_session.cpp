/*
 * Carries game packets over a WebSocket and leaves the rest of the session to the base class.
 * Start runs the handshake before greeting, and ReadNext handles one message, then starts the next
 * read. Each handler holds a shared pointer, so the session outlives its pending operations.
 */
#include "devserver/websocket_game_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

constexpr std::size_t kLengthBytes = 2;
/// As long as a frame can be.
constexpr std::size_t kMaxMessageBytes = 65535;

}  // namespace

WebSocketGameSession::WebSocketGameSession(boost::asio::ip::tcp::socket socket, World& world, std::int32_t greeting)
    : GameSession(socket.get_executor(), world, greeting), _stream(std::move(socket)) {}

void WebSocketGameSession::Start() {
    _stream.read_message_max(kMaxMessageBytes);
    _stream.binary(true);
    _stream.async_accept([self = shared_from_this(), this](boost::beast::error_code error) {
        if (Closed()) return;
        if (error) {
            Close();
            return;
        }
        Greet();
    });
}

void WebSocketGameSession::ReadNext() {
    _stream.async_read(_message, [self = shared_from_this(), this](boost::beast::error_code error, std::size_t size) {
        if (Closed()) return;
        if (error) {
            Close();
            return;
        }
        const auto* bytes = static_cast<const std::uint8_t*>(_message.data().data());
        if (!_stream.got_binary()) {
            Log::Warning("A text message on the game socket dropped");
        } else if (size < kLengthBytes) {
            Log::Warning("A message of {} bytes is too short for a packet and dropped", size);
        } else {
            // A 5-byte message yields a 3-byte body, and a 2-byte one an empty body.
            Receive(std::span(bytes + kLengthBytes, size - kLengthBytes));
        }
        // async_read appends to the buffer, so handled bytes must go first; the span passed above
        // ends here.
        _message.consume(size);
        if (!Closed()) ReadNext();
    });
}

// The frame isn't copied: it must stay unchanged until the handler runs, and hold at least two
// bytes or the size wraps.
void WebSocketGameSession::Write(const Frame& frame) {
    _stream.async_write(
        boost::asio::buffer(frame.data() + kLengthBytes, frame.size() - kLengthBytes),
        [self = shared_from_this(), this](boost::beast::error_code error, std::size_t) { Written(!error); });
}

// Ends the TCP connection without a WebSocket close handshake.
void WebSocketGameSession::Shut() {
    boost::beast::error_code ignored;
    auto& socket = _stream.next_layer().socket();
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
}

}  // namespace Mitosa::DevServer
