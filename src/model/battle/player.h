// One player of the current room.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/scene/handle.h"
#include "model/battle/cell.h"
#include "protocol/packets/in/room_packets.h"

namespace Mitosa::Model {

/// Made from the player-connected packet and kept in the room's players; shared with the views that show it.
/// `IsVisible`, `Mass` and the biggest cell are the board's last computed values. The skin and material numbers
/// are as the wire gave them: check them before looking anything up by them.
class Player {
public:
    explicit Player(const Net::PlayerConnectedPacket& packet);

    /// The nickname as received.
    std::string Name;
    /// The nickname as shown: trimmed, or the default name.
    std::string MitosaName;
    /// Shown above the player's cells.
    std::string BattleName;
    std::string LeaderboardName;
    std::int32_t Id = 0;
    /// A `PlayerSkinEnum` number, unchecked.
    std::int32_t SkinId = 0;
    std::int32_t MaterialId = 0;
    Color32 Color;
    std::int32_t Level = 0;
    /// The board keeps team masses for teams 0 to 2 only.
    std::int32_t Team = 0;
    std::int32_t ClanId = 0;
    /// Empty when the player has no clan.
    std::string ClanTag;
    bool IsVisible = false;
    /// The sum of the player's cell masses at the last ranking pass.
    std::int64_t Mass = 0;

    /// The player is the local one, by the room model the application holds; false while there is none.
    bool IsMe() const;
    /// The position of the biggest cell while that view exists, else the zero vector.
    Vector3 PlayerCenter() const;
    const Handle<IPlayerCell>& BiggestCell() const { return _biggestCell; }

    void ResetCalculator();
    /// Adds the cell's mass; of cells of equal mass the first one offered stays the biggest.
    void AddCellToCalculator(IPlayerCell& cell);

private:
    Handle<IPlayerCell> _biggestCell;
};

}  // namespace Mitosa::Model
