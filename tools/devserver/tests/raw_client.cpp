/*
 * Plays the client's side of a connection over loopback, in calls that block. Outgoing packets are
 * encoded to frames and written whole. Incoming bytes gather in _pending, from which Next cuts one
 * frame at a time for the decoder, calling ReadMore only while no whole frame is there. One
 * deadline, fixed when Next is called, covers all of those reads. HttpGet works apart from this,
 * on a connection of its own.
 */
#include "raw_client.h"

#include <boost/asio/buffer.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <array>

#include "protocol/codec/packet_decoder.h"
#include "protocol/codec/packet_encoder.h"

namespace Mitosa::DevServer::Testing {
namespace {

using boost::asio::ip::tcp;

tcp::endpoint Loopback(std::uint16_t port) {
    return {boost::asio::ip::make_address_v4("127.0.0.1"), port};
}

}  // namespace

RawClient::RawClient(std::uint16_t port) : _socket(_io) {
    _socket.connect(Loopback(port));
    _socket.set_option(tcp::no_delay(true));
}

void RawClient::Send(const Net::INetOutPacket& packet) {
    const std::optional<std::vector<std::uint8_t>> frame = Net::EncodePacket(packet);
    if (frame) SendBytes(*frame);
}

void RawClient::SendBytes(std::span<const std::uint8_t> bytes) {
    boost::asio::write(_socket, boost::asio::buffer(bytes.data(), bytes.size()));
}

bool RawClient::ReadMore(std::chrono::steady_clock::time_point deadline) {
    std::array<std::uint8_t, 8192> chunk{};
    bool done = false;
    boost::system::error_code error;
    std::size_t count = 0;
    _socket.async_read_some(boost::asio::buffer(chunk), [&](boost::system::error_code e, std::size_t n) {
        error = e;
        count = n;
        done = true;
    });
    // An io_context that has run out of work stays stopped, so it needs a restart before it can
    // run again.
    _io.restart();
    _io.run_until(deadline);
    if (!done) {
        // The read still refers to this call's locals, so it is cancelled and its handler run to
        // the end before they go out of scope.
        _socket.cancel();
        _io.restart();
        _io.run();
        return false;
    }
    if (error) return false;
    _pending.insert(_pending.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
    return true;
}

std::unique_ptr<Net::Packet> RawClient::Next(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (true) {
        if (_pending.size() >= 2) {
            // The first two bytes give the frame's length, low byte first, and count themselves:
            // 05 00 means 5 bytes, of which 3 are the body.
            const std::size_t length = _pending[0] | static_cast<std::size_t>(_pending[1]) << 8;
            if (length >= 2 && _pending.size() >= length) {
                std::vector<std::uint8_t> body(_pending.begin() + 2, _pending.begin() + static_cast<long>(length));
                _pending.erase(_pending.begin(), _pending.begin() + static_cast<long>(length));
                return Net::DecodePacket(body, static_cast<int>(length));
            }
        }
        if (!ReadMore(deadline)) return nullptr;
    }
}

std::string HttpGet(std::uint16_t port, std::string_view target) {
    boost::asio::io_context io;
    tcp::socket socket(io);
    socket.connect(Loopback(port));
    const std::string request = "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    boost::asio::write(socket, boost::asio::buffer(request));
    std::string answer;
    auto buffer = boost::asio::dynamic_buffer(answer);
    bool done = false;
    // This reads until the server closes the connection or an error comes, and either one sets
    // done. When the time runs out first, the part already read is dropped.
    boost::asio::async_read(socket, buffer, [&](boost::system::error_code, std::size_t) { done = true; });
    io.run_for(kPatience);
    return done ? answer : std::string();
}

std::string_view BodyOf(std::string_view answer) {
    const std::size_t end = answer.find("\r\n\r\n");
    return end == std::string_view::npos ? std::string_view() : answer.substr(end + 4);
}

}  // namespace Mitosa::DevServer::Testing
