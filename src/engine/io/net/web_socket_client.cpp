// This unit alone sees the WebSocket and TLS libraries, which take long to compile.
#include "engine/io/net/web_socket_client.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>
#include <optional>

#include "engine/base/frame_scheduler.h"
#include "engine/base/log.h"
#include "engine/io/net/net_io.h"
#include "engine/io/net/net_url.h"

namespace Mitosa {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using boost::system::error_code;
using Tcp = asio::ip::tcp;

/// What both kinds of connection share: the main thread's handlers and flags, and the way results reach them.
class WebSocketClient::Core : public INetEndpoint, public std::enable_shared_from_this<Core> {
public:
    Core(NetUrl url, WebSocketOptions options, WebSocketHandlers handlers)
        : _io(&NetIo::Current()), _url(std::move(url)), _options(std::move(options)), _handlers(std::move(handlers)) {}

    // Main thread.
    void Open() {
        // Guards the one-shot chain of network steps: a second Start would replace the stream and
        // resolver while their callbacks are still pending.
        if (_started) {
            Log::Error("WebSocketClient: Open called twice on one client");
            return;
        }
        _started = true;
        _reporting = true;
        // The closure holds a shared pointer, so the core stays alive until the network thread has
        // run it, even if the client is destroyed first.
        if (!_ioGone) _io->Dispatch([self = shared_from_this()] { self->Start(); });
    }

    // True means queued, not delivered. IsOpen is the main thread's view, which can lag behind: if
    // the network thread has already ended the connection, the closure drops the message, and the
    // end itself is reported separately.
    bool Send(bool text, std::vector<std::uint8_t> message) {
        if (!IsOpen() || _ioGone) return false;
        _io->Dispatch([self = shared_from_this(), text, message = std::move(message)]() mutable {
            if (self->_ended) return;
            self->_outbox.push_back({text, std::move(message)});
            // Beast allows one message write at a time. While one is running the message only
            // joins the queue, and the write's completion picks it up.
            if (!self->_writing) self->WriteNext();
        });
        return true;
    }

    // Clearing _reporting also silences reports already posted to the main thread, because Report
    // tests the flag when the closure runs. A repeated call is harmless: CloseByOwner does nothing
    // once _ended is set.
    void Close() {
        _reporting = false;
        _open = false;
        // Moved into a local, so the member is already empty when the handlers, and whatever they
        // captured, are destroyed at the end of this call.
        const WebSocketHandlers dropped = std::exchange(_handlers, {});
        if (_started && !_ioGone) _io->Dispatch([self = shared_from_this()] { self->CloseByOwner(); });
    }

    bool IsOpen() const { return _reporting && _open; }

    void ReleaseIo() override {
        // From here on Open, Send and Close no longer dispatch to _io, while the client may still
        // hold this core.
        _ioGone = true;
        _reporting = false;
        DropIo();
    }

protected:
    struct Outgoing {
        bool IsText;
        std::vector<std::uint8_t> Bytes;
    };

    // Network thread.
    virtual void Start() = 0;
    virtual void WriteNext() = 0;
    virtual void CloseByOwner() = 0;
    virtual void DropIo() = 0;

    // The first ending wins: later failures, and those caused by Abandon cancelling pending work,
    // find _ended set and report nothing.
    void Fail(std::string message) {
        if (_ended) return;
        _ended = true;
        Abandon();
        Report([message = std::move(message)](Core& core) {
            // The handlers are taken out before the call, so the running function stays alive in
            // this local even if it closes or destroys the client.
            const WebSocketHandlers handlers = core.Silence();
            if (handlers.Error) handlers.Error(message);
        });
    }

    // Unlike Fail, this does not call Abandon: the read reports a close only after the server's
    // close frame has been handled. Setting _ended also turns a later CloseByOwner into a no-op.
    void ClosedByServer(std::uint16_t code, std::string reason) {
        if (_ended) return;
        _ended = true;
        Report([code, reason = std::move(reason)](Core& core) {
            const WebSocketHandlers handlers = core.Silence();
            if (handlers.Closed) handlers.Closed(code, reason);
        });
    }

