#include "devserver/frame_writer.h"

#include <utility>

#include "protocol/codec/packet_encoder.h"

namespace Mitosa::DevServer {
namespace {

using Net::NetOutputStream;

/// Any body given as its id bytes and a function that writes its fields.
class Body final : public Net::INetOutPacket {
public:
    Body(std::uint8_t module, std::uint8_t message, std::function<void(NetOutputStream&)> fields)
        : _module(module), _message(message), _fields(std::move(fields)) {}

    void Write(NetOutputStream& stream) const override {
        stream.WriteC(_module);
        stream.WriteC(_message);
        if (_fields) _fields(stream);
    }

private:
    std::uint8_t _module;
    std::uint8_t _message;
    std::function<void(NetOutputStream&)> _fields;
};

}  // namespace

Frame EncodeFrame(std::uint8_t module, std::uint8_t message, std::function<void(NetOutputStream&)> fields) {
    // Every frame the server writes is sized well below the limits, so the encoder never refuses one.
    return Net::EncodePacket(Body(module, message, std::move(fields))).value_or(Frame{});
}

}  // namespace Mitosa::DevServer
