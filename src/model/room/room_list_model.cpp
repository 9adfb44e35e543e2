/*
 * Mirrors the server list into `Rooms`: the constructor's subscription passes each list to
 * `Apply`, which flattens the clusters' rooms into one vector and edits the dictionary by
 * comparison instead of clearing and refilling it.
 */
#include "model/room/room_list_model.h"

#include <vector>

#include "engine/base/format.h"

namespace Mitosa::Model {

std::string RoomListModel::Entry::StringId() const {
    return Format("{0}:{1}", ID.ServerId().Id(), Index);
}

RoomListModel::RoomListModel(const Rx::ReactiveProperty<std::shared_ptr<const Net::ServerListConfig>>& serverList) {
    serverList
        .Subscribe([this](const std::shared_ptr<const Net::ServerListConfig>& list) {
            // A null list leaves `Rooms` as it is.
            if (list) Apply(*list);
        })
        .AddTo(_rules);
}

void RoomListModel::Apply(const Net::ServerListConfig& list) {
    std::vector<Net::RoomConfig> rooms;
    for (const auto& [key, cluster] : list.Clusters) {
        for (Net::RoomConfig& room : cluster.GetRooms()) rooms.push_back(std::move(room));
    }
    // Ids are collected first and removed afterwards, because removing an entry while iterating
    // over `Rooms` could invalidate the loop.
    std::vector<Net::RoomId> gone;
    for (const auto& [id, entry] : Rooms) {
        const bool kept = std::ranges::any_of(rooms, [&](const Net::RoomConfig& room) { return room.GetId() == id; });
        if (!kept) gone.push_back(id);
    }
    for (const Net::RoomId& id : gone) Rooms.Remove(id);
    for (const Net::RoomConfig& room : rooms) Rooms.Set(room.GetId(), Entry{room.GetId(), room.Index, room.Online});
}

}  // namespace Mitosa::Model
