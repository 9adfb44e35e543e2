// Shows the game server's friend requests in the friend-request popup and sends the player's answer back.
#pragma once

#include "core/gamestate/ui_manager.h"
#include "net/dispatch/base_packet_processor.h"
#include "protocol/packets/in/friend_packets.h"

namespace Mitosa::UI {

/// A request that the popup cannot show because it shows another one is answered `Busy` at once; one that nobody
/// answers is declined when the popup gives up on it. Every request gets exactly one answer.
class FriendRequestProcessor final : public Net::BasePacketProcessorT<Net::FriendRequestPacket> {
public:
    void Process(const Net::FriendRequestPacket& packet) override;

private:
    Injected<Core::IUIManager> _uiManager;
    REFLECT_INJECTABLE(FriendRequestProcessor, (Net::BasePacketProcessorT<Net::FriendRequestPacket>), (), (),
                       (_uiManager))
};

}  // namespace Mitosa::UI