    void ReportOpened() {
        Report([](Core& core) {
            // Set before the handler runs, so that Opened can already send. The handler is called
            // through a copy because it may call Close, which empties _handlers.
            core._open = true;
            if (auto handler = core._handlers.Opened) handler();
        });
    }

    void ReportMessage(bool text, const beast::flat_buffer& buffer) {
        const auto* data = static_cast<const std::uint8_t*>(buffer.data().data());
        // The bytes are copied because ReadNext clears and refills the buffer right after this
        // call, before the main thread may have looked at it.
        Report([text, bytes = std::vector<std::uint8_t>(data, data + buffer.size())](Core& core) {
            if (text) {
                if (auto handler = core._handlers.Text) {
                    handler(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
                }
            } else if (auto handler = core._handlers.Binary) {
                handler(bytes);
            }
        });
    }

    /// Runs `action` on the main thread unless the owner has closed the client by then.
    template <class Action>
    void Report(Action action) {
        _io->Scheduler().Post([self = shared_from_this(), action = std::move(action)]() mutable {
            // Tested on the main thread, where Open, Close and Silence also change the flag, so a
            // close made just before this closure runs still suppresses it.
            if (self->_reporting) action(*self);
        });
    }

    NetIo* _io;
    const NetUrl _url;
    const WebSocketOptions _options;

    // Network thread.
    std::deque<Outgoing> _outbox;
    bool _writing = false;
    bool _ended = false;

private:
    // Ends all reporting and hands the handlers to the caller, who must keep them until the last
    // call into them has returned.
    WebSocketHandlers Silence() {
        _reporting = false;
        _open = false;
        return std::exchange(_handlers, {});
    }

    // Main thread.
    WebSocketHandlers _handlers;
    bool _started = false;
    bool _reporting = false;
    bool _open = false;
    bool _ioGone = false;
};

namespace {

using PlainStream = websocket::stream<beast::tcp_stream>;
using SecureStream = websocket::stream<asio::ssl::stream<beast::tcp_stream>>;

/// Reports an address that did not parse, and does nothing else.
class InvalidAddress final : public WebSocketClient::Core {
public:
    // The address is not rejected here but in Start, so the error reaches the owner after Open and
    // on the main thread, like any other failure.
    InvalidAddress(std::string text, WebSocketHandlers handlers)
        : Core({}, {}, std::move(handlers)), _text(std::move(text)) {}
    void Abandon() override { _ended = true; }

protected:
    void Start() override { Fail("Not a WebSocket address: " + _text); }
    void WriteNext() override {}
    void CloseByOwner() override { _ended = true; }
    void DropIo() override {}

private:
    std::string _text;
};

// Runs the network side as a chain of callbacks: resolve, connect, TLS handshake for the secure
// stream, upgrade, then a read loop. Each callback holds a shared pointer to the connection.
// Cancelled operations still call back, so the steps of the chain test _ended before going on.
template <class Stream>
class Connection final : public WebSocketClient::Core {
    static constexpr bool Secure = std::is_same_v<Stream, SecureStream>;

public:
    using Core::Core;

    // Start can fail before the resolver and stream exist, for example on an unreadable CaFile,
    // hence the two checks. Cancelling does not stop the callbacks; they still run and see _ended.
    void Abandon() override {
        _ended = true;
        if (_resolver) _resolver->cancel();
        if (_stream) beast::get_lowest_layer(*_stream).close();
        _outbox.clear();
    }

protected:
    void Start() override {
        if (_ended) return;
        asio::io_context& io = _io->Context();
        if constexpr (Secure) {
            _tls.emplace(asio::ssl::context::tls_client);
            error_code error;
            if (_options.CaFile.empty()) {
                _tls->set_default_verify_paths(error);
            } else {
                _tls->load_verify_file(_options.CaFile, error);
            }
            if (error) {
                Fail(fmt::format("Could not load the trusted authorities: {}", error.message()));
                return;
            }
            // Must come before the stream is created, because OpenSSL copies the verify mode from
            // the context into each new connection object.
            _tls->set_verify_mode(asio::ssl::verify_peer);
            _stream.emplace(io, *_tls);
            // The name has to be set before the TLS handshake, whose first message carries it.
            // VerifyHostName has already reported the failure when it returns false.
            if (!VerifyHostName()) return;
        } else {
            _stream.emplace(io);
        }
        _resolver.emplace(io);
        beast::get_lowest_layer(*_stream).expires_after(_options.OpenTimeout);
        _resolver->async_resolve(_url.Host, std::to_string(_url.Port),
                                 [self = Self()](const error_code& error, const Tcp::resolver::results_type& results) {
                                     self->OnResolved(error, results);
                                 });
    }

