// A bare TCP client for the tests: it sends the client's own frames and reads the server's through the client's own
// decoder, waiting on the socket with a deadline.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "protocol/codec/net_output_stream.h"
#include "protocol/codec/packet.h"

namespace Mitosa::DevServer::Testing {

inline constexpr std::chrono::seconds kPatience{10};

class RawClient {
public:
    explicit RawClient(std::uint16_t port);

    void Send(const Net::INetOutPacket& packet);
    void SendBytes(std::span<const std::uint8_t> bytes);

    /// The next packet, or null when none comes in time or the server closed the connection.
    std::unique_ptr<Net::Packet> Next(std::chrono::milliseconds within = kPatience);

    /// Skips packets of other kinds until one of kind T comes; null when none does in time.
    template <class T>
    std::unique_ptr<T> WaitFor(std::chrono::milliseconds within = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < deadline) {
            std::unique_ptr<Net::Packet> packet = Next(
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()));
            if (!packet) return nullptr;
            if (auto* typed = dynamic_cast<T*>(packet.get())) {
                packet.release();
                return std::unique_ptr<T>(typed);
            }
        }
        return nullptr;
    }

private:
    bool ReadMore(std::chrono::steady_clock::time_point deadline);

    boost::asio::io_context _io;
    boost::asio::ip::tcp::socket _socket;
    std::vector<std::uint8_t> _pending;
};

/// A GET over HTTP on loopback: the whole answer, head and body, or empty when it does not come in time.
std::string HttpGet(std::uint16_t port, std::string_view target);

/// The body of an HTTP answer.
std::string_view BodyOf(std::string_view answer);

}  // namespace Mitosa::DevServer::Testing
