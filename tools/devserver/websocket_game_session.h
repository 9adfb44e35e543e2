// The game over a WebSocket: one binary message per packet.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include "devserver/game_session.h"

namespace Mitosa::DevServer {

/// A client message is a frame whose two length bytes are left 0; a server message is the bare body. A message
/// under two bytes, or a text message, is logged and dropped, and the connection goes on.
class WebSocketGameSession final : public GameSession {
public:
    WebSocketGameSession(boost::asio::ip::tcp::socket socket, World& world, std::int32_t greeting);

    void Start() override;

private:
    void ReadNext() override;
    void Write(const Frame& frame) override;
    void Shut() override;

    boost::beast::websocket::stream<boost::beast::tcp_stream> _stream;
    boost::beast::flat_buffer _message;
};

}  // namespace Mitosa::DevServer
