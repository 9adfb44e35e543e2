// Where the server is believed to have a cell between its reports.
#include "battle/cells/movement_predictor.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/engine.h"

namespace Mitosa::Battle {
namespace {

using Movement = Model::CellRecord::MovementData;

// Feeds the predictor reports, pings and inputs by hand and moves time only through the virtual
// clock, so expected positions can be worked out on paper. Two sources of time matter: the
// engine's clock, moved by Step, and the step length passed to FixedTick.
class MovementPredictorTest : public testing::Test {
protected:
    // Starts with no push at (10, 20), the place a test falls back to when no usable report
    // arrives.
    MovementPredictorTest() { _predictor.Reset(Model::BattleObjectTypeEnum::Blob, {0, 0}, {10, 20}, 1000); }

    // Declared before the predictor, so the clock exists first and is destroyed last.
    Engine _engine{EngineOptions{.VirtualClock = true}};
    MovementPredictor _predictor;
};

TEST_F(MovementPredictorTest, TakesAReportAsHalfAPingOldAndARestingOneAsItStands) {
    _predictor.FeedPing(0.2f);
    // Half of the 0.2 s ping is 0.1 s, so x becomes 100 + 30 * 0.1 = 103 and y becomes 50 - 10 *
    // 0.1 = 49.
    _predictor.FeedServerData({{100, 50}, {30, -10}}, 5);
    EXPECT_TRUE(_predictor.HasVelocity());
    EXPECT_NEAR(_predictor.ServerPosition().x, 103.0f, 1e-4f);
    EXPECT_NEAR(_predictor.ServerPosition().y, 49.0f, 1e-4f);
    EXPECT_EQ(_predictor.ServerSimulatedVelocity(), Vector2(30, -10));

    // A speed of 0.01 exactly is at rest: the position is taken as it is.
    _predictor.FeedServerData({{7, 8}, {0.01f, 0}}, 5);
    EXPECT_FALSE(_predictor.HasVelocity());
    EXPECT_EQ(_predictor.ServerPosition(), Vector2(7, 8));
    EXPECT_EQ(_predictor.ServerSimulatedVelocity(), Vector2(0, 0));
    // The length of (30, -10) is the root of 1000. The resting report that followed does not lower
    // it.
    EXPECT_NEAR(_predictor.MaxSpeed(), 31.6228f, 1e-3f) << "the best of the last ten reports";
}

TEST_F(MovementPredictorTest, ExtrapolatesByTheReportedVelocityAsTheClockRuns) {
    _predictor.FeedServerData({{0, 0}, {50, 0}}, 5);
    _engine.Step(0.1);
    EXPECT_NEAR(_predictor.PredictPositionNow().x, 5.0f, 1e-3f);
    // The server position moves on by the 0.1 s of clock time, not by the 0.02 passed in, which
    // would give only 1 unit.
    _predictor.FixedTick(0.02f);
    EXPECT_NEAR(_predictor.ServerPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(_predictor.PredictPositionNow().x, 5.0f, 1e-3f) << "just after its own step nothing is owed";
}

TEST_F(MovementPredictorTest, TheSpawnPushFadesToNothingInASecond) {
    _predictor.Reset(Model::BattleObjectTypeEnum::Blob, {8, 0}, {0, 0}, 1000);
    _predictor.FeedServerData({{0, 0}, {0, 0}}, 5);
    // The clock stands still here, so the push fades by the step length: 25 * 0.02 = 0.5 s takes
    // it from 8 to 4. The distance is the mean push times the time, 6 * 0.5 = 3.
    for (int step = 0; step < 25; ++step) _predictor.FixedTick(0.02f);
    EXPECT_NEAR(_predictor.Inertia().x, 4.0f, 1e-4f);
    EXPECT_NEAR(_predictor.ServerPosition().x, 3.0f, 1e-3f) << "the area under the falling push";
    // Now 1.3 s in total, past the end of the push. The full distance is 8 * 1 / 2 = 4, and later
    // steps must add nothing.
    for (int step = 0; step < 40; ++step) _predictor.FixedTick(0.02f);
    EXPECT_EQ(_predictor.Inertia(), Vector2(0, 0));
    const float resting = _predictor.ServerPosition().x;
    EXPECT_NEAR(resting, 4.0f, 1e-3f);
    _predictor.FixedTick(0.02f);
    EXPECT_EQ(_predictor.ServerPosition().x, resting);
}

TEST_F(MovementPredictorTest, NumbersThatAreNotFiniteAreNotBelieved) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // One bad component spoils the whole report: the finite y of 3 is not taken over either.
    _predictor.FeedServerData({{nan, 3}, {inf, 0}}, 5);
    _predictor.FeedPing(nan);
    _predictor.FixedTick(0.02f);
    EXPECT_EQ(_predictor.ServerPosition(), Vector2(10, 20)) << "the last believable place";
    EXPECT_EQ(_predictor.ServerSimulatedVelocity(), Vector2(0, 0));
    EXPECT_EQ(_predictor.Ping(), 0.0);
}

TEST_F(MovementPredictorTest, QueuedInputsSteerOnlyWhenPredictionIsOn) {
    _predictor.FeedPing(0.1f);
    _predictor.FeedServerData({{0, 0}, {10, 0}}, 5);
    _predictor.FeedInput({false, 0.5f, {0, 100}});
    _engine.Step(0.2);
    _predictor.FixedTick(0.02f);
    EXPECT_EQ(_predictor.ServerSimulatedVelocity(), Vector2(10, 0)) << "the reported velocity alone";

    _predictor.SetInputPredictionEnabled(true);
    _predictor.FeedInput({false, 0.5f, {0, 200}});
    _engine.Step(0.2);
    _predictor.FixedTick(0.02f);
    _engine.Step(0.2);
    _predictor.FixedTick(0.02f);
    const Vector2 velocity = _predictor.ServerSimulatedVelocity();
    EXPECT_NEAR(Magnitude(velocity), 10.0f, 0.5f) << "at the last reported speed";
    // At a speed of 10, a y above 9 means the course has swung more than 60 degrees away from the
    // reported +x.
    EXPECT_GT(velocity.y, 9.0f) << "turned toward the input's point";
}

}  // namespace
}  // namespace Mitosa::Battle
