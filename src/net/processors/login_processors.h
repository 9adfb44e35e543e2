// The processors of the log-in and of joining a room.
#pragma once

#include "model/facades/in_app.h"
#include "model/room/server_list_model.h"
#include "net/dispatch/base_packet_processor.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/room_packets.h"
#include "storage/local_storage.h"

namespace Mitosa::Net {

/// Answers the server's greeting with the log-in: the stored credentials and the room to join, or the last room
/// type played when no room is chosen, so that the server picks one.
class KeyPacketProcessor final : public BasePacketProcessorT<KeyPacket> {
public:
    void Process(const KeyPacket& packet) override;

private:
    Injected<Storage::ILocalStorage> _storage;
    REFLECT_INJECTABLE(KeyPacketProcessor, (BasePacketProcessorT<KeyPacket>), (), (), (_storage))
};

/// A log-in that succeeded starts loading the room and re-sends the owned purchases; one refused for an old
/// client raises the outdated-client prompt. The socket stays open either way.
class AuthLoginProcessor final : public BasePacketProcessorT<ResponseAuthLoginPacket> {
public:
    void Process(const ResponseAuthLoginPacket& packet) override;

private:
    Injected<Model::ServerListModel> _serverList;
    Injected<Model::IInApp> _inApp;
    REFLECT_INJECTABLE(AuthLoginProcessor, (BasePacketProcessorT<ResponseAuthLoginPacket>), (), (),
                       (_serverList, _inApp))
};

/// Takes the room the server put the player in as the connected one, asks for it again on reconnection and
/// remembers its cluster and type.
class RoomJoinedProcessor final : public BasePacketProcessorT<RoomJoinedPacket> {
public:
    void Process(const RoomJoinedPacket& packet) override;

private:
    Injected<Storage::ILocalStorage> _storage;
    REFLECT_INJECTABLE(RoomJoinedProcessor, (BasePacketProcessorT<RoomJoinedPacket>), (), (), (_storage))
};

/// The room's initial data is complete: the room is online.
class RoomJoinEndProcessor final : public BasePacketProcessorT<RoomJoinEndPacket> {
public:
    void Process(const RoomJoinEndPacket& packet) override;

    REFLECT_INJECTABLE(RoomJoinEndProcessor, (BasePacketProcessorT<RoomJoinEndPacket>), (), (), ())
};

}  // namespace Mitosa::Net
