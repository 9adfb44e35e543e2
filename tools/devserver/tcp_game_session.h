// The game over a plain TCP stream of length-prefixed frames.
#pragma once

#include <boost/asio/ip/tcp.hpp>

#include <array>

#include "devserver/frame_cutter.h"
#include "devserver/game_session.h"

namespace Mitosa::DevServer {

/// Sends each frame as it is and cuts the received stream into frames, however it is sliced.
class TcpGameSession final : public GameSession {
public:
    TcpGameSession(boost::asio::ip::tcp::socket socket, World& world, std::int32_t greeting);

    void Start() override;

private:
    void ReadNext() override;
    void Write(const Frame& frame) override;
    void Shut() override;

    boost::asio::ip::tcp::socket _socket;
    FrameCutter _cutter;
    std::array<std::uint8_t, 4096> _readBuffer{};
};

}  // namespace Mitosa::DevServer
