/*
 * Applies the server's room packets to the shared `Room` model. Players are kept in
 * `Room->Players` and in the list for sorting by mass; board objects are kept in `Room->Objects`,
 * and those of type Blob also in `Room->PlayerCells` under the same id. Spawning and removal touch
 * both maps, so that they agree on which cells exist. Mass changes look objects up in `Objects`,
 * movement in `PlayerCells`. Spawning reads the owner's name from `Players`, so a player has to be
 * connected before its cells spawn for them to be created with the name.
 */
#include "net/processors/board_processors.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "model/config/game_config.h"

namespace Mitosa::Net {
namespace {

// The object's type decides how the number in `SkinId` is read, as a mass skin or as a player
// skin, so the same number means different looks for the two. The types not listed get null, and
// their record is made without skin data.
std::shared_ptr<const Model::ISkinData> SkinOf(const SpawnObjectsPacket::SpawnData& spawn) {
    const Color color = spawn.Color.ToColor();
    const Model::SkinsDatabase& skins = Model::GameConfigSingleton::Instance().Skins;
    switch (spawn.Type) {
        case BattleObjectTypeEnum::Mass: {
            const auto skin = static_cast<MassSkinEnum>(spawn.SkinId);
            return std::make_shared<Model::MassSkinData>(skin, color, skins.GetMassSprite(skin));
        }
        case BattleObjectTypeEnum::Blob: {
            const auto skin = static_cast<PlayerSkinEnum>(spawn.SkinId);
            const Model::PlayerSkinItem* item = skins.GetPlayerSkinOrDefault(skin);
            // The item may be null; the cell then keeps its skin id, material and colour, with a
            // default-made sprite name.
            Model::SpriteName sprite = item ? item->WorldSprite(spawn.MaterialId) : Model::SpriteName();
            return std::make_shared<Model::PlayerSkinData>(skin, spawn.MaterialId, color, std::move(sprite));
        }
        default:
            return nullptr;
    }
}

}  // namespace

void PlayerConnectedProcessor::Process(const PlayerConnectedPacket& packet) {
    if (Room->Players.ContainsKey(packet.id)) {
        throw std::invalid_argument("Player " + std::to_string(packet.id) + " is already in the room");
    }
    auto player = std::make_shared<Model::Player>(packet);
    Room->Players.Add(packet.id, player);
    // Appended at the end whatever the player's mass; nothing is sorted here.
    Room->PlayersSortedByMass.push_back(player);
    _friendsModel->SetOnline(packet.id, Room->ConnectedRoom.Value());
    if (packet.id == Room->PlayerId.Value()) {
        // Set before `Player`, so that an observer of `Player` already finds the start time of the
        // new battle.
        Game->BattleStartTime = DateTime::UtcNow();
        Room->Player.SetValue(player);
    }
}

void PlayerDisconnectedProcessor::Process(const PlayerDisconnectedPacket& packet) {
    const auto* found = Room->Players.TryGetValue(packet.id);
    if (!found) return;
    // A copy that keeps the player alive: `found` points into the map, whose entry goes next, and
    // the erase from the sorted list still needs the pointer to compare with.
    const std::shared_ptr<Model::Player> player = *found;
    Room->Players.Remove(packet.id);
    std::erase(Room->PlayersSortedByMass, player);
    _friendsModel->SetOffline(packet.id);
    // Collected first: the cells' observers may change the board while they hear of it.
    std::vector<std::shared_ptr<Model::CellRecord>> owned;
    for (const auto& [id, cell] : Room->PlayerCells) {
        if (cell->OwnerId().Value() == packet.id) owned.push_back(cell);
    }
    for (const auto& cell : owned) cell->OwnerDisconnected();
    if (packet.id == Room->PlayerId.Value()) {
        Room->Player.SetValue(nullptr);
        Room->Actor.ClearCells();
    }
}

void SpawnObjectsProcessor::Process(const SpawnObjectsPacket& packet) {
    for (const SpawnObjectsPacket::SpawnData& spawn : packet.ObjectsList) {
        if (spawn.Type == BattleObjectTypeEnum::Food) continue;
        if (const auto* held = Room->Objects.TryGetValue(spawn.ObjectId)) {
            Log::Error("Already contains object: {} old type: {}, new type: {}", spawn.ObjectId,
                       EnumName((*held)->Type()), EnumName(spawn.Type));
            continue;
        }
        // An owner id that is not in the room gives an empty name, and the object is added all the
        // same.
        const auto* owner = Room->Players.TryGetValue(spawn.OwnerId);
        std::string ownerName = owner ? (*owner)->BattleName : std::string();
        auto record = std::make_shared<Model::CellRecord>(spawn, std::move(ownerName), SkinOf(spawn));
        Room->Objects.Add(spawn.ObjectId, record);
        // Moved only after `Objects` has taken its own reference. Both maps share one record, so a
        // mass set through `Objects` shows in the cell found through `PlayerCells`.
        if (spawn.Type == BattleObjectTypeEnum::Blob) Room->PlayerCells.Add(spawn.ObjectId, std::move(record));
    }
}

void MoveObjectsProcessor::Process(const MoveObjectsPacket& packet) {
    for (const MoveObjectsPacket::MovementData& movement : packet.ObjectsList) {
        if (const auto* cell = Room->PlayerCells.TryGetValue(movement.Id)) (*cell)->SetMovement(movement);
    }
}

void ChangeMassProcessor::Process(const ChangeMassPacket& packet) {
    for (const ChangeMassPacket::Data& mass : packet.Masses) {
        if (const auto* object = Room->Objects.TryGetValue(mass.BlobId)) (*object)->SetMass(mass);
    }
}

void RemoveObjectsProcessor::Process(const RemoveObjectsPacket& packet) {
    for (const std::int32_t id : packet.ObjIds) {
        const auto* object = Room->Objects.TryGetValue(id);
        if (!object) continue;
        // Read before the removal, because `object` points into `Objects` and must not be used
        // once its entry is gone.
        const bool isCell = (*object)->Type() == BattleObjectTypeEnum::Blob;
        Room->Objects.Remove(id);
        if (isCell) Room->PlayerCells.Remove(id);
    }
}

}  // namespace Mitosa::Net
