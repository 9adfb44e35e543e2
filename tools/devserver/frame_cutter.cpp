/*
 * Append adds received bytes to one buffer, and Next cuts bodies off its front by moving a read
 * offset. Passed bytes are erased on the next Append, so taking several frames in a row shifts
 * nothing.
 */
#include "devserver/frame_cutter.h"

#include "engine/base/log.h"

namespace Mitosa::DevServer {
namespace {

constexpr std::size_t kLengthBytes = 2;

}  // namespace

void FrameCutter::Append(std::span<const std::uint8_t> bytes) {
    if (_start > 0) {
        _pending.erase(_pending.begin(), _pending.begin() + static_cast<std::ptrdiff_t>(_start));
        _start = 0;
    }
    _pending.insert(_pending.end(), bytes.begin(), bytes.end());
}

std::optional<std::vector<std::uint8_t>> FrameCutter::Next() {
    while (_pending.size() - _start >= kLengthBytes) {
        const std::size_t length = _pending[_start] | static_cast<std::size_t>(_pending[_start + 1]) << 8;
        if (length < kLengthBytes) {
            Log::Warning("A frame of length {} skipped", length);
            _start += kLengthBytes;
            continue;
        }
        // An incomplete frame stays put, and its length is read again on the next call.
        if (_pending.size() - _start < length) return std::nullopt;
        const auto begin = _pending.begin() + static_cast<std::ptrdiff_t>(_start + kLengthBytes);
        // Bytes 05 00 give length 5, so a body of three bytes.
        std::vector<std::uint8_t> body(begin, begin + static_cast<std::ptrdiff_t>(length - kLengthBytes));
        _start += length;
        return body;
    }
    return std::nullopt;
}

}  // namespace Mitosa::DevServer
