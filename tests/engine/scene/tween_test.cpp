/*
 * Runs tweens frame by frame: each test starts them on the shared Tweens::Current(), advances the
 * scene with Frame and checks what the setters received. The expected numbers rest on a frame of
 * 0.02 s, so a 0.1 s tween takes five frames. OnComplete counts and ActiveCount show how a tween
 * ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/tweens.h"
#include "scene_fixture.h"
#include "support/allocations.h"

namespace Mitosa::Testing {
namespace {

class TweenTest : public SceneTest {
protected:
    Tweens& _tweens = Tweens::Current();
};

TEST_F(TweenTest, AFloatEasesToItsEndAndCompletesOnce) {
    float value = -1;
    int completed = 0;
    _tweens.Float(0, 10, 0.1, [&](float v) { value = v; }).OnComplete([&] { ++completed; });
    Frame();
    EXPECT_NEAR(value, 10 * Evaluate(Tweens::kDefaultEase, 0.2f), 1e-3);
    EXPECT_GT(value, 2.0f) << "the default ease starts fast";
    Frame(4);
    EXPECT_FLOAT_EQ(value, 10);
    EXPECT_EQ(completed, 1);
    Frame();
    EXPECT_EQ(_tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, AnIntegerIsRoundedOnTheWay) {
    std::vector<int> seen;
    _tweens.Int(0, 3, 0.1, [&](int v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Frame(5);
    // Linear steps give 0.6, 1.2, 1.8, 2.4 and 3.0, so rounding to nearest yields these;
    // truncation would start with 0.
    EXPECT_THAT(seen, testing::ElementsAre(1, 1, 2, 2, 3));
}

TEST_F(TweenTest, AnEndlessYoyoGoesThereAndBack) {
    float value = 0;
    const TweenHandle tween =
        _tweens.Float(0, 1, 0.1, [&](float v) { value = v; }).SetEase(Ease::InSine).SetLoops(-1, true);
    Frame(5);
    EXPECT_NEAR(value, 1.0f, 1e-4);
    Frame(4);
    // Nine frames are 0.18 s, so the way back has 0.02 s left and retraces the curve, giving the
    // eased value at 0.2.
    EXPECT_NEAR(value, Evaluate(Ease::InSine, 0.2f), 1e-3);
    Frame(100);
    EXPECT_TRUE(tween.IsActive());
    // Killing without completing leaves the value where it is.
    const float before = value;
    tween.Kill();
    Frame();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, before);
}

TEST_F(TweenTest, KillByTargetAndMovingAnObject) {
    SceneObject& object = world().ActiveScene().CreateObject("Moved");
    object.SetLocalPosition({1, 0, 0});
    int completions = 0;
    _tweens.MoveTo(object, {3, 0, 0}, 0.1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Frame(2);
    EXPECT_NEAR(object.WorldPosition().x, 1.8f, 1e-4);
    // Two of five frames moved x from 1 to 1.8. Killing with true jumps to the end and runs
    // OnComplete; the result counts the tweens killed.
    EXPECT_EQ(_tweens.Kill(&object, true), 1);
    EXPECT_FLOAT_EQ(object.WorldPosition().x, 3.0f);
    EXPECT_EQ(completions, 1);

    _tweens.MoveTo(object, {0, 0, 0}, 1).OnComplete([&] { ++completions; });
    Destroy(object);
    Frame(2);
    EXPECT_EQ(_tweens.ActiveCount(), 0u) << "a tween ends with the object it moves";
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensAndASteadyFrameAllocatesNothing) {
    float value = 0;
    TweenHandle second;
    _tweens.Float(0, 1, 0.02, [](float) {}).OnComplete([&] {
        second = _tweens.Float(0, 1, 10, [&](float v) { value = v; });
        _tweens.Float(0, 1, 10, [](float) {}).SetTarget(&value);
        // Only the tween tagged with &value goes; second merely captures value, so one stays
        // active.
        _tweens.Kill(&value);
    });
    Frame(2);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(_tweens.ActiveCount(), 1u);
    // Counting starts after the callback has run, so the cost of starting tweens stays outside it.
    const AllocationCounter counter;
    Frame(10);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(value, 0.0f);
}

}  // namespace
}  // namespace Mitosa::Testing
