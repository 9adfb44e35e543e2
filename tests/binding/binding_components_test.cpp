/*
 * Checks how views in a scene find the properties they name and follow them. Each test places a
 * small object tree from markup, changes a model's properties and compares what the views recorded
 * in Shown. A view searches upward from its own object for a model that has its path in a kind it
 * accepts, and a forced update on that model makes it resolve again. Logs that a test expects are
 * declared before the step that causes them, since binding happens while the tree is placed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding_fixture.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using testing::ElementsAre;

// Score exists on two levels: a text on the panel at Hud and an integer on the model at Root. This
// lets the tests see whether a view takes the nearest match or climbs past one of the wrong kind.
constexpr std::string_view kScreen = R"(<Object name="Root">
  <HudModel/>
  <Object name="Hud">
    <PanelModel/>
    <Object name="Title"><TextView Path="Title"/></Object>
    <Object name="Score"><NumberView Path="Score"/></Object>
    <Object name="ScoreText"><TextView Path="Score"/></Object>
    <Object name="Close"><TextView Path="Close"/></Object>
    <Object name="Secret"><TextView Path="_secret"/></Object>
    <Object name="Swappable"><NumberView Path="Swappable"/></Object>
  </Object>
</Object>)";

TEST_F(BindingTest, ValuesReachTheNearestTargetOfAnAcceptedKind) {
    SceneObject& root = Place(kScreen);
    HudModel& model = Get<HudModel>(root, "");

    // Shown at once: an absent text, a private field; the integer view climbs past the panel's text `Score`.
    auto& title = Get<TextView>(root, "Hud/Title");
    auto& score = Get<NumberView>(root, "Hud/Score");
    EXPECT_THAT(title.Shown, ElementsAre("<absent>"));
    EXPECT_THAT(Get<TextView>(root, "Hud/Secret").Shown, ElementsAre("True"));
    EXPECT_THAT(score.Shown, ElementsAre(0));
    EXPECT_THAT(Get<TextView>(root, "Hud/ScoreText").Shown, ElementsAre("panel"));
    // The cast compares the same base subobject that Target returns.
    EXPECT_EQ(score.Target(), static_cast<Binding::Base::IBindingTarget*>(&model));

    model.Title.SetValue("Arena");
    // Setting an equal value is not announced, so Arena appears once below. SetValueAndMarkDirty
    // announces it regardless, which is why 5 appears twice.
    model.Title.SetValue("Arena");
    model.Score.SetValue(5);
    model.Score.SetValueAndMarkDirty(5);
    EXPECT_THAT(title.Shown, ElementsAre("<absent>", "Arena"));
    EXPECT_THAT(score.Shown, ElementsAre(0, 5, 5));
}

TEST_F(BindingTest, ACommandIsShownOnlyWhenRaised) {
    SceneObject& root = Place(kScreen);
    auto& close = Get<TextView>(root, "Hud/Close");
    // A value is shown as soon as its view binds, but a command has nothing to show until it is
    // invoked. Each Invoke then counts, with no merging of repeats.
    EXPECT_TRUE(close.Shown.empty());
    Get<HudModel>(root, "").Close.Invoke();
    Get<HudModel>(root, "").Close.Invoke();
    EXPECT_EQ(close.Shown.size(), 2U);
}

TEST_F(BindingTest, AForceUpdateFollowsTheNewPropertyOnly) {
    SceneObject& root = Place(kScreen);
    HudModel& model = Get<HudModel>(root, "");
    auto& view = Get<NumberView>(root, "Hud/Swappable");
    IntProperty& old = *model.Swappable;
    // The old property is kept alive in replaced, so setting it later is valid and would be heard
    // by a view that was still subscribed.
    auto replaced = std::exchange(model.Swappable, std::make_unique<IntProperty>(7));
    model.ForceUpdateProperties();
    old.SetValue(100);
    model.Swappable->SetValue(8);
    // 1 is the value at binding and 7 comes from the forced update. The 100 set on the old
    // property is missing, and 8 shows that the new one is followed.
    EXPECT_THAT(view.Shown, ElementsAre(1, 7, 8));
}

TEST_F(BindingTest, AMissingPathIsReportedWithTheObjectsPath) {
    ExpectLog("[Binding] BindingTarget \"NumberView\" by path \"Lives\" \nTransform: \"Root/Hud/Label\"");
    SceneObject& root = Place(R"(<Object name="Root"><HudModel/>
  <Object name="Hud"><Object name="Label"><NumberView Path="Lives"/></Object></Object>
</Object>)");
    auto& view = Get<NumberView>(root, "Hud/Label");
    EXPECT_EQ(view.Property(), nullptr);
    // A view without a property must also get through a forced update without showing anything.
    Get<HudModel>(root, "").ForceUpdateProperties();
    EXPECT_TRUE(view.Shown.empty());
}

TEST_F(BindingTest, ADestroyedBindingHearsNothingAndAModelMayGoFirst) {
    SceneObject& root = Place(kScreen);
    HudModel& model = Get<HudModel>(root, "");
    Destroy(Get<NumberView>(root, "Hud/Score"));
    Frame();
    // The object removal takes effect in the frame above, so this change would reach a dead view
    // if its subscription had survived.
    model.Score.SetValue(3);
    EXPECT_EQ(root.Find("Hud/Score")->GetComponent<NumberView>(), nullptr);

    // The model's object dies in the same frame as the bindings below it.
    Destroy(root);
    Frame();
}

TEST_F(BindingTest, AFailedReResolveLeavesTheBindingSilentAndDetachedWhenDestroyed) {
    SceneObject& root = Place(kScreen);
    HudModel& model = Get<HudModel>(root, "");
    auto& view = Get<NumberView>(root, "Hud/Swappable");
    // Moving the pointer out leaves the model without the property while the property itself lives
    // on. The view then fails to resolve, and kept can still be set to show that nothing is
    // attached to it.
    auto kept = std::move(model.Swappable);
    model.ForceUpdateProperties();
    EXPECT_EQ(view.Property(), nullptr);
    kept->SetValue(9);
    Destroy(*root.Find("Hud/Swappable"));
    Frame();
    // The destroyed binding must not be on the target's force update any more.
    model.Swappable = std::make_unique<IntProperty>(2);
    model.ForceUpdateProperties();
    EXPECT_EQ(root.Find("Hud/Swappable"), nullptr);
}

TEST_F(BindingTest, AClonedWidgetBindsOnItsOwnAndDiesWithoutTouchingTheOriginal) {
    SceneObject& root = Place(kScreen);
    HudModel& model = Get<HudModel>(root, "");
    SceneObject& hud = *root.Find("Hud");
    // Placed under Hud, the copy climbs to the same model as the original. It binds by itself and
    // starts its own record with 0.
    SceneObject& inside = World::Current().Add(hud.Find("Score")->Clone(), &hud);
    // A copy placed where no model is cannot bind.
    ExpectLog("Transform: \"Score\"");
    SceneObject& outside = World::Current().Add(hud.Find("Score")->Clone());
    model.Score.SetValue(4);
    EXPECT_THAT(inside.GetComponent<NumberView>()->Shown, ElementsAre(0, 4));
    EXPECT_TRUE(outside.GetComponent<NumberView>()->Shown.empty());

    Destroy(inside);
    Destroy(outside);
    Frame();
    model.Score.SetValue(5);
    // The original still hears 5, so destroying the copies removed only their own subscriptions.
    EXPECT_THAT(Get<NumberView>(root, "Hud/Score").Shown, ElementsAre(0, 4, 5));
}

TEST_F(BindingTest, AChangeDeliveredThroughABindingAllocatesNothing) {
    SceneObject& root = Place(kScreen);
    HudModel& model = Get<HudModel>(root, "");
    auto& view = Get<NumberView>(root, "Hud/Score");
    // Declared outside the block so that the counter covers just the ten changes and is gone
    // before the checks, which may allocate.
    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        for (int i = 1; i <= 10; ++i) model.Score.SetValue(i);
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0U);
    // The value shown at binding plus the ten changes.
    EXPECT_EQ(view.Shown.size(), 11U);
}

TEST_F(BindingTest, AMultiBindingGathersPathsFromSeveralLevels) {
    SceneObject& root = Place(R"(<Object name="Root"><HudModel/>
  <Object name="Hud"><PanelModel/>
    <Object name="Pair"><PairView Paths="Level, Title"/></Object>
  </Object>
</Object>)");
    auto& pair = Get<PairView>(root, "Hud/Pair");
    HudModel& model = Get<HudModel>(root, "");
    PanelModel& panel = Get<PanelModel>(root, "Hud");
    EXPECT_TRUE(pair.Captured);
    EXPECT_TRUE(pair.AllCollected());
    // Level is found on the panel and Title one level higher. The target remembered is the upper
    // one, where the search ended.
    EXPECT_EQ(pair.Target(), static_cast<Binding::Base::IBindingTarget*>(&model));
    panel.Level.SetValue(4);
    model.Title.SetValue("Clan");
    // The number in front is the position of the path in Paths. Only changes are listed: the
    // values present when the paths were gathered are not shown.
    EXPECT_THAT(pair.Shown, ElementsAre("0:4", "1:Clan"));

    // Only the remembered target's force update captures again.
    pair.Shown.clear();
    panel.ForceUpdateProperties();
    model.ForceUpdateProperties();
    model.Title.SetValue("Team");
    // One entry, not two: capturing again replaces the earlier subscription instead of adding to
    // it.
    EXPECT_THAT(pair.Shown, ElementsAre("1:Team"));
}

TEST_F(BindingTest, AMultiBindingReportsAPathFoundNowhere) {
    ExpectLog("[Binding] BindingTarget \"PairView\" by path \"Nothing\" \nTransform: \"Root/Pair\"");
    SceneObject& root = Place(R"(<Object name="Root"><HudModel/>
  <Object name="Pair"><PairView Paths="Title Nothing"/></Object>
</Object>)");
    auto& pair = Get<PairView>(root, "Pair");
    EXPECT_FALSE(pair.AllCollected());
    Get<HudModel>(root, "").Title.SetValue("x");
    // The path that was found stays bound and keeps its position 0, although its neighbour is
    // missing.
    EXPECT_THAT(pair.Shown, ElementsAre("0:x"));
}

}  // namespace
}  // namespace Mitosa::Testing
