// Incoming packets of store purchases.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/codec/packet.h"

namespace Mitosa::Net {

/// The server's verdict on a store purchase.
class SyncInAppResultPacket final : public PacketOf<0x03, 0x02> {
public:
    static constexpr std::int32_t RESULT_SUCCESS = 0;
    static constexpr std::int32_t RESULT_WRONG_SIGNATURE = 1;

    /// The store's product id.
    std::string Sku;
    /// The store's order id.
    std::string OrderId;
    std::int32_t Result = 0;

    void ReadImpl(PacketReader& reader) override;
};

}  // namespace Mitosa::Net
