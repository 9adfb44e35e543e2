/*
 * Maps the id of an incoming packet to a function that makes an empty packet of that kind. The
 * table is built at compile time from the packet classes' own kId constants, and Create searches
 * it for the decoder, which then fills the object.
 */
#include <array>
#include <utility>

#include "protocol/codec/packet_decoder.h"
#include "protocol/packets/in/clan_packets.h"
#include "protocol/packets/in/friend_packets.h"
#include "protocol/packets/in/login_packets.h"
#include "protocol/packets/in/profile_packets.h"
#include "protocol/packets/in/purchase_packets.h"
#include "protocol/packets/in/room_packets.h"

namespace Mitosa::Net::PacketsID {
namespace {

using Factory = std::unique_ptr<Packet> (*)();

// The lambda captures nothing, so it converts to a plain function pointer and the pair can sit in
// a constexpr table. T must have a kId and a default constructor.
template <class T>
constexpr std::pair<std::int16_t, Factory> Kind() {
    return {T::kId, []() -> std::unique_ptr<Packet> { return std::make_unique<T>(); }};
}

/// Every kind the server sends.
constexpr std::array kIncomingKinds{
    Kind<KeyPacket>(),          Kind<ResponseAuthLoginPacket>(),  Kind<MyPlayerInfoPacket>(),
    Kind<SmileUsedPacket>(),    Kind<ShopInfoPacket>(),           Kind<PongPacket>(),
    Kind<RoomJoinedPacket>(),   Kind<PlayerDisconnectedPacket>(), Kind<PlayerConnectedPacket>(),
    Kind<SpawnObjectsPacket>(), Kind<RoomJoinEndPacket>(),        Kind<MoveObjectsPacket>(),
    Kind<ChangeMassPacket>(),   Kind<RemoveObjectsPacket>(),      Kind<SendMessagePacket>(),
    Kind<CoinsGainedPacket>(),  Kind<SyncInAppResultPacket>(),    Kind<FriendRequestPacket>(),
    Kind<FriendListPacket>(),   Kind<LinkAccountResultPacket>(),  Kind<GameAccountInfoPacket>(),
    Kind<ClanInfoPacket>(),     Kind<DismissedFromClanPacket>(),  Kind<ClanCreateResultPacket>(),
    Kind<ClanRatingsPacket>(),
};
// Adding or removing a kind above means changing this number too.
static_assert(kIncomingKinds.size() == 25);

}  // namespace

std::unique_ptr<Packet> Create(std::int16_t id) {
    // The first match wins, so a second kind with the same id would never be made. An id without
    // an entry gives null, which DecodePacket logs as unknown.
    for (const auto& [kindId, factory] : kIncomingKinds) {
        if (kindId == id) return factory();
    }
    return nullptr;
}

}  // namespace Mitosa::Net::PacketsID
