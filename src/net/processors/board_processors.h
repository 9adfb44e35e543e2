// The processors of the room's players and of the objects on its board.
#pragma once

#include "model/account/friends_model.h"
#include "net/dispatch/base_packet_processor.h"
#include "protocol/packets/in/room_packets.h"

namespace Mitosa::Net {

/// Adds a player to the room; the own player's arrival starts the battle. A player already in the room fails the
/// packet, which then changes nothing.
class PlayerConnectedProcessor final : public BasePacketProcessorT<PlayerConnectedPacket> {
public:
    void Process(const PlayerConnectedPacket& packet) override;

private:
    Injected<Model::FriendsModel> _friendsModel;
    REFLECT_INJECTABLE(PlayerConnectedProcessor, (BasePacketProcessorT<PlayerConnectedPacket>), (), (), (_friendsModel))
};

/// Removes a player; the player's cells stay on the board, stopped and without an owner, until the server removes
/// them. The own player's leaving ends the battle.
class PlayerDisconnectedProcessor final : public BasePacketProcessorT<PlayerDisconnectedPacket> {
public:
    void Process(const PlayerDisconnectedPacket& packet) override;

private:
    Injected<Model::FriendsModel> _friendsModel;
    REFLECT_INJECTABLE(PlayerDisconnectedProcessor, (BasePacketProcessorT<PlayerDisconnectedPacket>), (), (),
                       (_friendsModel))
};

/// Puts cells, viruses and ejected mass on the board, with their owner's name and their look. Food is the food
/// field's; an id already on the board is logged and its entry dropped.
class SpawnObjectsProcessor final : public BasePacketProcessorT<SpawnObjectsPacket> {
public:
    void Process(const SpawnObjectsPacket& packet) override;

    REFLECT_INJECTABLE(SpawnObjectsProcessor, (BasePacketProcessorT<SpawnObjectsPacket>), (), (), ())
};

/// Moves player cells; the other ids are ignored.
class MoveObjectsProcessor final : public BasePacketProcessorT<MoveObjectsPacket> {
public:
    void Process(const MoveObjectsPacket& packet) override;

    REFLECT_INJECTABLE(MoveObjectsProcessor, (BasePacketProcessorT<MoveObjectsPacket>), (), (), ())
};

/// Sets the masses of the objects on the board; unknown ids are ignored.
class ChangeMassProcessor final : public BasePacketProcessorT<ChangeMassPacket> {
public:
    void Process(const ChangeMassPacket& packet) override;

    REFLECT_INJECTABLE(ChangeMassProcessor, (BasePacketProcessorT<ChangeMassPacket>), (), (), ())
};

/// Takes objects off the board; unknown ids (food among them) are ignored.
class RemoveObjectsProcessor final : public BasePacketProcessorT<RemoveObjectsPacket> {
public:
    void Process(const RemoveObjectsPacket& packet) override;

    REFLECT_INJECTABLE(RemoveObjectsProcessor, (BasePacketProcessorT<RemoveObjectsPacket>), (), (), ())
};

}  // namespace Mitosa::Net
