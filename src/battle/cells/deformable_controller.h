// A server-driven view whose outline wobbles and flattens where it presses on a neighbour or the border.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/cells/base_controller.h"
#include "battle/cells/vert_move_info.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/contact_handler.h"
#include "engine/render/mesh_renderer.h"

namespace Mitosa::Battle {

/// The rim of the view's disc mesh (one centre vertex, the rest in ring order) wanders by up to 5 % of the radius,
/// and where a rim point lies inside a touching cell or beyond a border's inner face it is pulled in. Contacts
/// come from the trigger circle on the view, which follows the radius. The outline is recomputed about 15 times a
/// second in steps of `DEFORMATION_CALCULATION_DELAY`, only for cells on screen and large enough, and only for uses
/// with deformation on; otherwise the mesh keeps its rest shape and the collider is off. Neighbours are held by
/// checked handles together with the record they showed when they touched, so one that is destroyed, pooled or
/// reused for another object since is dropped instead of read.
class DeformableController : public BaseController, public IContactHandler {
public:
    enum class BorderSide : std::uint8_t { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    struct BorderInfo {
        BorderSide Side = BorderSide::Left;
        /// The border collider's world position: the inner face of the border.
        Vector3 Position{0.0f};
    };

    DeformableController() = default;
    DeformableController(const DeformableController& other);

    /// Forgets `other` as a neighbour; the board calls it when a player cell or a virus leaves.
    void RemoveNeighbour(const DeformableController& other);

    void Tick(float dt) override;
    void FixedTick(float dt) override;
    void DestroyImmediate() override;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    bool HearsStays() const override { return false; }

    bool IsDeformable() const { return _isDeformable; }
    bool VerticesDirty() const { return _verticesDirty; }
    const std::vector<VertMoveInfo>& Rim() const { return _vertsMoveInfo; }
    std::size_t NeighbourCount() const { return _collideWith.size(); }
    std::size_t BorderCount() const { return _collideBorder.size(); }
    CircleCollider* GetCollider() const { return _collider.Get(); }
    /// Recomputes the outline one step now, as the timed update does.
    void Deform();

    /// Which border a box at `position` is: beyond ±10 on y it is the top or bottom one, else by x.
    static BorderSide SideOf(Vector3 position);

protected:
    void InitDeformable(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings);

    REFLECT_CLASS(DeformableController, (BaseController), (), (), (_collider))

private:
    struct Neighbour {
        std::uint32_t Key = 0;
        Handle<DeformableController> View;
        /// What the neighbour showed when it touched; another record means the view was reused.
        const Model::CellRecord* Shown = nullptr;
    };
    struct Border {
        std::uint32_t Key = 0;
        BorderInfo Info;
    };

    void BuildRim();
    void RestoreRestShape();
    void DropStaleNeighbours();
    void ComputeOutline(float step);
    void WriteMesh();

    Handle<CircleCollider> _collider;
    std::uint32_t _instanceId = 0;
    bool _isDeformable = false;
    bool _verticesDirty = false;
    bool _rimBuilt = false;
    std::vector<VertMoveInfo> _vertsMoveInfo;
    std::vector<Vector3> _vertsCurrent;
    std::vector<Border> _collideBorder;
    std::vector<Neighbour> _collideWith;
    float _nextDeformationDelay = 0;
};

}  // namespace Mitosa::Battle
