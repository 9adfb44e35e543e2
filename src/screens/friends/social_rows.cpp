/*
 * Helpers for rows that show players: one ordering rule, clamped second counts measured against
 * the current time, and lookups of a room's label and a cluster's flag.
 */
#include "screens/friends/social_rows.h"

#include <cmath>
#include <limits>

#include "binding/widgets/widget_lookup.h"
#include "engine/base/text.h"
#include "model/config/game_config.h"

namespace Mitosa::UI {

bool PrecedesInSocialList(bool leftOnline, int leftLevel, std::string_view leftName, bool rightOnline, int rightLevel,
                          std::string_view rightName) {
    if (leftOnline != rightOnline) return leftOnline;
    if (leftLevel != rightLevel) return leftLevel > rightLevel;
    // Equal names give false in both directions, which a strict order needs for sorting.
    return CompareOrdinalUtf16(leftName, rightName) > 0;
}

namespace {

std::int32_t WholeSeconds(TimeSpan span) {
    const double seconds = std::floor(span.TotalSeconds());
    // Written as a negation so that NaN also gives 0; -0.5 floors to -1 and gives 0 as well.
    if (!(seconds > 0.0)) return 0;
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    // The limit is tested before the cast, which is undefined for a double out of range; 90.7
    // arrives here as 90.
    return seconds >= kMost ? std::numeric_limits<std::int32_t>::max() : static_cast<std::int32_t>(seconds);
}

}  // namespace

std::int32_t WholeSecondsSince(DateTime then) {
    return WholeSeconds(DateTime::Now() - then);
}

std::int32_t WholeSecondsUntil(DateTime then) {
    // Rounded down, so a countdown reads 0 during its last second.
    return WholeSeconds(then - DateTime::Now());
}

std::string RoomLabel(const Model::RoomListModel& rooms, Net::RoomId room) {
    // The label is returned as a string of its own, so it does not follow later changes in the
    // room list.
    const Model::RoomListModel::Entry* entry = rooms.Rooms.TryGetValue(room);
    return entry ? entry->StringId() : std::string("?");
}

const Sprite* ClusterFlag(const Model::GameConfigSingleton& config, Net::ClusterEnum cluster) {
    return Core::Bindings::Components::FindSprite(config.Flags.GetFlagWithoutBorder(cluster));
}

}  // namespace Mitosa::UI
