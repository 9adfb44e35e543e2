/*
 * Runs one WebSocket connection: after the handshake a read loop hands over each text message, and
 * a queue sends replies one at a time. Each handler starts the next operation and holds a shared
 * pointer to the session. Once _closed is set, the handlers return and the session is released.
 */
#include "devserver/chat_session.h"

#include <boost/asio/buffer.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

/// Far more than any line of the chat.
constexpr std::size_t kMaxMessageBytes = 16384;
/// A client that reads this far behind is dropped rather than let the queue grow.
constexpr std::size_t kMaxQueued = 512;

}  // namespace

ChatSession::ChatSession(boost::asio::ip::tcp::socket socket) : _stream(std::move(socket)) {}

// The session must already be owned by a shared_ptr, or shared_from_this throws.
void ChatSession::Start() {
    // A longer message fails the read, which closes the session.
    _stream.read_message_max(kMaxMessageBytes);
    _stream.text(true);
    _stream.async_accept([self = shared_from_this(), this](boost::beast::error_code error) {
        if (_closed) return;
        if (error) {
            Close();
            return;
        }
        ReadNext();
    });
}

void ChatSession::ReadNext() {
    _stream.async_read(_message, [self = shared_from_this(), this](boost::beast::error_code error, std::size_t size) {
        if (_closed) return;
        if (error) {
            Close();
            return;
        }
        if (!_stream.got_text()) {
            Log::Warning("A binary message on the chat dropped");
        } else if (OnText) {
            const std::string text(static_cast<const char*>(_message.data().data()), size);
            OnText(*this, text);
        }
        // Binary messages are consumed too; otherwise the next message would land behind the old
        // bytes.
        _message.consume(size);
        // OnText may have closed the session.
        if (!_closed) ReadNext();
    });
}

void ChatSession::Send(std::string text) {
    if (_closed) return;
    if (_outbox.size() >= kMaxQueued) {
        Log::Warning("A chat client reads too slowly and is dropped");
        Close();
        return;
    }
    if (Mangle) Mangle(text);
    _outbox.push_back(std::move(text));
    // The stream allows one write at a time; a running one picks up the new message when it
    // finishes.
    if (!_writing) WriteNext();
}

void ChatSession::WriteNext() {
    if (_closed || _outbox.empty()) {
        _writing = false;
        return;
    }
    _writing = true;
    // The buffer only refers to the string, so the front stays queued until the write completes.
    _stream.async_write(boost::asio::buffer(_outbox.front()),
                        [self = shared_from_this(), this](boost::beast::error_code error, std::size_t) {
                            if (_closed) return;
                            if (error) {
                                Close();
                                return;
                            }
                            _outbox.pop_front();
                            WriteNext();
                        });
}

// Drops the TCP connection without a WebSocket closing handshake; messages still queued are not
// sent.
void ChatSession::Close() {
    if (_closed) return;
    _closed = true;
    boost::beast::error_code ignored;
    auto& socket = _stream.next_layer().socket();
    socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    if (auto closed = std::move(OnClosed)) closed(*this);
}

}  // namespace Mitosa::DevServer
