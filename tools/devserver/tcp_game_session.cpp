/*
 * Runs a game session over a TCP socket: bytes are read as they come, cut into frame bodies and
 * passed to Receive one by one. Each pending read or write holds a shared pointer to the session,
 * which keeps it alive until the handler has run.
 */
#include "devserver/tcp_game_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/write.hpp>

namespace Mitosa::DevServer {

// The base is built before `_socket`, so the executor is taken before the socket is moved from.
TcpGameSession::TcpGameSession(boost::asio::ip::tcp::socket socket, World& world, std::int32_t greeting)
    : GameSession(socket.get_executor(), world, greeting), _socket(std::move(socket)) {}

void TcpGameSession::Start() {
    boost::system::error_code ignored;
    _socket.set_option(boost::asio::ip::tcp::no_delay(true), ignored);
    Greet();
}

void TcpGameSession::ReadNext() {
    _socket.async_read_some(boost::asio::buffer(_readBuffer),
                            [self = shared_from_this(), this](boost::system::error_code error, std::size_t count) {
                                if (Closed()) return;
                                if (error) {
                                    Close();
                                    return;
                                }
                                _cutter.Append(std::span(_readBuffer.data(), count));
                                // One read may hold several frames or part of one, and Receive may
                                // close the session, hence the check before each body.
                                while (!Closed()) {
                                    const std::optional<std::vector<std::uint8_t>> body = _cutter.Next();
                                    if (!body) break;
                                    Receive(*body);
                                }
                                if (!Closed()) ReadNext();
                            });
}

void TcpGameSession::Write(const Frame& frame) {
    // The buffer only points at the frame, so the caller must keep it unchanged until Written is
    // called.
    boost::asio::async_write(
        _socket, boost::asio::buffer(frame),
        [self = shared_from_this(), this](boost::system::error_code error, std::size_t) { Written(!error); });
}

void TcpGameSession::Shut() {
    // Errors are ignored so that a failed shutdown, as when the peer has gone, still leads to the
    // close.
    boost::system::error_code ignored;
    _socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    _socket.close(ignored);
}

}  // namespace Mitosa::DevServer
