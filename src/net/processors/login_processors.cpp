/*
 * Takes a connection from the server's greeting to an online room. The greeting is answered with
 * the log-in request, an accepted log-in sets the state to `LoadingData`, the joined packet gives
 * the room's size and identity, and the join-end packet sets `Online`. `Rooms->RoomToConnect`
 * links the steps: the request is built from it, the accepted log-in publishes it, and the joined
 * packet replaces it.
 */
#include "net/processors/login_processors.h"

#include "core/app/application_settings.h"
#include "core/app/config.h"
#include "engine/base/log.h"
#include "protocol/packets/out/login_requests.h"
#include "storage/settings_storage.h"

namespace Mitosa::Net {
namespace {

/// The server reads a referer with the log-in; this client never comes from one.
constexpr std::int32_t kNoReferer = 0;

}  // namespace

void KeyPacketProcessor::Process(const KeyPacket& packet) {
    const Storage::SettingsStorage& settings = _storage->Get<Storage::SettingsStorage>();
    const RoomId& room = Rooms->RoomToConnect;
    const bool serverChooses = room == RoomId::Empty;
    // An empty room goes out as id -1 with the stored room type; a chosen room with id 7 goes out
    // as 7 with its own type.
    const std::int32_t roomId = serverChooses ? -1 : room.Id();
    const RoomType roomType = serverChooses ? settings.LastRoomType.Value() : room.Type();
    const Core::ApplicationSettings* application = Core::ApplicationSettings::Instance();
    const std::int32_t buildNumber = application ? application->BuildNumber() : 0;
    Network().SendPacket(RequestAuthLogin(Core::Config::PROTOCOL_VERSION, buildNumber, settings.GetAuthCredentials(),
                                          packet.randomInt, roomId, roomType, kNoReferer));
}

void AuthLoginProcessor::Process(const ResponseAuthLoginPacket& packet) {
    switch (packet.Result) {
        case ResponseAuthLoginPacket::RESULT_OK:
            // Provisional: this is the requested room, still empty when the server chooses.
            // `RoomJoinedProcessor` puts the actual one in its place.
            Room->ConnectedRoom.SetValue(Rooms->RoomToConnect);
            Room->RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::LoadingData);
            _inApp->SyncNonConsumable();
            // `PlayerConnectedProcessor` and `PlayerDisconnectedProcessor` compare with this id to
            // recognise the own player; the clan member list uses the one in `AccountInfo`.
            Room->PlayerId.SetValue(packet.PlayerId);
            AccountInfo->PlayerId.SetValue(packet.PlayerId);
            Log::Info("Player ID: {}", packet.PlayerId);
            break;
        case ResponseAuthLoginPacket::RESULT_WRONG_VERSION:
            _serverList->GameVersionOutdated.Execute();
            Log::Error("Wrong version");
            break;
        case ResponseAuthLoginPacket::RESULT_UNKNOWN_ERROR:
            Log::Info("Unknown error");
            break;
        default:
            break;
    }
}

void RoomJoinedProcessor::Process(const RoomJoinedPacket& packet) {
    Room->Size.SetValue(packet.size);
    const ServerConfig& server = Network().ConnectedServer();
    // The packet names only the room and its type; cluster and server id come from the connection
    // it arrived on.
    const RoomId room(server.cluster, server.id, packet.roomId, static_cast<RoomType>(packet.type));
    Room->ConnectedRoom.SetValue(room);
    Rooms->RoomToConnect = room;
    Storage::SettingsStorage& settings = _storage->Get<Storage::SettingsStorage>();
    settings.LastConnectedCluster.SetValue(room.Cluster());
    settings.LastRoomType.SetValue(room.Type());
}

void RoomJoinEndProcessor::Process(const RoomJoinEndPacket& /*packet*/) {
    Room->RoomConnectionState.SetValue(Model::RoomConnectionStateEnum::Online);
    Log::Info("Joined room {} with {} players", Room->ConnectedRoom.Value().Id(), Room->Players.Count());
}

}  // namespace Mitosa::Net
