// The connected room and the battle on its board.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "foundation/rx/reactive_dictionary.h"
#include "foundation/rx/reactive_property.h"
#include "model/battle/cell_record.h"
#include "model/battle/mitosa_actor.h"
#include "model/battle/player.h"
#include "protocol/ids/room_id.h"

namespace Mitosa::Model {

/// There is no 1.
enum class RoomConnectionStateEnum : std::int32_t { Disconnected = 0, LoadingData = 2, Online = 3 };
REFLECT_ENUM(RoomConnectionStateEnum, Disconnected, LoadingData, Online)

/// Written by the log-in and board processors and by the board; read by the views and screens. `Objects` holds
/// every board object but food, `PlayerCells` the player cells among them.
class RoomModel {
public:
    static constexpr int kTeamCount = 3;
    static constexpr std::int32_t kDefaultSize = 100;

    RoomModel() = default;
    RoomModel(const RoomModel&) = delete;
    RoomModel& operator=(const RoomModel&) = delete;

    Rx::ReactiveProperty<Net::RoomId> ConnectedRoom{Net::RoomId::Empty};
    Rx::ReactiveProperty<RoomConnectionStateEnum> RoomConnectionState{RoomConnectionStateEnum::Disconnected};
    /// The side of the square board, in world units.
    Rx::ReactiveProperty<std::int32_t> Size{kDefaultSize};
    /// The own player's id; −1 for none.
    Rx::ReactiveProperty<std::int32_t> PlayerId{-1};
    /// The own player while in play.
    Rx::ReactiveProperty<std::shared_ptr<Model::Player>> Player;
    /// The own cells.
    MitosaActor Actor;
    /// The total cell mass of each team, in 64 bits so that no sum wraps.
    std::array<std::int64_t, kTeamCount> TeamMass{0, 0, 0};
    Rx::ReactiveDictionary<std::int32_t, std::shared_ptr<CellRecord>> Objects;
    Rx::ReactiveDictionary<std::int32_t, std::shared_ptr<CellRecord>> PlayerCells;
    Rx::ReactiveDictionary<std::int32_t, std::shared_ptr<Model::Player>> Players;
    /// Heaviest first, as of the last ranking pass.
    std::vector<std::shared_ptr<Model::Player>> PlayersSortedByMass;

    bool IsConnected() const { return RoomConnectionState.Value() == RoomConnectionStateEnum::Online; }
    bool IsPlaying() const { return Player.Value() != nullptr; }
    /// Null when no player is ranked.
    std::shared_ptr<Model::Player> GetTopPlayer() const;
    bool IsOnline(std::int32_t playerId) const { return Players.ContainsKey(playerId); }
    bool IsVisible(std::int32_t playerId) const;
    /// The zero vector for a player who is not in the room.
    Vector3 PlayerCenter(std::int32_t playerId) const;
    /// Both players are in the room and on the same team.
    bool TeamMate(std::int32_t friendId) const;
    /// Forgets the players, the objects, the own player and the own cells; keeps the room, its state, its size
    /// and the team masses.
    void Clear();
};

}  // namespace Mitosa::Model
