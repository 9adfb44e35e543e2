/*
 * Bends a cell's outline where it meets neighbouring cells and the board's borders. Trigger events
 * keep two contact lists keyed by collider id; Tick, on a randomised timer, reads them to give the
 * rim vertices offsets and writes the result to the mesh and its overlay, or restores the rest
 * shape when the cell is too small or out of view. InitDeformable has to run first, since it sizes
 * the collider and builds the rim. FixedTick keeps the collider close to the changing radius.
 */
#include "battle/cells/deformable_controller.h"

#include <algorithm>
#include <cmath>

#include "battle/cells/camera_world_raycaster.h"
#include "core/app/config.h"
#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {
namespace {

/// Vertices this close to the mesh's origin on both axes are its centre.
constexpr float kCentreReach = 0.05f;
/// The first update of a fresh use comes within this long, so that cells made together do not update in step.
constexpr float kFirstUpdateSpread = 1.0f;
/// Updates come every 52 to 78 ms, 65 on average.
constexpr float kUpdateMin = 0.052f;
constexpr float kUpdateMax = 0.078f;
/// A dent into a neighbour is deepest at this share of overlap and fades beyond, so a cell being swallowed keeps
/// its shape.
constexpr float kDentKnee = 0.15f;
/// A border pulls a rim point in by at most this share of the rest radius.
constexpr float kMaxBorderDent = 0.5f;
/// A box beyond this on an axis is the border on that side.
constexpr float kBorderSideReach = 10.0f;
/// The collider follows the radius once they differ by this share.
constexpr float kColliderSlack = 0.05f;
constexpr float kSmallestColliderRadius = 0.01f;
constexpr std::size_t kNeighbourCapacity = 8;
/// Up to two borders meet a cell, and four when the board is smaller than it.
constexpr std::size_t kBorderCapacity = 4;

template <class Entries>
auto FindKey(Entries& entries, std::uint32_t key) {
    return std::ranges::find_if(entries, [key](const auto& entry) { return entry.Key == key; });
}

}  // namespace

// Only the base parts and the collider handle are copied. Rim links are pointers into the source's
// own array, so a copy has to build its own rim.
DeformableController::DeformableController(const DeformableController& other)
    : BaseController(other), IContactHandler(other), _collider(other._collider) {}

// The vertical axis is tested first, so a box at (500, 500) is Top. Left is also the answer for a
// box within reach of the origin on both axes.
DeformableController::BorderSide DeformableController::SideOf(Vector3 position) {
    if (position.y > kBorderSideReach) return BorderSide::Top;
    if (position.y < -kBorderSideReach) return BorderSide::Bottom;
    if (position.x > kBorderSideReach) return BorderSide::Right;
    return BorderSide::Left;
}

void DeformableController::InitDeformable(std::shared_ptr<Model::CellRecord> record, const CellSettings& settings) {
    InitBase(std::move(record), settings);
    _isDeformable = false;
    _nextDeformationDelay = Services::Get<Random>().Range(0.0f, kFirstUpdateSpread);
    CircleCollider* collider = _collider.Get();
    // Neighbours store this same collider id as their key, which is how RemoveNeighbour finds this
    // cell in their lists.
    _instanceId = collider ? collider->Id() : 0;
    if (!collider) return;
    _isDeformable = settings.EnableDeformations;
    // The lower bound keeps the radius above zero, because FixedTick divides by it.
    collider->Radius = std::max(Radius(), kSmallestColliderRadius);
    collider->SetEnabled(_isDeformable);
    // A reused view may still carry the bent outline of its last use.
    if (_rimBuilt) RestoreRestShape();
    if (_isDeformable) BuildRim();
}

