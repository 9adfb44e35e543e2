// Where a friend or a clan member plays, as both entries carry it.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/codec/packet_reader.h"
#include "protocol/ids/cluster.h"
#include "protocol/ids/room_type.h"

namespace Mitosa::Net {

struct PlayerLocation {
    /// The cluster's text: "eu", "en" or "ru".
    std::string Cluster;
    std::int16_t ServerId = 0;
    /// A byte on the wire, read as signed, so that 255 is None.
    Net::RoomType RoomType = Net::RoomType::None;
    std::int16_t RoomId = 0;

    /// The cluster of the text; an unknown one is logged and gives None.
    ClusterEnum GetCluster() const { return ClusterEnumExtensions::Parse(Cluster); }

    /// Cluster asciiz, server id i16, room type u8, room id i16.
    void Read(PacketReader& reader);
};

}  // namespace Mitosa::Net