    // Needs a non-empty queue and no write in progress. With A being written and B queued, A's
    // completion pops A and calls this again for B, which keeps the order.
    void WriteNext() override {
        _writing = true;
        _stream->text(_outbox.front().IsText);
        // The buffer only refers to the bytes, so the message is popped in the completion and not
        // here.
        _stream->async_write(asio::buffer(_outbox.front().Bytes),
                             [self = Self()](const error_code& error, std::size_t) {
                                 self->_writing = false;
                                 if (self->_ended) return;
                                 if (error) {
                                     self->Fail(fmt::format("Send failed: {}", error.message()));
                                     return;
                                 }
                                 self->_outbox.pop_front();
                                 if (!self->_outbox.empty()) self->WriteNext();
                             });
    }

    void CloseByOwner() override {
        if (_ended) return;
        _ended = true;
        _outbox.clear();
        // A closing handshake needs an upgraded stream. Before that, or during a write, the
        // connection is cut at once, so a message still being written may not reach the server.
        if (!_upgraded || _writing) {
            Abandon();
            return;
        }
        // The handshake timeout set in Upgrade bounds this wait too. The socket is closed whatever
        // the result, and the pending read ends silently because _ended is set.
        _stream->async_close(websocket::close_code::normal,
                             [self = Self()](const error_code&) { beast::get_lowest_layer(*self->_stream).close(); });
    }

    void DropIo() override {
        // The secure stream was built from the TLS context, so it goes before the context does.
        _stream.reset();
        _resolver.reset();
        _tls.reset();
    }

private:
    std::shared_ptr<Connection> Self() { return std::static_pointer_cast<Connection>(shared_from_this()); }

    /// The name goes out for the server to pick its certificate, and the certificate must be for that name.
    bool VerifyHostName() {
        SSL* ssl = _stream->next_layer().native_handle();
        error_code literalError;
        asio::ip::make_address(_url.Host, literalError);
        const bool checked = literalError ? SSL_set_tlsext_host_name(ssl, _url.Host.c_str()) == 1 &&
                                                SSL_set1_host(ssl, _url.Host.c_str()) == 1
                                          : X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), _url.Host.c_str()) == 1;
        if (!checked) Fail("Could not set the host name to verify");
        return checked;
    }

    std::string DescribeTlsFailure(const error_code& error) {
        // The handshake error alone rarely says what was wrong with a certificate, so the
        // verification result is added. X509_V_OK means that verification recorded no problem and
        // the cause lies elsewhere.
        const long verdict = SSL_get_verify_result(_stream->next_layer().native_handle());
        if (verdict == X509_V_OK) return fmt::format("TLS handshake failed: {}", error.message());
        return fmt::format("TLS handshake failed: {} ({})", error.message(), X509_verify_cert_error_string(verdict));
    }

    void OnResolved(const error_code& error, const Tcp::resolver::results_type& results) {
        if (_ended) return;
        if (error || results.empty()) {
            Fail(fmt::format("Could not resolve {}: {}", _url.Host, error.message()));
            return;
        }
        // Tries the resolved addresses in turn and reports an error only when none of them
        // connects.
        beast::get_lowest_layer(*_stream).async_connect(
            results, [self = Self()](const error_code& connectError, const Tcp::endpoint&) {
                if (self->_ended) {
                    // A connect over several addresses can open the socket again after a close.
                    beast::get_lowest_layer(*self->_stream).close();
                    return;
                }
                if (connectError) {
                    self->Fail(connectError.message());
                    return;
                }
                if constexpr (Secure) {
                    self->_stream->next_layer().async_handshake(asio::ssl::stream_base::client,
                                                                [self](const error_code& tlsError) {
                                                                    if (self->_ended) return;
                                                                    if (tlsError) {
                                                                        self->Fail(self->DescribeTlsFailure(tlsError));
                                                                        return;
                                                                    }
                                                                    self->Upgrade();
                                                                });
                } else {
                    self->Upgrade();
                }
            });
    }

