/*
 * Checks the helpers for scene work: spawning copies, finding paths and children, overlays,
 * rectangle sizes, graphic colours, labels, rotation and animator parameters. The tests build
 * small object trees in the world of a virtual-clock engine, call a helper and read the objects
 * back. Where an effect depends on a frame, such as a removal or a rotation, the engine is stepped
 * first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_image.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/util/graphic_color_setters.h"
#include "foundation/util/rotator.h"
#include "foundation/util/scene_object_extensions.h"
#include "foundation/util/text_label_reactive_extensions.h"
#include "foundation/util/ui_rect_extensions.h"
#include "support/log_watch.h"

namespace Mitosa::Tools {
namespace {

using namespace SceneObjectExtensions;

// Shows through Awoken whether a copy was woken, which tells an active spawn from one left idle.
class Counted : public Component {
public:
    int Awoken = 0;

protected:
    void Awake() override { ++Awoken; }
};

class SceneHelpers : public testing::Test {
protected:
    // The world takes ownership; the reference returned is good only while the object lives there.
    SceneObject& Root(std::string name) { return World::Current().Add(std::make_unique<SceneObject>(std::move(name))); }

    Engine _engine{EngineOptions{.VirtualClock = true}};
};

TEST_F(SceneHelpers, SpawnLeavesTheSourceAsItWasAndWakesTheCopyOnlyWhenAsked) {
    SceneObject& source = Root("Source");
    Counted& original = source.AddComponent<Counted>();
    SceneObject& parent = Root("Parent");
    // Copies carry the count over; from here on it counts wake-ups of the copies alone.
    original.Awoken = 0;

    Counted* active = Spawn<Counted>(&original, &parent, true);
    // The position and rotation are meant in world space, as the checks below read them back. This
    // call starts from the object, the one above from its component.
    Counted* idle = Spawn<Counted>(&source, {5, 6, 0}, RotationZ(90), &parent, false);
    ASSERT_TRUE(active && idle);
    // The source is active, so a plain copy would be active too. However the idle copy is kept
    // asleep, the source must end up active and not woken a second time.
    EXPECT_TRUE(source.ActiveSelf());
    EXPECT_EQ(original.Awoken, 0);
    EXPECT_TRUE(active->Owner().ActiveInHierarchy());
    EXPECT_EQ(active->Awoken, 1);
    EXPECT_FALSE(idle->Owner().ActiveSelf());
    EXPECT_EQ(idle->Awoken, 0);
    EXPECT_EQ(idle->Owner().Parent(), &parent);
    EXPECT_NEAR(idle->Owner().WorldPosition().x, 5.0f, 1e-5f);
    EXPECT_NEAR(ToEuler(idle->Owner().WorldRotation()).z, 90.0f, 1e-3f);
    // A missing component is added to the copy; a missing source gives nothing.
    EXPECT_NE(Spawn<Rotator>(&source, nullptr, false), nullptr);
    // The cast names the object overload, since a bare nullptr would not say whether an object or
    // a component is meant.
    EXPECT_EQ(Spawn<Counted>(static_cast<const SceneObject*>(nullptr), nullptr, true), nullptr);
}

TEST_F(SceneHelpers, PathsChildrenAndOverlays) {
    SceneObject& canvas = Root("Canvas");
    SceneObject& row = canvas.CreateChild("List").CreateChild("Row");
    EXPECT_EQ(GetFullPath(row.AddComponent<Counted>()), "Canvas/List/Row");

    SceneObject& list = *canvas.FindChild("List");
    list.CreateChild("Off").SetActive(false);
    EXPECT_EQ(FirstActiveChild(list), &row);
    EXPECT_EQ(FirstActiveChild<Counted>(list), row.GetComponent<Counted>());
    // The active child has no Rotator, and the answer is null.
    EXPECT_EQ(FirstActiveChild<Rotator>(list), nullptr);
    row.SetActive(false);
    EXPECT_EQ(FirstActiveChild(list), nullptr);

    OverlayOn(row, 2000);
    ASSERT_NE(row.GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(row.GetComponent<Canvas>()->OverrideSorting);
    EXPECT_EQ(row.GetComponent<Canvas>()->SortingOrder, 2000);
    EXPECT_EQ(row.GetComponents<GraphicRaycaster>().size(), 1u);
    Testing::ExpectLog("Row is already on overlay");
    // A second call on the same object only logs: no second raycaster is added and the order stays
    // 2000, not 1000.
    OverlayOn(row, 1000);
    EXPECT_EQ(row.GetComponents<GraphicRaycaster>().size(), 1u);
    EXPECT_EQ(row.GetComponent<Canvas>()->SortingOrder, 2000);
    OverlayOff(row);
    // Both components are gone at once, with no frame between the call and the checks.
    EXPECT_EQ(row.GetComponent<Canvas>(), nullptr);
    EXPECT_EQ(row.GetComponent<GraphicRaycaster>(), nullptr);

    // Row and Off are both inactive by now and are still counted. The children leave the list only
    // after the next step.
    EXPECT_EQ(DestroyAllChildren(list), 2);
    _engine.Step(0.02);
    EXPECT_EQ(list.ChildCount(), 0u);
}

TEST_F(SceneHelpers, RectanglesResizeAboutTheirPivotAndStretch) {
    SceneObject& parent = Root("Parent");
    parent.AddComponent<RectTransform>().SetSizeDelta({400, 200});
    RectTransform& rect = parent.CreateChild("Child").AddComponent<RectTransform>();
    rect.SetSizeDelta({100, 50});
    rect.SetPivot({0, 1});
    const Vector3 cornerBefore = rect.WorldCorners()[1];
    UIRectExtensions::SetSize(rect, {160, 80});
    EXPECT_EQ(UIRectExtensions::GetSize(rect), Vector2(160, 80));
    // The pivot is the upper left corner, which stays put.
    EXPECT_NEAR(glm::distance(rect.WorldCorners()[1], cornerBefore), 0.0f, 1e-4f);
    // Changes one axis only; the height of 80 set above has to survive.
    UIRectExtensions::SetWidth(rect, 10);
    EXPECT_EQ(UIRectExtensions::GetHeight(rect), 80);
    EXPECT_EQ(UIRectExtensions::GetWidth(rect), 10);

    // A scale other than one makes it visible that Stretch resets the scale as well as filling the
    // parent's 400 by 200.
    rect.Owner().SetLocalScale({2, 2, 2});
    UIRectExtensions::Stretch(rect);
    EXPECT_EQ(rect.Size(), Vector2(400, 200));
    EXPECT_EQ(rect.Owner().LocalScale(), Vector3(1.0f));
}

TEST_F(SceneHelpers, GraphicsLabelsRotatorsAndAnimatorParameters) {
    SceneObject& object = Root("Widget");
    object.AddComponent<RectTransform>();
    UIImage& image = object.AddComponent<UIImage>();
    image.Tint = {0.1f, 0.2f, 0.3f, 0.4f};
    GraphicColorSetters::SetAlpha(image, 0.9f);
    // The alpha of 0 in this colour must be ignored, so the 0.9 set just before remains.
    GraphicColorSetters::SetColorOnly(image, {1, 1, 1, 0});
    EXPECT_EQ(image.Tint.R, 1.0f);
    EXPECT_EQ(image.Tint.A, 0.9f);

    Label& label = object.CreateChild("Text").AddComponent<Label>();
    Rx::ReactiveCommand<int> scores;
    DisposableHandle plain = TextLabelReactiveExtensions::SubscribeToText(scores.AsObservable(), label);
    scores.Execute(42);
    EXPECT_EQ(label.Text(), "42");
    // Ends the first subscription, so that the label has one writer when the second formats the
    // score itself.
    plain.Dispose();
    DisposableHandle picked = TextLabelReactiveExtensions::SubscribeToText(
        scores.AsObservable(), label, [](int score) { return "Score " + std::to_string(score); });
    scores.Execute(7);
    EXPECT_EQ(label.Text(), "Score 7");
    // A label destroyed first is not written to.
    SceneObjectExtensions::Destroy(label.Owner());
    _engine.Step(0.02);
    scores.Execute(8);
    picked.Dispose();

    Rotator& rotator = object.AddComponent<Rotator>();
    rotator.Speed = 90;
    _engine.Step(0.5);
    // 90 degrees a second for half a second is 45 degrees about z.
    EXPECT_NEAR(ToEuler(object.LocalRotation()).z, 45.0f, 1e-3f);

    AnimatorController controller;
    controller.Parameters.push_back({"Show", AnimatorHash("Show"), AnimatorParameterType::Trigger});
    controller.States.push_back({.Name = "Idle", .Hash = AnimatorHash("Idle")});
    Animator& animator = object.AddComponent<Animator>();
    // Without a controller there are no parameters, and the answer is false instead of an error.
    EXPECT_FALSE(HasParameter(animator, "Show"));
    animator.SetController(&controller);
    EXPECT_TRUE(HasParameter(animator, "Show"));
    EXPECT_TRUE(HasParameter(animator, AnimatorHash("Show")));
    // Names are matched with their case.
    EXPECT_FALSE(HasParameter(animator, "show"));
    // The controller is a local and is destroyed before the fixture's engine, so the animator must
    // let go of the pointer first.
    animator.SetController(nullptr);
}

}  // namespace
}  // namespace Mitosa::Tools
