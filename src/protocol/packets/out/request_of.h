// What every outgoing kind shares: its two id bytes.
#pragma once

#include <cstdint>

#include "protocol/codec/net_output_stream.h"
#include "protocol/codec/packet_id.h"

namespace Mitosa::Net {

/// An outgoing kind with the id bytes `Module`, `Message`. A kind without fields is this class alone.
template <std::uint8_t Module, std::uint8_t Message>
class RequestOf : public INetOutPacket {
public:
    static constexpr std::int16_t kId = PacketIdOf(Module, Message);

    void Write(NetOutputStream& stream) const override {
        stream.WriteC(Module);
        stream.WriteC(Message);
        WriteFields(stream);
    }

protected:
    virtual void WriteFields(NetOutputStream& /*stream*/) const {}
};

}  // namespace Mitosa::Net
