/*
 * Copies the connect packet into plain fields, derives the display names once and ranks the
 * player's cells. A ranking pass calls ResetCalculator first and then AddCellToCalculator for each
 * cell; without the reset the masses would pile up on the last pass.
 */
#include "model/battle/player.h"

#include "model/app/app_access.h"
#include "model/room/room_model.h"
#include "model/skins/player_name_utils.h"

namespace Mitosa::Model {

Player::Player(const Net::PlayerConnectedPacket& packet)
    : Name(packet.name),
      Id(packet.id),
      SkinId(packet.skin),
      MaterialId(packet.material),
      Color(packet.color),
      Level(packet.level),
      Team(packet.team),
      ClanId(packet.clanId),
      ClanTag(packet.clanTag) {
    // Set first, because both names below are built from it.
    MitosaName = PlayerNameUtils::GetMitosaName(Name);
    BattleName = PlayerNameUtils::GetBattleName(ClanTag, MitosaName);
    LeaderboardName = PlayerNameUtils::GetLeaderBoardName(ClanTag, MitosaName);
}

bool Player::IsMe() const {
    const RoomModel* room = AppAccess::Room();
    return room && Id == room->PlayerId.Value();
}

Vector3 Player::PlayerCenter() const {
    const IPlayerCell* cell = _biggestCell.Get();
    return cell ? cell->WorldPosition() : Vector3(0.0f, 0.0f, 0.0f);
}

void Player::ResetCalculator() {
    _biggestCell = nullptr;
    Mass = 0;
}

void Player::AddCellToCalculator(IPlayerCell& cell) {
    Mass += cell.Mass();
    const IPlayerCell* biggest = _biggestCell.Get();
    // An empty handle also means that the earlier biggest view is gone, and the next cell offered
    // then takes its place.
    if (!biggest || cell.Mass() > biggest->Mass()) _biggestCell = Handle<IPlayerCell>(&cell);
}

}  // namespace Mitosa::Model
