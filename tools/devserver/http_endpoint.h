// The HTTP side of the server: it answers requests for the server list.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Mitosa::DevServer {

/// What the endpoint serves: the JSON of a GET of "/serverlist.php" for its query.
using ServerListSource = std::function<std::string(std::string_view query)>;

/// Answers one request per connection and closes it. Only GET of "/serverlist.php" is served; other paths get 404,
/// other methods 405, a request line it cannot read 400, and a client that sends no complete request head within
/// a few seconds, or a head over 8 KiB, is dropped.
class HttpEndpoint {
public:
    HttpEndpoint(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& at, ServerListSource source);
    ~HttpEndpoint();

    std::uint16_t Port() const;
    void Start();
    /// Stops accepting; connections being answered finish by themselves.
    void Stop();

private:
    void Accept();

    boost::asio::ip::tcp::acceptor _acceptor;
    ServerListSource _source;
};

}  // namespace Mitosa::DevServer
