/*
 * Checks the arithmetic of rect transforms: anchors, pivot and offsets give a local rect and
 * position, and those give world corners, bounds and hit points. The tests hang a child under one
 * common 400x200 parent or transform that parent itself. No frame is run, so results have to be
 * current as soon as a setter returns.
 */
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

using Testing::CanvasTest;

class RectTransformTest : public CanvasTest {
protected:
    /// A 400x200 parent whose pivot is its centre, at the origin.
    RectTransform& Parent() {
        SceneObject& object = Place({0, 0, 0}, "Parent");
        RectTransform& rect = object.AddComponent<RectTransform>();
        rect.SetSizeDelta({400, 200});
        return rect;
    }
};

// Size is the parent's size times the anchor span, plus the size delta: stretched with -20 and -40
// it is 380x160. The rect starts at minus pivot times size, here (-190, -80). The local position
// is the anchor point plus the offset: the lower left corner (-200, -100) plus (5, 5) gives (-195,
// -95).
TEST_F(RectTransformTest, PlacesByAnchorsPivotAndOffsets) {
    struct Case {
        const char* Name;
        Vector2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        Rect ExpectedRect;
        Vector2 ExpectedLocal;
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}, {-25, -15, 50, 30}, {10, 20}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}, {0, 0}},
        {"lower left corner, pivot at its corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {10, 10},
         {0, 0, 10, 10},
         {-195, -95}},
        {"top edge, stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {-200, -40, 400, 40}, {0, 90}},
    };
    RectTransform& parent = Parent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RectTransform& child = parent.Owner().CreateChild(c.Name).AddComponent<RectTransform>();
        child.SetAnchors(c.AnchorMin, c.AnchorMax);
        child.SetPivot(c.Pivot);
        child.SetAnchoredPosition(c.Position);
        child.SetSizeDelta(c.SizeDelta);
        EXPECT_EQ(child.GetRect(), c.ExpectedRect);
        EXPECT_EQ(Vector2(child.Owner().LocalPosition()), c.ExpectedLocal);
    }
}

TEST_F(RectTransformTest, OffsetsMoveOneEdgeAndChildrenFollowTheParentsSize) {
    RectTransform& parent = Parent();
    RectTransform& child = parent.Owner().CreateChild("Child").AddComponent<RectTransform>();
    child.Stretch();
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    EXPECT_EQ(child.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(child.OffsetMax(), Vector2(-30, -40));
    // 400 - 10 - 30 across and 200 - 20 - 40 up.
    EXPECT_EQ(child.Size(), Vector2(360, 140));

    // The offsets are kept and the size follows: 600 - 40 by 300 - 60. The parent's corner is now
    // at (-300, -150).
    parent.SetSizeDelta({600, 300});
    EXPECT_EQ(child.Size(), Vector2(560, 240));
    // Its lower left corner stays 10 and 20 in from the parent's.
    EXPECT_EQ(child.WorldCorners()[0], Vector3(-290, -130, 0));
}

TEST_F(RectTransformTest, WorldCornersFollowScaleAndMirroring) {
    RectTransform& parent = Parent();
    parent.Owner().SetLocalPosition({100, 0, 0});
    // The x scale of -2 both doubles and mirrors: the left edge at -200 lands at 400 + 100 = 500,
    // the right one at -400 + 100 = -300.
    parent.Owner().SetLocalScale({-2, 1, 1});
    // Corners keep their index when mirrored, so corner 0 is now on the right. The bounds are put
    // back in order, from -300 with a positive width of 800.
    const auto corners = parent.WorldCorners();
    EXPECT_EQ(corners[0], Vector3(500, -100, 0));
    EXPECT_EQ(corners[2], Vector3(-300, 100, 0));
    EXPECT_EQ(parent.WorldBounds(), (Rect{-300, -100, 800, 200}));
}

TEST_F(RectTransformTest, ScreenPointsComeIntoLocalSpaceThroughTheCamera) {
    Camera& camera = MakeCamera(360.0f, {640, 360});
    RectTransform& rect = Parent();
    rect.Owner().SetLocalPosition({640, 360, 0});
    rect.Owner().SetLocalScale({2, 2, 1});
    Vector2 local;
    // The point is 100 right of and 100 above the rect's centre; the scale of 2 halves that to 50
    // in local units, inside the half size of 200 by 100.
    ASSERT_TRUE(ScreenPointToLocal(rect, {740, 460}, &camera, local));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 50, 1e-3);
    EXPECT_TRUE(rect.Contains(local));

    // Turned to face sideways, the plane has no point under the pointer.
    rect.Owner().SetLocalRotation(FromEuler({0, 90, 0}));
    // A marker value: a failed conversion must return false and leave the output as it was.
    local = {7, 7};
    EXPECT_FALSE(ScreenPointToLocal(rect, {740, 460}, &camera, local));
    EXPECT_EQ(local, Vector2(7, 7));
}

}  // namespace
}  // namespace Mitosa
