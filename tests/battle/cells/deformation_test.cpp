// The soft outline: the wander of the rim, dents where a cell presses on a neighbour or a border, and the rest shape.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/cells/cell_fixture.h"
#include "engine/physics/box_collider.h"
#include "support/log_watch.h"

namespace Mitosa::Battle::Testing {
namespace {

// Forty points make index 20, kRim / 2, the one opposite the facing point. The tests use it as the
// far side that no contact touches.
constexpr int kRim = 40;

class DeformationTest : public CellTest {
protected:
    /// The rim vertex that points along +x, toward a neighbour placed on the right.
    static const VertMoveInfo& Facing(const DeformableController& view) { return view.Rim().front(); }

    // Compares the shown vertices with a fresh disc by exact equality, so an outline that has only
    // eased close to the disc still counts as deformed. The rest shape has to be put back exactly.
    static bool AtRest(const DeformableController& view) {
        const auto shown = dynamic_cast<const MeshRenderer*>(view.GetRenderer())->Shape.Vertices();
        const Mesh rest = Mesh::Disc(kRim);
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] != rest.Vertices()[i]) return false;
        return shown.size() == rest.VertexCount();
    }
};

TEST_F(DeformationTest, TheRimIsBuiltOnceAroundTheOneCentreVertex) {
    PlayerController& view = Player({});
    ASSERT_EQ(view.Rim().size(), std::size_t{kRim});
    EXPECT_EQ(Facing(view).index, 1);
    // The links are addresses of the rim's own elements, so the container must not move its
    // elements once the ring is linked.
    EXPECT_EQ(view.Rim().back().Next, &view.Rim().front()) << "the ring is closed";
    EXPECT_EQ(view.Rim().front().Prev, &view.Rim().back());
    EXPECT_TRUE(view.GetCollider()->Enabled());
    EXPECT_NEAR(view.GetCollider()->Radius, view.Radius(), 1e-6f);

    // The rim wanders by up to 5 % of the radius, in and out.
    for (int update = 0; update < 30; ++update) view.Deform();
    for (const VertMoveInfo& vertex : view.Rim()) {
        // The disc has a radius of 0.5 in mesh units. Dividing by it turns a vertex's distance
        // from the centre into a share of the radius.
        const float reach = Magnitude(Vector2(vertex.Current())) / 0.5f;
        EXPECT_GE(reach, 0.95f - 1e-4f);
        EXPECT_LE(reach, 1.05f + 1e-4f);
    }
}

TEST_F(DeformationTest, ANeighbourDentsTheRimPointsInsideItMostAtTheKnee) {
    struct Case {
        float Overlap;  // how deep the facing rim point lies inside the neighbour, as a share of both radii
        float Dent;
    };
    // The dent equals the overlap up to 0.15 and shrinks beyond it: 0.2 leaves 0.2 - 0.1025 =
    // 0.0975, and 0.3 leaves none. A negative overlap is a neighbour that just misses the point.
    for (const Case& test : {Case{0.05f, 0.05f}, Case{0.15f, 0.15f}, Case{0.2f, 0.2f - (1.05f * 1.05f - 1.0f)},
                             Case{0.3f, 0.0f}, Case{-0.001f, 0.0f}}) {
        PlayerController& cell = Player({.Id = 1});
        const float radius = cell.Radius();
        // For an overlap of 0.15 the distance is 0.7 radii and the neighbour's centre sits at 1.7
        // radii. The facing point is then 0.3 radii deep, which is 0.15 of the two radii together.
        const float distance = radius - test.Overlap * 2 * radius;
        PlayerController& neighbour = Player({.Id = 2, .Position = {radius + distance, 0}});
        // The contact is reported by hand, so no physics step is needed before Deform.
        cell.OnTriggerEnter(*neighbour.GetCollider());
        ASSERT_EQ(cell.NeighbourCount(), 1u);
        cell.Deform();
        EXPECT_NEAR(Facing(cell).OffsetTarget(), std::max(test.Dent, 0.0f), 1e-4f) << test.Overlap;
        EXPECT_EQ(cell.Rim()[kRim / 2].OffsetTarget(), 0.0f) << "the far side is free";
    }
}

