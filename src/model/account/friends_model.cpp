/*
 * Mirrors the server's friend list in a dictionary keyed by player id. A list packet brings the
 * whole dictionary into line, while online and offline notices change one entry by copying it,
 * editing the copy and setting it back, so that observers hear of the change.
 */
#include "model/account/friends_model.h"

#include <algorithm>
#include <vector>

namespace Mitosa::Model {

void FriendsModel::Update(const Net::FriendListPacket& packet) {
    // Ids are gathered first so that nothing is removed while the loop walks the dictionary.
    std::vector<std::int32_t> gone;
    for (const auto& [id, entry] : Friends) {
        const bool listed = std::ranges::any_of(
            packet.list, [id](const Net::FriendPacket& friendly) { return friendly.FriendId == id; });
        if (!listed) gone.push_back(id);
    }
    for (const std::int32_t id : gone) Friends.Remove(id);
    // One clock reading serves the whole packet, so friends with equal last-seen values get equal
    // times: 120 gives two minutes ago, −5 gives now.
    const DateTime now = DateTime::Now();
    for (const Net::FriendPacket& friendly : packet.list) {
        Friends.Set(friendly.FriendId,
                    Entry{friendly.FriendId, friendly.Tag, friendly.LastName, friendly.Level, friendly.Online,
                          now.AddSeconds(-std::max(friendly.LastSeenOnline, 0)),
                          Net::RoomId(friendly.GetCluster(), friendly.ServerId, friendly.RoomId, friendly.RoomType)});
    }
}

void FriendsModel::SetOnline(std::int32_t playerId, Net::RoomId room) {
    const Entry* known = Friends.TryGetValue(playerId);
    if (!known) return;
    // The copy carries over the fields a notice does not mention, such as name and level.
    Entry entry = *known;
    entry.Online = true;
    entry.LastOnline = DateTime::Now();
    entry.Room = room;
    Friends.Set(playerId, std::move(entry));
}

void FriendsModel::SetOffline(std::int32_t playerId) {
    const Entry* known = Friends.TryGetValue(playerId);
    if (!known) return;
    Entry entry = *known;
    entry.Online = false;
    entry.LastOnline = DateTime::Now().AddSeconds(-1);
    Friends.Set(playerId, std::move(entry));
}

}  // namespace Mitosa::Model
