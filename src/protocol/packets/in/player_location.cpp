/*
 * Reads the location block that friend and clan member entries share.
 */
#include "protocol/packets/in/player_location.h"

namespace Mitosa::Net {

void PlayerLocation::Read(PacketReader& reader) {
    Cluster = reader.ReadASCII();
    ServerId = reader.ReadH();
    // Byte 255 must become -1 before it is widened; cast directly it would be room type 255, not
    // None.
    RoomType = static_cast<Net::RoomType>(static_cast<std::int8_t>(reader.ReadC()));
    RoomId = reader.ReadH();
}

}  // namespace Mitosa::Net
