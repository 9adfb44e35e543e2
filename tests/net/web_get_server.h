// A web server on loopback that answers each request with the next reply of a script.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace Mitosa::Testing {

struct WebReply {
    int Status = 200;
    std::string Body;
    /// Answers nothing and holds the connection until the client leaves.
    bool Silent = false;
    /// Answers only once `Release` has been called.
    bool Held = false;
};

/// Plain HTTP, or HTTPS with one of the test certificates: "localhost" (from the trusted authority, for this host),
/// "elsewhere" (trusted, for another host) or "stranger" (for this host, from an authority nobody trusts). One
/// request per connection, served on a thread of its own; ending the server shuts every connection down.
class ScriptedWebServer {
public:
    explicit ScriptedWebServer(std::vector<WebReply> script, std::string certificate = {});
    ~ScriptedWebServer();
    ScriptedWebServer(const ScriptedWebServer&) = delete;
    ScriptedWebServer& operator=(const ScriptedWebServer&) = delete;

    /// The PEM file of the authority behind "localhost" and "elsewhere".
    static std::string TrustedAuthority();

    /// "http://127.0.0.1:port/", or "https://localhost:port/" with a certificate.
    std::string Base() const;
    /// The replies from now on; the last one is repeated.
    void Script(std::vector<WebReply> script);
    /// The path and query of every request read, in order.
    std::vector<std::string> Targets();
    int Connections() const { return _connections; }
    /// Lets the held replies go.
    void Release();
    /// Replies written in full.
    int Answered() const { return _answered; }

private:
    void Accept();
    void Serve(boost::asio::ip::tcp::socket& socket);
    template <class Stream>
    void Answer(Stream& stream);

    std::string _certificate;
    boost::asio::io_context _io;
    boost::asio::ip::tcp::acceptor _acceptor;
    std::uint16_t _port = 0;
    std::atomic<int> _connections = 0;
    std::atomic<int> _answered = 0;
    std::mutex _lock;
    std::condition_variable _released;
    bool _releasing = false;
    std::vector<WebReply> _script;
    std::size_t _next = 0;
    std::vector<std::string> _targets;
    std::vector<std::shared_ptr<boost::asio::ip::tcp::socket>> _sockets;
    std::vector<std::thread> _threads;
    std::thread _acceptThread;
};

}  // namespace Mitosa::Testing
