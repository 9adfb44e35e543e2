/*
 * Turns an incoming friend request into a popup entry whose callback carries the request's id, and
 * maps the popup's result to the number sent back to the server.
 */
#include "screens/friends/friend_request_processor.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/friend_requests.h"
#include "screens/friends/ui_friend_receive.h"

namespace Mitosa::UI {
namespace {

using ResultEnum = Model::FriendReceiveResultEnum;

/// A game-server request names no requester in the answer.
constexpr std::int32_t kNoRequester = -1;

std::int32_t AnswerOf(ResultEnum result) {
    switch (result) {
        case ResultEnum::Accept:
            return Net::RequestAnswerFriend::Accepted;
        case ResultEnum::Decline:
            return Net::RequestAnswerFriend::Declined;
        case ResultEnum::Busy:
            break;
    }
    // Busy leaves the switch to end here, so a value outside the enum is answered as busy too.
    return Net::RequestAnswerFriend::Busy;
}

}  // namespace

void FriendRequestProcessor::Process(const Net::FriendRequestPacket& packet) {
    // Copied out so that the callback holds no reference to the packet, which may be gone by the
    // time of the answer.
    const std::int32_t requestId = packet.RequestId;
    // The answer may come 8 s later, after this processor has gone: it reaches the network manager directly.
    auto answer = [requestId](ResultEnum result) {
        // Looked up when the answer is given; with no network manager by then, the answer is
        // dropped silently.
        if (auto* network = Services::Find<Net::INetworkManager>()) {
            network->SendPacket(Net::RequestAnswerFriend(requestId, AnswerOf(result), kNoRequester));
        }
    };
    auto* popup = _uiManager->GetController<UIFriendReceiveController>();
    if (!popup) {
        Log::Warning("Friend request {} is answered busy: there is no friend-request popup", requestId);
        // No popup will run the callback on this path, so it is called here, and the return keeps
        // the null popup from being used.
        answer(ResultEnum::Busy);
        return;
    }
    popup->TryOpen({.Type = Model::RequestTypeEnum::Friend,
                    .Name = packet.Name,
                    .Level = packet.Level,
                    .ClanTag = std::string(),
                    .Callback = answer});
}

}  // namespace Mitosa::UI
