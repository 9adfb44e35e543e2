/*
 * Reads the verdict on a purchase: product, order, then the result number, unchecked.
 */
#include "protocol/packets/in/purchase_packets.h"

namespace Mitosa::Net {

void SyncInAppResultPacket::ReadImpl(PacketReader& reader) {
    Sku = reader.ReadUTF8();
    OrderId = reader.ReadUTF8();
    Result = reader.ReadD();
}

}  // namespace Mitosa::Net
