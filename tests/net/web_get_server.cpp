/*
 * Implements the scripted server with blocking sockets: one thread accepts connections and starts
 * another for each of them. `Serve` adds TLS when a certificate is named, and `Answer` reads the
 * request, records its target and writes the next scripted reply. `_lock` guards the script, the
 * targets, the release flag and the lists of sockets and threads, while the counters are atomic.
 * The destructor unblocks and joins all threads, in an order that matters.
 */
#include "web_get_server.h"

#include <sys/socket.h>

#include <boost/asio/read_until.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include <fmt/format.h>

#include <array>

#include "support/files.h"

namespace Mitosa::Testing {
namespace {

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;

std::string Certificate(std::string_view file) {
    return TestFile(fmt::format("engine/io/net/certs/{}", file)).string();
}

}  // namespace

ScriptedWebServer::ScriptedWebServer(std::vector<WebReply> script, std::string certificate)
    : _certificate(std::move(certificate)),
      _acceptor(_io, Tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
      _script(std::move(script)) {
    // Binding to port 0 lets the system choose a free port, which is read back here for `Base`.
    _port = _acceptor.local_endpoint().port();
    _acceptThread = std::thread([this] { Accept(); });
}

ScriptedWebServer::~ScriptedWebServer() {
    // A blocking accept or read returns once its socket is shut down.
    ::shutdown(_acceptor.native_handle(), SHUT_RDWR);
    // Once this thread has ended nothing adds to `_sockets` or `_threads`, so the loop that joins
    // them needs no lock.
    _acceptThread.join();
    // Wakes the threads that hold a reply back; shutting their sockets down would not end that
    // wait.
    Release();
    {
        const std::lock_guard lock(_lock);
        for (const auto& socket : _sockets) ::shutdown(socket->native_handle(), SHUT_RDWR);
    }
    // Joined without holding `_lock`, which a thread may still need to finish its answer.
    for (auto& thread : _threads) thread.join();
}

std::string ScriptedWebServer::TrustedAuthority() {
    return Certificate("authority.pem");
}

std::string ScriptedWebServer::Base() const {
    return _certificate.empty() ? fmt::format("http://127.0.0.1:{}/", _port)
                                : fmt::format("https://localhost:{}/", _port);
}

void ScriptedWebServer::Release() {
    {
        // Setting the flag under the lock keeps a thread from missing the wake-up between its
        // check and its sleep. The flag is never reset, so later held replies go out at once.
        const std::lock_guard lock(_lock);
        _releasing = true;
    }
    _released.notify_all();
}

void ScriptedWebServer::Script(std::vector<WebReply> script) {
    const std::lock_guard lock(_lock);
    _script = std::move(script);
    _next = 0;
}

std::vector<std::string> ScriptedWebServer::Targets() {
    const std::lock_guard lock(_lock);
    return _targets;
}

void ScriptedWebServer::Accept() {
    for (;;) {
        // Owned by both `_sockets` and the serving thread, so the destructor can still shut it
        // down after that thread is done.
        auto socket = std::make_shared<Tcp::socket>(_io);
        boost::system::error_code error;
        _acceptor.accept(*socket, error);
        if (error) return;
        ++_connections;
        const std::lock_guard lock(_lock);
        _sockets.push_back(socket);
        _threads.emplace_back([this, socket] { Serve(*socket); });
    }
}

void ScriptedWebServer::Serve(Tcp::socket& socket) {
    try {
        if (_certificate.empty()) {
            Answer(socket);
            return;
        }
        asio::ssl::context tls(asio::ssl::context::tls_server);
        tls.use_certificate_chain_file(Certificate(_certificate + ".pem"));
        tls.use_private_key_file(Certificate(_certificate + ".key"), asio::ssl::context::pem);
        asio::ssl::stream<Tcp::socket&> secure(socket, tls);
        // A client that refuses the certificate makes this throw, so no target is recorded for it.
        secure.handshake(asio::ssl::stream_base::server);
        Answer(secure);
    } catch (const boost::system::system_error&) {
        // The client refused the certificate, or left: there is nothing to answer.
    }
}

template <class Stream>
void ScriptedWebServer::Answer(Stream& stream) {
    asio::streambuf head;
    asio::read_until(stream, head, "\r\n\r\n");
    const std::string text(asio::buffers_begin(head.data()), asio::buffers_end(head.data()));
    // The target lies between the first two spaces: in "GET /page HTTP/1.1" it starts at 4 and
    // ends before 9, giving "/page".
    const std::size_t start = text.find(' ') + 1;
    WebReply reply;
    {
        const std::lock_guard lock(_lock);
        _targets.push_back(text.substr(start, text.find(' ', start) - start));
        // With two replies the index runs 0, 1, 1 and so on, repeating the last. An empty script
        // gives the default reply, a 200 without a body.
        if (!_script.empty()) reply = _script[std::min(_next++, _script.size() - 1)];
    }
    if (reply.Silent) {
        std::array<char, 256> ignored{};
        // The error that ends the loop comes when the client leaves or the destructor shuts the
        // socket down.
        boost::system::error_code error;
        while (!error) stream.read_some(asio::buffer(ignored), error);
        return;
    }
    if (reply.Held) {
        std::unique_lock lock(_lock);
        // Waiting gives up the lock, so other connections are served meanwhile.
        _released.wait(lock, [this] { return _releasing; });
    }
    // The socket stays open after the reply, so the length is what tells the client where the body
    // ends.
    const std::string response =
        fmt::format("HTTP/1.1 {} Scripted\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", reply.Status,
                    reply.Body.size(), reply.Body);
    asio::write(stream, asio::buffer(response));
    ++_answered;
}

}  // namespace Mitosa::Testing
