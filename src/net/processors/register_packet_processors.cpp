/*
 * Pairs each packet type with the processor class that handles it, one `RegisterProcessor` call
 * per pair. Only types are handed over, no processor objects, so no packet is handled here.
 */
#include "net/processors/register_packet_processors.h"

#include "net/processors/account_processors.h"
#include "net/processors/battle_info_processors.h"
#include "net/processors/board_processors.h"
#include "net/processors/login_processors.h"
#include "net/processors/social_processors.h"

namespace Mitosa::Net {

// A new processor needs its header included above and a line here; without the line the class
// still compiles, but this table has no entry for its packet. Each packet type stands in one line
// only.
void RegisterPacketProcessors() {
    using P = BasePacketProcessor;
    // The two types must belong together: `KeyPacketProcessor` derives from
    // `BasePacketProcessorT<KeyPacket>`, and the other pairs follow the same pattern.
    P::RegisterProcessor<KeyPacket, KeyPacketProcessor>();
    P::RegisterProcessor<ResponseAuthLoginPacket, AuthLoginProcessor>();
    P::RegisterProcessor<RoomJoinedPacket, RoomJoinedProcessor>();
    P::RegisterProcessor<RoomJoinEndPacket, RoomJoinEndProcessor>();
    P::RegisterProcessor<SpawnObjectsPacket, SpawnObjectsProcessor>();
    P::RegisterProcessor<MoveObjectsPacket, MoveObjectsProcessor>();
    P::RegisterProcessor<ChangeMassPacket, ChangeMassProcessor>();
    P::RegisterProcessor<RemoveObjectsPacket, RemoveObjectsProcessor>();
    P::RegisterProcessor<PlayerConnectedPacket, PlayerConnectedProcessor>();
    P::RegisterProcessor<PlayerDisconnectedPacket, PlayerDisconnectedProcessor>();
    P::RegisterProcessor<PongPacket, PongProcessor>();
    P::RegisterProcessor<SendMessagePacket, SendMessageProcessor>();
    P::RegisterProcessor<CoinsGainedPacket, CoinsGainedProcessor>();
    P::RegisterProcessor<MyPlayerInfoPacket, MyPlayerInfoProcessor>();
    P::RegisterProcessor<ShopInfoPacket, ShopInfoProcessor>();
    P::RegisterProcessor<SmileUsedPacket, SmileUsedProcessor>();
    P::RegisterProcessor<SyncInAppResultPacket, SyncInAppResultProcessor>();
    // The clan info processor tells the own clan from others by the id in its clan model, which is
    // also where the create result puts a new clan.
    P::RegisterProcessor<ClanCreateResultPacket, ClanCreateProcessor>();
    P::RegisterProcessor<ClanInfoPacket, ClanInfoProcessor>();
    P::RegisterProcessor<ClanRatingsPacket, ClanRatingsProcessor>();
    P::RegisterProcessor<DismissedFromClanPacket, DismissedFromClanProcessor>();
    P::RegisterProcessor<FriendListPacket, FriendListProcessor>();
    P::RegisterProcessor<GameAccountInfoPacket, GameAccountInfoProcessor>();
    P::RegisterProcessor<LinkAccountResultPacket, LinkAccountResultProcessor>();
}

}  // namespace Mitosa::Net
