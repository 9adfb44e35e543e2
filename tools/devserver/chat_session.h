// One client's connection to the chat: JSON text messages over a WebSocket.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Mitosa::DevServer {

/// Reads text messages and hands each to `OnText`; queues what it is given to send, in order. A binary message is
/// logged and dropped. The session is shared by its pending reads and writes, which keep it alive; `Close` is
/// idempotent and reports `OnClosed` once, also when the client goes.
class ChatSession final : public std::enable_shared_from_this<ChatSession> {
public:
    explicit ChatSession(boost::asio::ip::tcp::socket socket);

    std::function<void(ChatSession&, std::string_view)> OnText;
    std::function<void(ChatSession&)> OnClosed;
    /// Given each message before it is queued, so that a test can garble what the client hears.
    std::function<void(std::string&)> Mangle;

    void Start();
    void Send(std::string text);
    void Close();
    bool Closed() const { return _closed; }

    /// Filled by the chat once the client has joined a room.
    struct Member {
        bool Joined = false;
        std::string Credential;
        std::string Room;
        std::int32_t PlayerId = 0;
    };
    Member Joined;

private:
    void ReadNext();
    void WriteNext();

    boost::beast::websocket::stream<boost::beast::tcp_stream> _stream;
    boost::beast::flat_buffer _message;
    std::deque<std::string> _outbox;
    bool _writing = false;
    bool _closed = false;
};

}  // namespace Mitosa::DevServer
