// What the friends list and the clan's member list share: their order, the offline time, and where a player
// plays as the room list names it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/date_time.h"
#include "model/room/room_list_model.h"
#include "protocol/ids/room_id.h"

namespace Mitosa {
struct Sprite;
}

namespace Mitosa::Model {
class GameConfigSingleton;
}

namespace Mitosa::UI {

/// A strict weak order of players: online before offline, then higher level first, then names in descending
/// order of their UTF-16 units (a name beginning with b before one beginning with a).
bool PrecedesInSocialList(bool leftOnline, int leftLevel, std::string_view leftName, bool rightOnline, int rightLevel,
                          std::string_view rightName);

/// Whole seconds from `then` to now, held to 0..INT32_MAX, so that a time in the future or long ago stays a
/// number that the time texts can show.
std::int32_t WholeSecondsSince(DateTime then);
/// Whole seconds from now to `then`, held the same way.
std::int32_t WholeSecondsUntil(DateTime then);

/// The room's short label in the room list ("3:1"), or "?" when it is not listed.
std::string RoomLabel(const Model::RoomListModel& rooms, Net::RoomId room);

/// The cluster's flag without a border; none for a cluster the configuration does not know.
const Sprite* ClusterFlag(const Model::GameConfigSingleton& config, Net::ClusterEnum cluster);

}  // namespace Mitosa::UI
