// Feeds arbitrary frame bodies to the packet decoder: it must only ever log and drop what it cannot read.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/log.h"
#include "protocol/codec/packet_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        Mitosa::Log::SetSink([](Mitosa::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    // A copy of exactly the input, so that any read past the body is caught.
    const std::vector<std::uint8_t> body(data, data + size);
    const auto packet = Mitosa::Net::DecodePacket(body, static_cast<int>(size) + 2);
    if (packet) (void)packet->ToString();
    return 0;
}
