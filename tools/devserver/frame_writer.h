// Writing one server frame: the body's two id bytes and its fields, framed as the client reads it.
#pragma once

#include <cstdint>
#include <functional>

#include "devserver/server_packets.h"
#include "protocol/codec/net_output_stream.h"

namespace Mitosa::DevServer {

/// The frame of the body whose id bytes are `module` and `message` and whose fields `fields` writes.
Frame EncodeFrame(std::uint8_t module, std::uint8_t message, std::function<void(Net::NetOutputStream&)> fields = {});

}  // namespace Mitosa::DevServer
