/*
 * Reads the greeting and the log-in result, field by field in wire order.
 */
#include "protocol/packets/in/login_packets.h"

namespace Mitosa::Net {

void KeyPacket::ReadImpl(PacketReader& reader) {
    randomInt = reader.ReadD();
    // Two more 32-bit values follow the number; they are read and dropped.
    reader.ReadD();
    reader.ReadD();
}

void ResponseAuthLoginPacket::ReadImpl(PacketReader& reader) {
    Result = reader.ReadD();
    PlayerId = reader.ReadD();
}

}  // namespace Mitosa::Net