    void Upgrade() {
        // Lifts the deadline set in Start, which would otherwise go on to cut off the open
        // connection. The WebSocket layer's own timeouts take over.
        beast::get_lowest_layer(*_stream).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = _options.OpenTimeout;
        // With no idle limit and no pings, a quiet connection stays open indefinitely; a vanished
        // server is noticed only when a read or write fails.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        _stream->set_option(timeouts);
        _stream->async_handshake(_url.HostHeader(), _url.Target, [self = Self()](const error_code& error) {
            if (self->_ended) return;
            if (error) {
                self->Fail(fmt::format("WebSocket upgrade failed: {}", error.message()));
                return;
            }
            // The network thread's own mark, used by CloseByOwner; _open follows later on the main
            // thread. Opened is posted before the first read starts, ahead of any message.
            self->_upgraded = true;
            self->ReportOpened();
            self->ReadNext();
        });
    }

    // Keeps one read pending for as long as the connection lives. Beast also answers pings and
    // close frames inside a read, so this loop must not pause.
    void ReadNext() {
        _stream->async_read(_incoming, [self = Self()](const error_code& error, std::size_t) {
            if (self->_ended) return;
            if (error == websocket::error::closed) {
                const auto& reason = self->_stream->reason();
                self->ClosedByServer(static_cast<std::uint16_t>(reason.code), std::string(reason.reason.c_str()));
                return;
            }
            if (error) {
                self->Fail(error.message());
                return;
            }
            self->ReportMessage(self->_stream->got_text(), self->_incoming);
            // A read appends to the buffer. Without this, "ab" followed by "cd" would be reported
            // as "ab" and then "abcd".
            self->_incoming.clear();
            self->ReadNext();
        });
    }

    std::optional<asio::ssl::context> _tls;
    std::optional<Stream> _stream;
    std::optional<Tcp::resolver> _resolver;
    beast::flat_buffer _incoming;
    bool _upgraded = false;
};

std::shared_ptr<WebSocketClient::Core> MakeCore(const std::string& text, WebSocketOptions options,
                                                WebSocketHandlers handlers) {
    auto url = ParseNetUrl(text);
    // An address can parse and still be refused: one with the scheme "http" also ends up as
    // InvalidAddress.
    if (!url || (url->Scheme != "ws" && url->Scheme != "wss")) {
        return std::make_shared<InvalidAddress>(text, std::move(handlers));
    }
    if (url->IsSecure())
        return std::make_shared<Connection<SecureStream>>(*url, std::move(options), std::move(handlers));
    return std::make_shared<Connection<PlainStream>>(*url, std::move(options), std::move(handlers));
}

}  // namespace

WebSocketClient::WebSocketClient(std::string url, WebSocketOptions options, WebSocketHandlers handlers)
    : _core(MakeCore(url, std::move(options), std::move(handlers))) {
    NetIo::Current().Track(_core);
}

WebSocketClient::~WebSocketClient() {
    // Only silences and starts the shutdown; closures and callbacks in flight share ownership of
    // the core and free it when the last one is done.
    _core->Close();
}

void WebSocketClient::Open() {
    _core->Open();
}

bool WebSocketClient::SendBinary(std::vector<std::uint8_t> message) {
    return _core->Send(false, std::move(message));
}

bool WebSocketClient::SendText(std::string message) {
    return _core->Send(true, std::vector<std::uint8_t>(message.begin(), message.end()));
}

void WebSocketClient::Close() {
    _core->Close();
}

bool WebSocketClient::IsOpen() const {
    return _core->IsOpen();
}

}  // namespace Mitosa
