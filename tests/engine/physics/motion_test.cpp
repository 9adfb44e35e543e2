/*
 * Moves rigid bodies for known times and compares where their objects end up with plain arithmetic
 * on speed and time. Steps of 0.02 s show the motion itself, fifty of them making one second.
 * Frames of 1/60 s do not line up with those steps and so show the interpolation, since some
 * frames then run no step. Position flows both ways: from the body to its object after a step, and
 * from an object moved by hand back to the body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/frame_time.h"
#include "physics_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using Motion = PhysicsTest;

TEST_F(Motion, BodiesMoveTheirObjectsByVelocityEvenFarAboveAHundredUnitsASecond) {
    struct Case {
        BodyKind Kind;
        Vector2 Velocity;
        Vector2 AfterOneSecond;
    };
    const Case cases[] = {
        {BodyKind::Dynamic, {50, 0}, {50, 0}},
        {BodyKind::Dynamic, {600, -450}, {600, -450}},
        {BodyKind::Kinematic, {0, 900}, {0, 900}},
        {BodyKind::Static, {300, 0}, {0, 0}},
    };
    std::vector<RigidBody*> bodies;
    for (const Case& entry : cases) {
        SceneObject& object = Object("Body", Vector2(0.0f));
        // The simulation works in two dimensions, so the depth of 3 set here has to survive fifty
        // steps untouched.
        object.SetLocalPosition(Vector3(0, 0, 3));
        bodies.push_back(&Body(object, entry.Kind, entry.Velocity));
    }
    Steps(50);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 placed = bodies[i]->Owner().WorldPosition();
        EXPECT_NEAR(placed.x, cases[i].AfterOneSecond.x, 0.01f);
        EXPECT_NEAR(placed.y, cases[i].AfterOneSecond.y, 0.01f);
        EXPECT_EQ(placed.z, 3.0f);
        EXPECT_NEAR(bodies[i]->Position().x, placed.x, 1e-4f);
    }
}

TEST_F(Motion, DragSlowsADynamicBodyAndNoGravityPullsIt) {
    RigidBody& slowed = Body(Object("Slowed", Vector2(0.0f)), BodyKind::Dynamic, Vector2(100, 0));
    slowed.Drag = 2;
    RigidBody& free = Body(Object("Free", Vector2(0.0f)), BodyKind::Dynamic, Vector2(100, 0));
    Steps(50);
    // Continuous decay at drag 2 would leave 100 times e^-2, about 13.5, after one second; the
    // bounds leave room for how the steps approximate it.
    EXPECT_LT(slowed.Velocity().x, 20.0f);
    EXPECT_GT(slowed.Velocity().x, 5.0f);
    EXPECT_FLOAT_EQ(free.Velocity().x, 100.0f);
    EXPECT_EQ(free.Velocity().y, 0.0f);
}

TEST_F(Motion, MovingTheObjectByHandTeleportsTheBody) {
    SceneObject& object = Object("Body", Vector2(0.0f));
    RigidBody& body = Body(object, BodyKind::Dynamic, Vector2(10, 0));
    Steps();
    // The first step brought the body to 0.2. The place set by hand replaces that while the
    // velocity is kept, so the next step ends at -40 + 0.2 = -39.8.
    object.SetLocalPosition(Vector3(-40, 5, 1));
    Steps();
    EXPECT_NEAR(body.Position().x, -40 + 10 * kStep, 1e-3f);
    EXPECT_NEAR(object.LocalPosition().y, 5.0f, 1e-4f);
    EXPECT_EQ(object.LocalPosition().z, 1.0f);

    body.SetPosition(Vector2(7, 8));
    EXPECT_EQ(Vector2(object.LocalPosition()), Vector2(7, 8));
    EXPECT_EQ(body.Position(), Vector2(7, 8));
}

TEST_F(Motion, AChildBodyMovesInWorldUnitsUnderAMovedParent) {
    SceneObject& root = Object("Field", Vector2(100, 0));
    SceneObject& child = root.CreateChild("Cell");
    RigidBody& body = child.AddComponent<RigidBody>();
    body.SetVelocity(Vector2(0, 50));
    Steps(10);
    // The body moves in world units: were its position written to the child as a local one, the
    // parent's 100 would be added twice.
    EXPECT_NEAR(child.WorldPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(child.WorldPosition().y, 10.0f, 1e-3f);
    EXPECT_NEAR(child.LocalPosition().x, 0.0f, 1e-3f);
}

TEST_F(Motion, SettingsChangedOnALiveBodyApplyBeforeTheNextStep) {
    RigidBody& body = Body(Object("Body", Vector2(0.0f)), BodyKind::Dynamic, Vector2(50, 0));
    Steps();
    body.Kind = BodyKind::Static;
    Steps(5);
    // One step at 50 gave 1, and five static steps add nothing. Two kinematic steps at -50 then
    // give 1 - 2 = -1.
    EXPECT_NEAR(body.Position().x, 1.0f, 1e-4f);
    body.Kind = BodyKind::Kinematic;
    body.SetVelocity(Vector2(-50, 0));
    Steps(2);
    EXPECT_NEAR(body.Position().x, -1.0f, 1e-4f);
}

TEST_F(Motion, NumbersThatAreNotFiniteNeverReachTheSimulation) {
    ExpectLog("cannot move");
    ExpectLog("cannot be placed");
    ExpectLog("Lost is placed where no body can be");
    RigidBody& body = Body(Object("Body", Vector2(0.0f)), BodyKind::Dynamic, Vector2(10, 0));
    body.SetVelocity(Vector2(std::nanf(""), 0));
    body.SetPosition(Vector2(INFINITY, 0));
    SceneObject& lost = Object("Lost", Vector2(0.0f));
    Circle(lost, 1).Radius = std::nanf("");
    Steps();
    lost.SetLocalPosition(Vector3(std::nanf(""), 0, 0));
    lost.AddComponent<BoxCollider>().Size = Vector2(INFINITY, 0);
    Steps(49);
    // The two refused calls leave the body as it was, so 50 steps at 10 units a second still end
    // at 10.
    EXPECT_NEAR(body.Position().x, 10.0f, 1e-3f);
    // The lost circle is still found at the origin, the last finite place its object had.
    EXPECT_EQ(physics().OverlapCircle(Vector2(0.0f), 0.001f), lost.GetComponent<CircleCollider>());
}

/// Successive placements of an object moving at a steady speed, one per frame of 1/60 s.
std::vector<float> Track(Engine& engine, InterpolationMode mode) {
    SceneObject& object = World::Current().ActiveScene().CreateObject("Cell");
    RigidBody& body = object.AddComponent<RigidBody>();
    body.Interpolation = mode;
    body.SetVelocity(Vector2(60, 0));
    std::vector<float> moves;
    float last = 0;
    // At 60 units a second a frame is worth 1 unit. Frames 0 and 1 are left out of the result,
    // which leaves 58 moves, but the last position follows them too.
    for (int frame = 0; frame < 60; ++frame) {
        engine.Step(1.0 / 60.0);
        const float x = object.LocalPosition().x;
        // The body is shown a step behind, so the first step starts it off from rest.
        if (frame > 1) moves.push_back(x - last);
        last = x;
    }
    return moves;
}

TEST_F(Motion, InterpolationMovesTheObjectSmoothlyAtSixtyFramesOnFiftySteps) {
    const std::vector<float> interpolated = Track(_engine, InterpolationMode::Interpolate);
    for (const float move : interpolated) EXPECT_NEAR(move, 1.0f, 0.01f);

    const std::vector<float> stepped = Track(_engine, InterpolationMode::None);
    // Sixty frames share fifty steps, so some frames run none and move 0, while a frame with one
    // step moves 60 * 0.02 = 1.2.
    const auto [least, most] = std::ranges::minmax(stepped);
    EXPECT_EQ(least, 0.0f);
    EXPECT_NEAR(most, 1.2f, 1e-3f);
}

TEST_F(Motion, InterpolationRecoversAfterALongFrameAndNeverSmearsATeleport) {
    SceneObject& object = Object("Cell", Vector2(0.0f));
    RigidBody& body = Body(object, BodyKind::Dynamic, Vector2(60, 0));
    body.Interpolation = InterpolationMode::Interpolate;
    _engine.Step(1.0);  // Five steps run; the rest of the second is dropped.
    _engine.Step(1.0 / 60.0, 3);
    std::vector<float> moves;
    float last = object.LocalPosition().x;
    for (int frame = 0; frame < 30; ++frame) {
        _engine.Step(1.0 / 60.0);
        moves.push_back(object.LocalPosition().x - last);
        last = object.LocalPosition().x;
    }
    for (const float move : moves) EXPECT_NEAR(move, 1.0f, 0.01f);

    object.SetLocalPosition(Vector3(500, 0, 0));
    _engine.Step(1.0 / 60.0);
    // Blending from the old place would show a value short of 500, while a single step of 1.2 fits
    // under the upper bound.
    EXPECT_GE(object.LocalPosition().x, 500.0f);
    EXPECT_LT(object.LocalPosition().x, 502.0f);
}

}  // namespace
}  // namespace Mitosa::Testing