void DeformableController::BuildRim() {
    if (_rimBuilt) return;
    // Set before the mesh is checked, so a failed build warns once and is not tried again; the rim
    // then stays empty, which Tick and Deform test for.
    _rimBuilt = true;
    auto* mesh = dynamic_cast<MeshRenderer*>(GetRenderer());
    if (!mesh) {
        Log::Warning("{}: a soft cell needs a mesh renderer; its outline stays still", Owner().Name());
        return;
    }
    const auto vertices = mesh->Shape.Vertices();
    _vertsCurrent.assign(vertices.begin(), vertices.end());
    const auto isCentre = [](const Vector3& v) { return std::abs(v.x) < kCentreReach && std::abs(v.y) < kCentreReach; };
    const auto centres = static_cast<std::size_t>(std::ranges::count_if(vertices, isCentre));
    if (centres != 1) {
        Log::Warning("{}: a soft cell's mesh should have one centre vertex, not {}", Owner().Name(), centres);
    }
    _vertsMoveInfo.reserve(vertices.size() - centres);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!isCentre(vertices[i])) _vertsMoveInfo.emplace_back(static_cast<int>(i), vertices[i], 0.0f);
    }
    // Linked once the array no longer moves.
    const std::size_t count = _vertsMoveInfo.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Closes the ring: with 32 rim vertices, vertex 0 has 31 before it and vertex 31 has 0
        // after it. Adding the count first keeps the unsigned index from wrapping below zero.
        // Neighbours follow mesh order, so the mesh must list its rim in order around the outline.
        _vertsMoveInfo[i].Prev = &_vertsMoveInfo[(i + count - 1) % count];
        _vertsMoveInfo[i].Next = &_vertsMoveInfo[(i + 1) % count];
    }
    _collideWith.reserve(kNeighbourCapacity);
    _collideBorder.reserve(kBorderCapacity);
}

void DeformableController::RestoreRestShape() {
    if (!_verticesDirty || _vertsMoveInfo.empty()) return;
    _verticesDirty = false;
    for (VertMoveInfo& vertex : _vertsMoveInfo) {
        vertex.Reset();
        _vertsCurrent[static_cast<std::size_t>(vertex.index)] = vertex.Original();
    }
    WriteMesh();
}

void DeformableController::WriteMesh() {
    if (auto* mesh = dynamic_cast<MeshRenderer*>(GetRenderer())) mesh->Shape.SetVertices(_vertsCurrent);
    if (CellRenderer* overlay = GetOverlay(); overlay && overlay->Owner().ActiveSelf()) {
        auto* mesh = dynamic_cast<MeshRenderer*>(overlay->GetRenderer());
        // The vertices are written by index, so an overlay with a different vertex count is left
        // alone.
        if (mesh && mesh->Shape.VertexCount() == _vertsCurrent.size()) mesh->Shape.SetVertices(_vertsCurrent);
    }
}

void DeformableController::Tick(float dt) {
    BaseController::Tick(dt);
    // The base tick may have ended the view and handed it back to its pool.
    if (!Record() || !_isDeformable || _vertsMoveInfo.empty()) return;
    _nextDeformationDelay -= dt;
    if (_nextDeformationDelay > 0.0f) return;
    _nextDeformationDelay = Services::Get<Random>().Range(kUpdateMin, kUpdateMax);
    if (!CameraWorldRaycaster::IsDeformationVisible(*this) || !IsVisible()) {
        RestoreRestShape();
        return;
    }
    Deform();
}

void DeformableController::Deform() {
    if (!Record() || _vertsMoveInfo.empty()) return;
    // Must come before the outline is computed, which dereferences each neighbour's handle without
    // a check.
    DropStaleNeighbours();
    // The rim advances by a fixed step per update, not by the time that really passed since the
    // last one.
    ComputeOutline(Core::Config::DEFORMATION_CALCULATION_DELAY);
    WriteMesh();
}

void DeformableController::FixedTick(float dt) {
    BaseController::FixedTick(dt);
    CircleCollider* collider = _collider.Get();
    if (!collider || !collider->Enabled() || !Record() || FrameTime::Current().FrameCount % 2 != 0) return;
    const float radius = Radius();
    // With a collider radius of 2, a cell radius of 2.08 is 4% off and ignored, while 2.12 is 6%
    // off and taken over.
    if (std::abs(1.0f - radius / collider->Radius) < kColliderSlack) return;
    collider->Radius = std::max(radius, kSmallestColliderRadius);
}

void DeformableController::OnTriggerEnter(Collider& other) {
    if (!_isDeformable || State() != CellStateEnum::Normal) return;
    const std::uint32_t key = other.Id();
    if (dynamic_cast<CircleCollider*>(&other)) {
        if (FindKey(_collideWith, key) != _collideWith.end()) return;
        auto* view = other.Owner().GetComponent<DeformableController>();
        // The record's address is kept only to be compared later, never dereferenced. A circle
        // without a deformable view gets an empty handle and is dropped at the next update.
        _collideWith.push_back({key, Handle<DeformableController>(view), view ? view->Record().get() : nullptr});
    } else if (dynamic_cast<BoxCollider*>(&other)) {
        if (FindKey(_collideBorder, key) != _collideBorder.end()) return;
        const Vector3 position = other.Owner().WorldPosition();
        // The border's place is read once, on entry, and later serves as the face that rim points
        // are measured against.
        _collideBorder.push_back({key, {SideOf(position), position}});
    }
}

