// The client's record of one board object that the server reported: a player's cell, a virus or ejected mass.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/math.h"
#include "foundation/rx/reactive_property.h"
#include "foundation/rx/read_only_reactive_property.h"
#include "model/skins/skin_data.h"
#include "protocol/packets/in/room_packets.h"

namespace Mitosa::Model {

using Net::BattleObjectTypeEnum;

/// Made by the spawn processor and owned by the room's dictionaries; views and actors share it. Its kind, id,
/// skin and initial inertia never change; the observables change only through the record's own operations, and
/// a value equal to the current one notifies nobody. The radius is taken from the mass when it is positive and is
/// 0 otherwise, so a mass that arrives negative never makes a NaN. Stays where it is made (held by `shared_ptr`).
class CellRecord {
public:
    struct MovementData {
        Vector2 Position{0.0f, 0.0f};
        Vector2 Velocity{0.0f, 0.0f};

        bool operator==(const MovementData&) const = default;
        /// "MovementData((1, 2), (0, 0))".
        std::string ToString() const;
    };

    CellRecord(const Net::SpawnObjectsPacket::SpawnData& spawn, std::string nickName,
               std::shared_ptr<const ISkinData> skin);
    CellRecord(const CellRecord&) = delete;
    CellRecord& operator=(const CellRecord&) = delete;

    std::int32_t ObjectId() const { return _objectId; }
    BattleObjectTypeEnum Type() const { return _type; }
    /// `PlayerSkinData` for a cell, `MassSkinData` for ejected mass, null for a virus.
    const ISkinData* Skin() const { return _skin.get(); }
    const std::shared_ptr<const ISkinData>& SharedSkin() const { return _skin; }
    Vector2 InitialInertia() const { return _initialInertia; }

    /// −1 for none.
    const Rx::IReadOnlyReactiveProperty<std::int32_t>& OwnerId() const { return _ownerId; }
    const Rx::IReadOnlyReactiveProperty<std::string>& OwnerName() const { return _ownerName; }
    const Rx::IReadOnlyReactiveProperty<std::int32_t>& Mass() const { return _mass; }
    const Rx::IReadOnlyReactiveProperty<MovementData>& Movement() const { return _movement; }
    const Rx::IReadOnlyReactiveProperty<bool>& HasOwner() const { return _hasOwner; }
    /// mass / π, computed in double precision and rounded to float.
    const Rx::IReadOnlyReactiveProperty<float>& RadiusSqr() const { return _radiusSqr; }
    const Rx::IReadOnlyReactiveProperty<float>& Radius() const { return _radius; }

    Vector2 Position() const { return _movement.Value().Position; }
    Vector2 Velocity() const { return _movement.Value().Velocity; }
    /// Where the cell view shows the object; written by the view, (0, 0, 0) until then.
    Vector3 ViewPosition() const { return _viewPosition; }
    void SetViewPosition(Vector3 position) { _viewPosition = position; }

    /// The data's blob id is the record's own and is not checked.
    void SetMass(const Net::ChangeMassPacket::Data& data);
    void SetMovement(const Net::MoveObjectsPacket::MovementData& data);
    /// Stops the cell where it is and leaves it without an owner, for good.
    void OwnerDisconnected();

    /// The square of the radius of a cell of that mass; 0 for a mass of 0 or less.
    static float RadiusSqrOf(std::int32_t mass);

private:
    std::int32_t _objectId;
    BattleObjectTypeEnum _type;
    std::shared_ptr<const ISkinData> _skin;
    Vector2 _initialInertia;
    Rx::ReactiveProperty<std::int32_t> _mass;
    Rx::ReactiveProperty<MovementData> _movement;
    Rx::ReactiveProperty<std::int32_t> _ownerId;
    Rx::ReactiveProperty<std::string> _ownerName;
    Rx::ReadOnlyReactiveProperty<bool> _hasOwner;
    Rx::ReadOnlyReactiveProperty<float> _radiusSqr;
    Rx::ReadOnlyReactiveProperty<float> _radius;
    Vector3 _viewPosition{0.0f, 0.0f, 0.0f};
};

}  // namespace Mitosa::Model
