/*
 * Looks players up by id in `Players`, giving false or a zero vector for an unknown one, and
 * empties the battle's data in `Clear`.
 */
#include "model/room/room_model.h"

namespace Mitosa::Model {

std::shared_ptr<Model::Player> RoomModel::GetTopPlayer() const {
    return PlayersSortedByMass.empty() ? nullptr : PlayersSortedByMass.front();
}

bool RoomModel::IsVisible(std::int32_t playerId) const {
    const auto* player = Players.TryGetValue(playerId);
    return player && (*player)->IsVisible;
}

Vector3 RoomModel::PlayerCenter(std::int32_t playerId) const {
    const auto* player = Players.TryGetValue(playerId);
    return player ? (*player)->PlayerCenter() : Vector3(0.0f, 0.0f, 0.0f);
}

bool RoomModel::TeamMate(std::int32_t friendId) const {
    const auto* other = Players.TryGetValue(friendId);
    const auto* me = Players.TryGetValue(PlayerId.Value());
    // The own player's id passed as `friendId` also yields true.
    return other && me && (*other)->Team == (*me)->Team;
}

void RoomModel::Clear() {
    Players.Clear();
    PlayersSortedByMass.clear();
    Objects.Clear();
    PlayerCells.Clear();
    // The collections are emptied first, so a subscriber told that the own player is gone finds no
    // leftover players or objects in them.
    Player.SetValue(nullptr);
    PlayerId.SetValue(-1);
    Actor.ClearCells();
}

}  // namespace Mitosa::Model
