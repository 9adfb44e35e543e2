/*
 * Builds a board object's observable state from its spawn data and applies later mass, movement
 * and disconnect updates. The setters write source values only; owner presence and radius are
 * mapped from the owner id and the mass and follow by themselves.
 */
#include "model/battle/cell_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/base/format.h"

namespace Mitosa::Model {

std::string CellRecord::MovementData::ToString() const {
    return Format("MovementData({0}, {1})", Position, Velocity);
}

float CellRecord::RadiusSqrOf(std::int32_t mass) {
    // A mass of 314 gives about 99.95, hence a radius near 10.
    return static_cast<float>(static_cast<double>(std::max(mass, 0)) / std::numbers::pi);
}

// The mapped properties read _mass, _ownerId and _radiusSqr, so those members must stay declared
// before them in the class: members are initialised in declaration order.
CellRecord::CellRecord(const Net::SpawnObjectsPacket::SpawnData& spawn, std::string nickName,
                       std::shared_ptr<const ISkinData> skin)
    : _objectId(spawn.ObjectId),
      _type(spawn.Type),
      _skin(std::move(skin)),
      _initialInertia(spawn.Inertia),
      _mass(spawn.Mass),
      _movement(MovementData{spawn.Position, {0.0f, 0.0f}}),
      _ownerId(spawn.OwnerId),
      _ownerName(std::move(nickName)),
      _hasOwner(_ownerId.Map([](std::int32_t owner) { return owner >= 0; }), spawn.OwnerId >= 0),
      _radiusSqr(_mass.Map(&CellRecord::RadiusSqrOf), RadiusSqrOf(spawn.Mass)),
      _radius(_radiusSqr.Map([](float radiusSqr) { return std::sqrt(radiusSqr); }),
              std::sqrt(RadiusSqrOf(spawn.Mass))) {}

void CellRecord::SetMass(const Net::ChangeMassPacket::Data& data) {
    _mass.SetValue(data.Mass);
}

void CellRecord::SetMovement(const Net::MoveObjectsPacket::MovementData& data) {
    _movement.SetValue(MovementData{data.Position, data.Velocity});
}

void CellRecord::OwnerDisconnected() {
    _movement.SetValue(MovementData{Position(), {0.0f, 0.0f}});
    // −1 fails the owner >= 0 test, which turns HasOwner false.
    _ownerId.SetValue(-1);
    _ownerName.SetValue(std::string());
}

}  // namespace Mitosa::Model
