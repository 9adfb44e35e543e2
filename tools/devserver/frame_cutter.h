// Cuts the byte stream of a connection into frame bodies.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Mitosa::DevServer {

/// Collects received bytes and hands out each complete frame's body (what follows its u16 little-endian length,
/// which counts its own two bytes). It holds at most one frame and the bytes of one read beyond it.
class FrameCutter {
public:
    void Append(std::span<const std::uint8_t> bytes);

    /// The next complete body, or nothing until more bytes arrive. A length below 2 cannot be a frame: two bytes
    /// are skipped with a warning, so that the stream always moves on.
    std::optional<std::vector<std::uint8_t>> Next();

private:
    std::vector<std::uint8_t> _pending;
    std::size_t _start = 0;
};

}  // namespace Mitosa::DevServer