void DeformableController::OnTriggerExit(Collider& other) {
    if (!_isDeformable) return;
    const std::uint32_t key = other.Id();
    if (dynamic_cast<CircleCollider*>(&other)) {
        if (const auto found = FindKey(_collideWith, key); found != _collideWith.end()) _collideWith.erase(found);
    } else if (dynamic_cast<BoxCollider*>(&other)) {
        if (const auto found = FindKey(_collideBorder, key); found != _collideBorder.end()) _collideBorder.erase(found);
    }
}

void DeformableController::RemoveNeighbour(const DeformableController& other) {
    if (const auto found = FindKey(_collideWith, other._instanceId); found != _collideWith.end()) {
        _collideWith.erase(found);
    }
}

void DeformableController::DropStaleNeighbours() {
    std::erase_if(_collideWith, [](const Neighbour& neighbour) {
        const DeformableController* view = neighbour.View.Get();
        // A pooled view can come back showing another cell, and comparing records catches that.
        // Two null records would compare equal, hence the separate test of Shown.
        return !view || view->IsDestroying() || view->State() != CellStateEnum::Normal ||
               !view->Owner().ActiveInHierarchy() || view->Record().get() != neighbour.Shown || !neighbour.Shown;
    });
}

void DeformableController::ComputeOutline(float step) {
    _verticesDirty = true;
    const float radius = Radius();
    const Vector3 centre = ViewPosition();
    const bool touching = !_collideWith.empty() || !_collideBorder.empty();
    for (VertMoveInfo& vertex : _vertsMoveInfo) {
        // The scale is the diameter, which suits a rest disc of radius 0.5: at radius 3 it is 6,
        // and 0.5 times 6 is 3.
        vertex.SetScale(2.0f * radius);
        vertex.Tick(step);
        vertex.SetOffset(0.0f, false);
        // Stored before the contacts below are measured, so their offsets can reach the mesh at
        // the next update at the earliest.
        _vertsCurrent[static_cast<std::size_t>(vertex.index)] = vertex.CalculatePosition();
        if (!touching || !(radius > 0.0f)) continue;

        const Vector2 point{centre.x + vertex.LocalVertPosition().x, centre.y + vertex.LocalVertPosition().y};
        for (const Neighbour& neighbour : _collideWith) {
            const DeformableController& other = *neighbour.View.Get();
            const Vector3 otherCentre = other.ViewPosition();
            const Vector2 offset{point.x - otherCentre.x, point.y - otherCentre.y};
            const float distanceSqr = SqrMagnitude(offset);
            if (distanceSqr >= other.RadiusSqr()) continue;
            const float otherRadius = other.Radius();
            const float distance = std::sqrt(distanceSqr);
            // With radius 1, a neighbour of radius 3 and a point 2 from its centre, depth is 1 -
            // 3/4 = 0.25. That is past the knee, so 1.1 squared less 1, or 0.21, comes off and
            // leaves 0.04; divided by 1/2 the offset is 0.08. At 2.6 the depth of 0.1 stays whole
            // and the offset is 0.2. From a depth of about 0.28 the result is no longer positive
            // and no dent is set.
            float depth = 1.0f - (distance + radius) / (radius + otherRadius);
            if (depth > kDentKnee) {
                const float past = depth - kDentKnee + 1.0f;
                depth -= past * past - 1.0f;
            }
            if (depth > 0.0f) vertex.SetOffset(depth / (radius / ((radius + otherRadius) * 0.5f)), true);
        }
        for (const Border& border : _collideBorder) {
            const Vector3 face = border.Info.Position;
            float depth = 0.0f;
            switch (border.Info.Side) {
                case BorderSide::Left:
                    depth = face.x - point.x;
                    break;
                case BorderSide::Right:
                    depth = point.x - face.x;
                    break;
                case BorderSide::Top:
                    depth = point.y - face.y;
                    break;
                case BorderSide::Bottom:
                    depth = face.y - point.y;
                    break;
            }
            // For a cell of radius 2, a point 0.5 past the face gives 0.25, and one 2 past it
            // would give 1 but is capped at 0.5.
            if (depth > 0.0f) vertex.SetOffset(std::min(depth / radius, kMaxBorderDent), true);
        }
    }
}

void DeformableController::DestroyImmediate() {
    // The lists are emptied before the base call, because that call runs the destroy callback,
    // which may hand the view back to its pool.
    _collideWith.clear();
    _collideBorder.clear();
    BaseController::DestroyImmediate();
}

}  // namespace Mitosa::Battle
