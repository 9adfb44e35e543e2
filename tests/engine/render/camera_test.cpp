/*
 * Checks the arithmetic between local, world, clip and screen space against values worked out by
 * hand or with plain glm matrices. The fixture's screen starts at 1280 by 720, and the expected
 * widths and pixels follow from that size together with the camera's half height and viewport.
 * Placement is compared both freshly computed and remembered under a stamp, and a last test
 * listens to the screen's resize event.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "render_fixture.h"

namespace Mitosa {
namespace {

using CameraTest = Testing::RenderTest;

TEST_F(CameraTest, MapsWorldAndScreenBothWaysWithTheScreensAspect) {
    // The first argument is half the visible height, so 5 shows 10 units over 720 pixels, or 72
    // pixels a unit.
    Camera& camera = MakeCamera(5.0f, {10, 20});
    const Rect view = camera.ViewRect();
    EXPECT_NEAR(view.Height, 10.0f, 1e-5);
    EXPECT_NEAR(view.Width, 10.0f * 1280 / 720, 1e-4);
    EXPECT_EQ(view.Center(), Vector2(10, 20));

    // The point's depth of 3 doesn't move it on the screen. Screen y grows upwards: 5 units above
    // the centre is 360 + 5 * 72 = 720, the top edge.
    EXPECT_EQ(camera.WorldToScreen({10, 20, 3}), Vector2(640, 360));
    EXPECT_NEAR(camera.WorldToScreen({10, 25, 0}).y, 720.0f, 1e-3);
    for (const Vector2& screen : {Vector2(0, 0), Vector2(1280, 720), Vector2(17, 600)}) {
        const Vector2 back = camera.WorldToScreen(Vector3(camera.ScreenToWorld(screen), 0));
        EXPECT_NEAR(back.x, screen.x, 1e-3);
        EXPECT_NEAR(back.y, screen.y, 1e-3);
    }

    // A narrow viewport keeps the height it shows and narrows the width.
    camera.Viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_NEAR(camera.ViewRect().Width, 10.0f * 640 / 720, 1e-4);
    // The right half starts at pixel 640 and is 640 wide, so the camera's centre lands at 640 +
    // 320 = 960.
    EXPECT_EQ(camera.WorldToScreen({10, 20, 0}), Vector2(960, 360));

    Screen::Current().Report({720, 720}, 2.0f);
    // Half of 720 pixels across by all 720 up gives 360 / 720. The density of 2 has no part in it.
    EXPECT_NEAR(camera.Aspect(), 0.5f, 1e-6);
    EXPECT_EQ(Screen::Current().Density(), 2.0f);
}

TEST_F(CameraTest, ProjectsItsViewOntoTheUnitSquare) {
    Camera& camera = MakeCamera(2.0f, {-3, 1});
    const Rect view = camera.ViewRect();
    // An orthographic projection leaves w at 1, so x and y can be compared with the clip square
    // without dividing.
    const Vector4 lowerLeft = camera.ViewProjection() * Vector4(view.Min(), 0, 1);
    const Vector4 upperRight = camera.ViewProjection() * Vector4(view.Max(), 0, 1);
    EXPECT_NEAR(lowerLeft.x, -1.0f, 1e-5);
    EXPECT_NEAR(lowerLeft.y, -1.0f, 1e-5);
    EXPECT_NEAR(upperRight.x, 1.0f, 1e-5);
    EXPECT_NEAR(upperRight.y, 1.0f, 1e-5);
}

TEST_F(CameraTest, ATurnedObjectUnderAMovedParentIsPlacedAndBoundedByItsTurnedCorners) {
    SceneObject& parent = Place({3, -1, 0.5f}, "Parent");
    parent.SetLocalScale({2, 3, 1});
    SceneObject& child = World::Current().Add(std::make_unique<SceneObject>("Child"), &parent);
    child.SetLocalPosition({1, 2, 0.25f});
    const Quaternion turn = glm::angleAxis(0.6f, Vector3(0, 0, 1));
    child.SetLocalRotation(turn);
    child.SetLocalScale({0.5f, 4, 1});
    // Scale applies first, then the turn, then the move. The parent's uneven scale over a turned
    // child shears it, so the two matrices have to be multiplied; no single position, turn and
    // scale would give the same result.
    const auto placement = [](Vector3 position, Quaternion rotation, Vector3 scale) {
        return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
               glm::scale(glm::mat4(1.0f), scale);
    };
    const glm::mat4 expected =
        placement({3, -1, 0.5f}, Quaternion(1, 0, 0, 0), {2, 3, 1}) * placement({1, 2, 0.25f}, turn, {0.5f, 4, 1});
    const auto expectNear = [](const glm::mat4& actual, const glm::mat4& wanted) {
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(actual[column][row], wanted[column][row], 1e-5);
        }
    };
    expectNear(child.LocalToWorld(), expected);
    expectNear(child.LocalToWorld(SceneObject::NewPlacementStamp()), expected);

    const Rect local{-1, -0.5f, 2, 1};
    // The extremes start inside out, so the first corner replaces both. All four corners are
    // needed, because once turned and sheared any of them may be the outermost.
    Vector2 low(1e9f), high(-1e9f);
    for (const Vector2& corner : {local.Min(), local.Max(), Vector2(local.X, local.Y + local.Height),
                                  Vector2(local.X + local.Width, local.Y)}) {
        const Vector2 placed(expected * Vector4(corner, 0, 1));
        low = glm::min(low, placed);
        high = glm::max(high, placed);
    }
    const Rect bounds = Renderer::ToWorld(local, expected);
    EXPECT_NEAR(bounds.X, low.x, 1e-4);
    EXPECT_NEAR(bounds.Y, low.y, 1e-4);
    EXPECT_NEAR(bounds.X + bounds.Width, high.x, 1e-4);
    EXPECT_NEAR(bounds.Y + bounds.Height, high.y, 1e-4);

    // A placement remembered under one stamp is worked out again under the next, once the parent has moved.
    const std::uint64_t stamp = SceneObject::NewPlacementStamp();
    child.LocalToWorld(stamp);
    parent.SetLocalPosition({-4, 0, 0});
    // The old stamp still answers 3 + 2 * 1 = 5 although the parent has moved, so a stamp must not
    // be kept across changes to the scene.
    EXPECT_NEAR(child.LocalToWorld(stamp)[3].x, expected[3].x, 1e-5);
    EXPECT_NEAR(child.LocalToWorld(SceneObject::NewPlacementStamp())[3].x, child.LocalToWorld()[3].x, 1e-5);
    EXPECT_NEAR(child.LocalToWorld()[3].x, -4 + 2 * 1, 1e-5);
}

TEST_F(CameraTest, ScreenReportsResizesOnce) {
    std::vector<std::pair<Vector2Int, Vector2Int>> resizes;
    auto subscription =
        Screen::Current().Resized.Subscribe([&](Vector2Int size, Vector2Int old) { resizes.emplace_back(size, old); });
    Screen::Current().Report({800, 600}, 1.0f);
    Screen::Current().Report({800, 600}, 1.0f);
    // Sizes below one are raised to 1 by 1. The repeated report before this one raises no event,
    // which leaves two entries in all.
    Screen::Current().Report({0, -5}, 1.0f);
    ASSERT_EQ(resizes.size(), 2u);
    EXPECT_EQ(resizes[0].first, Vector2Int(800, 600));
    EXPECT_EQ(resizes[0].second, Vector2Int(1280, 720));
    EXPECT_EQ(resizes[1].first, Vector2Int(1, 1));
    // The handler writes to a local vector by reference, so it is detached while that vector still
    // exists.
    subscription.Dispose();
}

}  // namespace
}  // namespace Mitosa
