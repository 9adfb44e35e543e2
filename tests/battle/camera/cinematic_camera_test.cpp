/*
 * Checks how the battle camera frames the actor it follows: the zoom it aims for, the smoothing on
 * the way there, the screen offset and its behaviour on missing or broken input. Each test places
 * cells through the fixture, steps the virtual clock and reads the camera's position and zoom
 * back. Position and zoom are smoothed, so settled values are compared only after several seconds
 * of steps. The smoothing also keeps velocities from frame to frame, which is why some tests look
 * at those as well as at the picture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "camera_fixture.h"

namespace Mitosa::Battle {
namespace {

using Testing::CameraTest;

/// A radius-30 cell at the centre and nine light ones around it, the farthest `spread` away along an axis.
std::vector<std::pair<Vector2, std::int32_t>> SpreadCells(float spread) {
    const float half = spread / 2;
    // A mass of 2827 gives sqrt(2827 / pi) = 30. The light cells lie in mirrored pairs, so the
    // mass centre stays at the origin whatever the spread. The diagonal ones are only 0.71 *
    // spread away and do not set the farthest distance.
    return {{{0, 0}, 2827},     {{spread, 0}, 10},    {{-spread, 0}, 10},  {{0, spread}, 10},   {{0, -spread}, 10},
            {{half, half}, 10}, {{-half, -half}, 10}, {{half, -half}, 10}, {{-half, half}, 10}, {{0, 0}, 10}};
}

TEST_F(CameraTest, TheZoomFitsTheActorsMassAndSpreadUpToItsCap) {
    struct Case {
        const char* What;
        std::vector<std::pair<Vector2, std::int32_t>> Cells;
        Vector2 Centre;
        float Target;
        float Zoom;
    };
    // Target is what ZoomTarget returns and Zoom is where the camera settles. They part in the
    // last case: 1.1 * 340 + 30 = 404, but the camera stops at its cap of 260.
    const Case cases[] = {
        // 1.5 * sqrt(100 / pi) + 17.
        {"one cell of mass 100", {{{3, 4}, 100}}, {3, 4}, 25.46f, 25.46f},
        // 1.1 * 200 + 30.
        {"ten cells spread 200", SpreadCells(200), {0, 0}, 250.0f, 250.0f},
        {"ten cells spread 340", SpreadCells(340), {0, 0}, 404.0f, 260.0f},
    };
    std::int32_t id = 1;
    for (const Case& test : cases) {
        _room.Actor.ClearCells();
        // The id runs on across the cases because OwnCell also adds each record to PlayerCells,
        // while the loop clears only the actor.
        for (const auto& [at, mass] : test.Cells) OwnCell(id++, at, mass);
        EXPECT_NEAR(CinematicCameraNode::ZoomTarget(_room.Actor, _room.Actor.MassCenter()), test.Target, 0.01f)
            << test.What;
        // 200 steps of 0.02 s are 4 s, enough to settle from wherever the previous case left the
        // camera.
        _engine.Step(kFrame, 200);
        EXPECT_NEAR(Zoom(), test.Zoom, 0.01f) << test.What;
        EXPECT_NEAR(CameraAt().x, test.Centre.x, 0.01f) << test.What;
        EXPECT_NEAR(CameraAt().y, test.Centre.y, 0.01f) << test.What;
        EXPECT_EQ(CameraAt().z, -10.0f) << "the camera keeps its depth";
    }
}

TEST_F(CameraTest, TheCameraGlidesOntoItsTargetWithoutPassingIt) {
    OwnCell(1, {10, 0}, 100);
    // With omega = 2 / 0.18 = 11.11, x = omega * 0.02 = 0.222 and the decay taken as 1 / (1 + x +
    // 0.48x² + 0.235x³) = 0.801, the step ends at 10 - 10 * 1.222 * 0.801 = 0.21. A true
    // exponential would give 0.213, outside the tolerance.
    Frame();
    // One critically damped step of 0.02 s with a smooth time of 0.18 s from 0 toward 10, at rest.
    EXPECT_NEAR(CameraAt().x, 0.2105f, 0.0005f);
    EXPECT_GT(CameraNode().MoveVelocity().x, 0.0f);
    EXPECT_LT(Zoom(), 50.0f);
    EXPECT_LT(CameraNode().OrthoVelocity(), 0.0f);
    float x = CameraAt().x;
    float zoom = Zoom();
    // Each frame is compared with the one before, so a step backwards or past the target fails at
    // the frame where it happens, even if the camera would settle correctly later.
    for (int frame = 0; frame < 100; ++frame) {
        Frame();
        ASSERT_GE(CameraAt().x, x) << frame;
        ASSERT_LE(CameraAt().x, 10.0f) << frame;
        ASSERT_LE(Zoom(), zoom) << frame;
        ASSERT_GE(Zoom(), 25.46f - 0.01f) << frame;
        x = CameraAt().x;
        zoom = Zoom();
    }
    EXPECT_NEAR(x, 10.0f, 0.01f);
    EXPECT_NEAR(zoom, 25.46f, 0.01f);
}

TEST_F(CameraTest, AFollowedActorIsAimedOffByTheScreenOffsetAndTheOwnCellsNever) {
    OwnCell(1, {0, 0}, 100);
    // Built by hand and kept out of the room, so the camera can reach this actor only through
    // FollowActorOverride.
    Model::MitosaActor other;
    Net::SpawnObjectsPacket::SpawnData spawn;
    spawn.ObjectId = 2;
    spawn.OwnerId = 9;
    spawn.Type = Net::BattleObjectTypeEnum::Blob;
    auto cell = std::make_shared<Model::CellRecord>(spawn, "other", nullptr);
    cell->SetMass({2, 100});
    cell->SetViewPosition({40, 20, 0});
    other.AddCell(cell);

    _cinematic.ScreenSpaceOffset = {0.18f, 0.0f};
    _engine.Step(kFrame, 300);
    EXPECT_NEAR(CameraAt().x, 0.0f, 0.01f) << "the own cells take no offset";

    _cinematic.FollowActorOverride = &other;
    _engine.Step(kFrame, 300);
    // The factor 0.36 is 0.18 of the full width expressed in half widths. At a zoom of 25.46 the
    // half width is 45.26, so the camera settles near 40 - 16.29 = 23.71.
    const float halfWidth = Zoom() * 1280.0f / 720.0f;
    EXPECT_NEAR(CameraAt().x, 40.0f - 0.36f * halfWidth, 0.05f) << "18 % of the view's width to the left";
    EXPECT_NEAR(CameraAt().y, 20.0f, 0.01f);

    // The override is a plain pointer to a local of this test, so it is cleared before that local
    // goes out of scope.
    _cinematic.FollowActorOverride = nullptr;
    _engine.Step(kFrame, 300);
    EXPECT_NEAR(CameraAt().x, 0.0f, 0.01f);
}

TEST_F(CameraTest, WithoutCellsTheCameraStaysWhereItIs) {
    const auto cell = OwnCell(1, {30, 30}, 400);
    // Ten frames are only 0.2 s, so the camera is still moving when the cells vanish. The exact
    // comparisons below therefore also demand that leftover velocity does not carry it on.
    _engine.Step(kFrame, 10);
    _room.Actor.ClearCells();
    const Vector3 at = CameraAt();
    const float zoom = Zoom();
    _engine.Step(kFrame, 50);
    EXPECT_EQ(CameraAt(), at);
    EXPECT_EQ(Zoom(), zoom);
}

TEST_F(CameraTest, NothingAServerSendsLeavesTheCameraWithoutANumber) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    _room.Size.SetValue(0);
    // Two zero masses would turn a weighted centre into 0 / 0, two negative ones give a negative
    // total, and two of INT32_MAX overflow a 32-bit sum. In each case the camera must still reach
    // the midpoint (0, 5).
    const std::int32_t masses[] = {0, -5, INT32_MAX};
    std::int32_t id = 1;
    for (const std::int32_t mass : masses) {
        _room.Actor.ClearCells();
        OwnCell(id++, {-20, 5}, mass);
        OwnCell(id++, {20, 5}, mass);
        _engine.Step(kFrame, 100);
        EXPECT_TRUE(std::isfinite(Zoom())) << mass;
        EXPECT_LE(Zoom(), CinematicCameraNode::kMaxOrthographicSize) << mass;
        EXPECT_NEAR(CameraAt().x, 0.0f, 0.01f) << mass;
        EXPECT_NEAR(CameraAt().y, 5.0f, 0.01f) << mass;
    }

    // One good cell stands beside each bad one, so the actor is not empty and the camera cannot
    // pass simply by having nothing to follow.
    for (const Vector2& bad : {Vector2(kNaN, 0), Vector2(kInf, -kInf)}) {
        _room.Actor.ClearCells();
        OwnCell(id++, {10, 10}, 100);
        OwnCell(id++, bad, 100);
        _engine.Step(kFrame, 20);
        EXPECT_TRUE(std::isfinite(Zoom()));
        EXPECT_TRUE(std::isfinite(CameraAt().x) && std::isfinite(CameraAt().y));
        // A NaN stored in a velocity would spread into every later frame, so the kept state is
        // checked along with the visible position.
        const Vector3 velocity = CameraNode().MoveVelocity();
        EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y)) << "the smoothing is not poisoned";
        EXPECT_TRUE(std::isfinite(CameraNode().OrthoVelocity()));
    }

    _room.Actor.ClearCells();
    OwnCell(id++, {10, 10}, 100);
    _engine.Step(kFrame, 200);
    EXPECT_NEAR(CameraAt().x, 10.0f, 0.01f) << "a good frame after bad ones moves as ever";
    EXPECT_NEAR(CameraAt().y, 10.0f, 0.01f);
    EXPECT_NEAR(Zoom(), 25.46f, 0.01f);
}

}  // namespace
}  // namespace Mitosa::Battle
