/*
 * Serves the server list, one request per TCP connection. Accept hands each socket to an
 * HttpConnection, which reads up to the blank line, lets Answer choose the response, writes it and
 * closes. The shared pointers held by its handlers keep a connection alive, so it goes away once
 * its timer, read and write have completed. The list is asked of the ServerListSource anew for
 * each valid request.
 */
#include "devserver/http_endpoint.h"

#include <fmt/format.h>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <chrono>

#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

using boost::asio::ip::tcp;

// A head that fills this size without a blank line fails the read, and the connection closes with
// no answer.
constexpr std::size_t kMaxHeadBytes = 8 * 1024;
// Covers the whole exchange, since the timer runs from Start until Drop, the writing included.
constexpr auto kRequestTimeout = std::chrono::seconds(5);
constexpr std::string_view kListPath = "/serverlist.php";

std::string Response(std::string_view status, std::string_view type, std::string_view body) {
    return fmt::format(
        "HTTP/1.1 {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nCache-Control: no-store\r\n"
        "Connection: close\r\n\r\n{}",
        status, type, body.size(), body);
}

std::string Answer(std::string_view head, const ServerListSource& source) {
    const std::string_view line = head.substr(0, head.find("\r\n"));
    const std::size_t firstSpace = line.find(' ');
    // With no first space this is npos too, so the one test below covers both missing spaces.
    const std::size_t secondSpace = firstSpace == std::string_view::npos ? firstSpace : line.find(' ', firstSpace + 1);
    if (secondSpace == std::string_view::npos || !line.substr(secondSpace + 1).starts_with("HTTP/")) {
        return Response("400 Bad Request", "text/plain", "Bad request\n");
    }
    const std::string_view method = line.substr(0, firstSpace);
    // For "GET /serverlist.php?a=1 HTTP/1.1" the spaces are at 3 and 23, so the target is the 19
    // characters from 4 on.
    const std::string_view target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const std::size_t question = target.find('?');
    // Without a question mark the count is npos, which takes the whole target.
    const std::string_view path = target.substr(0, question);
    const std::string_view query = question == std::string_view::npos ? "" : target.substr(question + 1);
    // The path is tested before the method: a POST elsewhere gets 404, and only one to the list
    // gets 405.
    if (path != kListPath) return Response("404 Not Found", "text/plain", "Not found\n");
    if (method != "GET") return Response("405 Method Not Allowed", "text/plain", "Only GET is served\n");
    return Response("200 OK", "application/json", source(query));
}

/// One request and its answer. Shared by its pending operations, which keep it alive.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(tcp::socket socket, const ServerListSource& source)
        : _socket(std::move(socket)), _timer(_socket.get_executor()), _head(kMaxHeadBytes), _source(source) {}

    void Start() {
        _timer.expires_after(kRequestTimeout);
        _timer.async_wait([self = shared_from_this()](boost::system::error_code error) {
            // A cancelled wait arrives with an error and does nothing. On expiry the closed socket
            // fails the pending read or write, whose handler calls Drop again; the ignored error
            // codes make that second call harmless.
            if (!error) self->Drop();
        });
        boost::asio::async_read_until(_socket, _head, "\r\n\r\n",
                                      [self = shared_from_this()](boost::system::error_code error, std::size_t size) {
                                          self->OnHead(error, size);
                                      });
    }

private:
    void OnHead(boost::system::error_code error, std::size_t size) {
        if (error) {
            Drop();
            return;
        }
        // The size ends just after the blank line; bytes received beyond it stay in the buffer
        // unread.
        const auto* data = static_cast<const char*>(_head.data().data());
        // Held in a member because async_write only refers to the text, which must last until the
        // write completes.
        _answer = Answer(std::string_view(data, size), _source);
        boost::asio::async_write(_socket, boost::asio::buffer(_answer),
                                 [self = shared_from_this()](boost::system::error_code, std::size_t) { self->Drop(); });
    }

    void Drop() {
        boost::system::error_code ignored;
        _timer.cancel();
        _socket.shutdown(tcp::socket::shutdown_both, ignored);
        _socket.close(ignored);
    }

    tcp::socket _socket;
    boost::asio::steady_timer _timer;
    boost::asio::streambuf _head;
    std::string _answer;
    /// The endpoint's, which outlives every connection: the server stops accepting before it goes and runs its
    /// thread until the last connection is over.
    const ServerListSource& _source;
};

}  // namespace

HttpEndpoint::HttpEndpoint(boost::asio::io_context& io, const tcp::endpoint& at, ServerListSource source)
    : _acceptor(io, at), _source(std::move(source)) {}

HttpEndpoint::~HttpEndpoint() = default;

std::uint16_t HttpEndpoint::Port() const {
    return _acceptor.local_endpoint().port();
}

void HttpEndpoint::Start() {
    Accept();
}

// Ends the accepting alone; connections already taken are not touched here.
void HttpEndpoint::Stop() {
    boost::system::error_code ignored;
    _acceptor.close(ignored);
}

void HttpEndpoint::Accept() {
    _acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
        if (error) {
            if (error != boost::asio::error::operation_aborted) Log::Warning("HTTP accept failed: {}", error.message());
            if (!_acceptor.is_open()) return;
        } else {
            std::make_shared<HttpConnection>(std::move(socket), _source)->Start();
        }
        Accept();
    });
}

}  // namespace Mitosa::DevServer