TEST_F(DeformationTest, ABorderPullsTheRimInByHalfTheRadiusAtMost) {
    SceneObject& wall = Place({48, 0, 0}, "Border");
    BoxCollider& box = wall.AddComponent<BoxCollider>();
    box.Size = {10, 1400};
    // The offset is half the thickness, so the box spans x from 48 to 58 and its inner face lies
    // exactly at the wall's position.
    box.Offset = {5, 0};
    PlayerController& cell = Player({.Mass = 50});
    const float radius = cell.Radius();
    // The 0.75 further down rests on this radius: 3 / 3.99. Another mass would need other numbers.
    ASSERT_NEAR(radius, 3.99f, 0.01f);
    // The facing point lands at 48 + 3 = 51. Owner and view position are set alike, so the depth
    // is the same whichever of them is read.
    cell.Owner().SetLocalPosition({48 - radius + 3, 0, 0});
    cell.SetViewPosition({48 - radius + 3, 0, 0});
    cell.OnTriggerEnter(box);
    ASSERT_EQ(cell.BorderCount(), 1u);
    cell.Deform();
    EXPECT_FLOAT_EQ(Facing(cell).OffsetTarget(), 0.5f) << "3 units past the face is 0.75 of the radius, capped";
    EXPECT_EQ(cell.Rim()[kRim / 2].OffsetTarget(), 0.0f);
    cell.OnTriggerExit(box);
    EXPECT_EQ(cell.BorderCount(), 0u);

    using Side = DeformableController::BorderSide;
    // The side follows from the position alone: the axis that is not zero picks the pair, its sign
    // the member.
    EXPECT_EQ(DeformableController::SideOf({0, 48, 0}), Side::Top);
    EXPECT_EQ(DeformableController::SideOf({0, -48, 0}), Side::Bottom);
    EXPECT_EQ(DeformableController::SideOf({48, 0, 0}), Side::Right);
    EXPECT_EQ(DeformableController::SideOf({-48, 0, 0}), Side::Left);
}

TEST_F(DeformationTest, ANeighbourThatLeftOrWasReusedNoLongerDents) {
    PlayerController& cell = Player({.Id = 1});
    const float radius = cell.Radius();
    // At 1.8 radii the cells overlap by 0.1 of both radii, so a neighbour still remembered would
    // leave a visible dent.
    PlayerController& removed = Player({.Id = 2, .Position = {radius * 1.8f, 0}});
    PlayerController& reused = Player({.Id = 3, .Position = {0, radius * 1.8f}});
    cell.OnTriggerEnter(*removed.GetCollider());
    cell.OnTriggerEnter(*reused.GetCollider());
    ASSERT_EQ(cell.NeighbourCount(), 2u);

    cell.RemoveNeighbour(removed);
    // The other goes back to its pool and comes out for another object far away, without a word to the cell.
    reused.DestroyImmediate();
    // The object the cell remembers is alive again under another Id, so checking that it still
    // exists is not enough to tell that the neighbour has gone.
    reused.Init(Record({.Id = 9, .Position = {300, 300}}), {kRoom, true, false, true});
    // The view goes back to the touching spot, so distance cannot be the reason the dent
    // disappears.
    reused.SetViewPosition({0, radius * 1.8f, 0});
    cell.Deform();
    EXPECT_EQ(cell.NeighbourCount(), 0u);
    for (const VertMoveInfo& vertex : cell.Rim()) EXPECT_EQ(vertex.OffsetTarget(), 0.0f);

    // One destroyed outright is dropped too.
    PlayerController& gone = Player({.Id = 4, .Position = {radius * 1.8f, 0}});
    cell.OnTriggerEnter(*gone.GetCollider());
    // DestroyPending follows at once so that the object is really gone before Deform looks at its
    // neighbours.
    World::Current().Destroy(gone.Owner());
    World::Current().DestroyPending();
    cell.Deform();
    EXPECT_EQ(cell.NeighbourCount(), 0u);
}

TEST_F(DeformationTest, TheRestShapeComesBackWhenTheCellIsTooSmallOffScreenOrReusedWithoutDeformation) {
    PlayerController& cell = Player({.Id = 1});
    PlayerController& neighbour = Player({.Id = 2, .Position = {cell.Radius() * 1.7f, 0}});
    cell.OnTriggerEnter(*neighbour.GetCollider());
    for (int update = 0; update < 5; ++update) cell.Deform();
    ASSERT_TRUE(cell.VerticesDirty());
    ASSERT_FALSE(AtRest(cell));

    // Zoomed out until the cell is below 1.1/85 of the view's width.
    _camera->OrthographicSize = 400;
    // IsDeformationVisible is given only the cell, so the new camera size has to be taken in here
    // first.
    CameraWorldRaycaster::Refresh(*_camera);
    ASSERT_FALSE(CameraWorldRaycaster::IsDeformationVisible(cell));
    // Tick, without a call to Deform, is what restores the disc and clears the dirty flag.
    cell.Tick(1.1f);
    EXPECT_FALSE(cell.VerticesDirty());
    EXPECT_TRUE(AtRest(cell));

    // Called directly, Deform bends the rim even though the cell is too small on screen. This
    // leaves a deformed mesh behind for the reuse below.
    cell.Deform();
    ASSERT_FALSE(AtRest(cell));
    cell.DestroyImmediate();
    // The same object starts over with deformation off. It must not carry the bent outline of its
    // former life, since nothing would straighten it later.
    cell.Init(Record({.Id = 3}), {kRoom, false, false, true});
    EXPECT_TRUE(AtRest(cell));
    EXPECT_FALSE(cell.GetCollider()->Enabled());
    EXPECT_FALSE(cell.IsDeformable());
    cell.OnTriggerEnter(*neighbour.GetCollider());
    EXPECT_EQ(cell.NeighbourCount(), 0u) << "no contacts are kept without deformation";
}

TEST_F(DeformationTest, AMeshWithoutExactlyOneCentreVertexStillDeformsItsRim) {
    // The expectation has to stand before Init, which is where the vertices are sorted into centre
    // and rim.
    Mitosa::Testing::ExpectLog("one centre vertex, not 2");
    PlayerController& view = Make<PlayerController>("Templates/Battle/PlayerCell");
    auto* mesh = dynamic_cast<MeshRenderer*>(view.GetRenderer());
    Mesh shape = Mesh::Disc(kRim);
    std::vector<Vector3> vertices(shape.Vertices().begin(), shape.Vertices().end());
    // Moving a rim vertex to the origin makes it a second centre, which leaves 39 of the 40 points
    // for the rim.
    vertices[5] = Vector3(0.0f);
    shape.SetVertices(vertices);
    mesh->Shape = shape;
    view.Init(Record({}), {kRoom, true, false, true});
    EXPECT_EQ(view.Rim().size(), std::size_t{kRim - 1});
    view.Deform();
    EXPECT_EQ(mesh->Shape.Vertices()[5], Vector3(0.0f)) << "the second centre stays where it was";
}

TEST_F(DeformationTest, ADentEasesInAndTheLargerOneWins) {
    VertMoveInfo vertex(1, {0.5f, 0, 0}, 0);
    vertex.SetOffset(0.3f, true);
    vertex.SetOffset(0.2f, true);
    EXPECT_EQ(vertex.OffsetTarget(), 0.3f) << "a shallower dent does not replace a deeper one";
    vertex.Tick(0.1f);
    // Halfway through the easing after 0.1 s, so the whole takes 0.2 s. A sine ease-in is still
    // slow there: 0.3 * (1 - cos 45°) is about 0.088.
    EXPECT_NEAR(vertex.OffsetAmount(), VertMoveInfo::easeInSine(0, 0.3f, 0.5f), 1e-6f);
    // The total of 0.25 s runs past the end, and the amount stops exactly at the target.
    vertex.Tick(0.15f);
    EXPECT_EQ(vertex.OffsetAmount(), 0.3f);
    EXPECT_FLOAT_EQ(VertMoveInfo::easeInOutSine(0, 2, 0.5f), 1.0f);
}

}  // namespace
}  // namespace Mitosa::Battle::Testing
