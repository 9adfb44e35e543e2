/*
 * Follows objects and components from creation to destruction, mostly by comparing the exact list
 * of hooks that Recorder writes to _log. Adding to an active object wakes it at once, Start waits
 * for the next frame, and Destroy only marks its target until that frame ends. The tests clear
 * _log between phases so that each expectation covers one phase. Others look at the tick lists,
 * the order and parents in the tree, and what survives a change of scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/tick_lists.h"
#include "scene_fixture.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;

// Overrides no hook, so it should never appear in a tick list.
struct Idle : Component {};

using Lifecycle = SceneTest;

TEST_F(Lifecycle, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    SceneObject& object = world().ActiveScene().CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(_log, "a");
    EXPECT_THAT(_log, ElementsAre("a.Awake", "a.OnEnable"));
    _log.clear();

    Frame();
    EXPECT_THAT(_log, ElementsAre("a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
    _log.clear();

    object.SetActive(false);
    // This frame adds nothing to the log: an inactive object gets no update hooks. Switching it on
    // again runs OnEnable only, as Awake and Start have had their turn.
    Frame();
    object.SetActive(true);
    EXPECT_THAT(_log, ElementsAre("a.OnDisable", "a.OnEnable"));
    _log.clear();

    const Handle<Recorder> handle(recorder);
    const Handle<SceneObject> objectHandle(object);
    // Destruction is deferred, so the handle still holds and the object runs one more full frame
    // before OnDisable and OnDestroy.
    Destroy(object);
    EXPECT_TRUE(handle);
    EXPECT_TRUE(object.IsDestroying());
    Frame();
    EXPECT_THAT(_log, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(handle);
    EXPECT_EQ(objectHandle.Get(), nullptr);
    EXPECT_EQ(world().ActiveScene().RootCount(), 0u);
}

TEST_F(Lifecycle, AnObjectDestroyedInItsOwnUpdateFinishesTheFrame) {
    SceneObject& object = world().ActiveScene().CreateObject("A");
    Recorder& recorder = object.AddComponent<Recorder>(_log, "a");
    // The owner is used after Destroy on purpose: the reference has to stay valid until the end of
    // the frame, and LateUpdate still follows.
    recorder.OnUpdate = [](Recorder& self) {
        Destroy(self.Owner());
        self.Owner().SetName("still usable");
    };
    const Handle<SceneObject> handle(object);
    Frame();
    EXPECT_FALSE(handle);
    EXPECT_THAT(_log, ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                                  "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, AwakeRunsOnceAtFirstActivationAndDestroyOnlyAfterIt) {
    // Held by the test and in no scene yet, so hooks wait until Add places the tree.
    auto prototype = std::make_unique<SceneObject>("Root");
    prototype->AddComponent<Recorder>(_log, "root");
    SceneObject& child = prototype->CreateChild("Child");
    // Switched off before it enters the scene, so Add wakes the root and passes this child by.
    child.SetActive(false);
    child.AddComponent<Recorder>(_log, "child");
    EXPECT_TRUE(_log.empty()) << "objects outside a scene run no hooks";

    SceneObject& root = world().Add(std::move(prototype));
    EXPECT_THAT(_log, ElementsAre("root.Awake", "root.OnEnable"));
    _log.clear();

    // The inactive child never woke, so its destruction runs none of its hooks.
    Destroy(*root.Child(0));
    // The root hears of the lost child after LateUpdate, when the pending destruction is carried
    // out.
    Frame();
    EXPECT_THAT(_log, ElementsAre("root.Start", "root.FixedUpdate", "root.Update", "root.LateUpdate",
                                  "root.OnChildrenChanged"));
    EXPECT_EQ(root.ChildCount(), 0u);
}

TEST_F(Lifecycle, AnObjectMayDeactivateItselfInAwake) {
    auto prototype = std::make_unique<SceneObject>("Root");
    Recorder& first = prototype->AddComponent<Recorder>(_log, "first");
    // Switching the object off in the middle of waking must stop the walk: this component gets no
    // OnEnable, and neither its sibling component nor the child wakes.
    first.OnAwake = [](Recorder& self) { self.Owner().SetActive(false); };
    prototype->AddComponent<Recorder>(_log, "second");
    prototype->CreateChild("Child").AddComponent<Recorder>(_log, "child");

    SceneObject& root = world().Add(std::move(prototype));
    EXPECT_THAT(_log, ElementsAre("first.Awake"));
    EXPECT_FALSE(root.ActiveInHierarchy());
    Frame();
    EXPECT_THAT(_log, ElementsAre("first.Awake"));
    _log.clear();

    first.OnAwake = nullptr;
    // Waking goes on where it stopped. The first component has already had its Awake and gets only
    // OnEnable; the others get both.
    root.SetActive(true);
    EXPECT_THAT(_log,
                ElementsAre("first.OnEnable", "second.Awake", "second.OnEnable", "child.Awake", "child.OnEnable"));
}

TEST_F(Lifecycle, ComponentsComeAndGoAtRunTime) {
    SceneObject& object = world().ActiveScene().CreateObject("A");
    Recorder& first = object.AddComponent<Recorder>(_log, "first");
    Idle& idle = object.GetOrAddComponent<Idle>();
    EXPECT_EQ(&object.GetOrAddComponent<Idle>(), &idle);
    // From here on lookups skip it, although it stays in place until the frame ends. That is why
    // asking for every Component below gives two, the recorders.
    Destroy(idle);
    object.AddComponent<Recorder>(_log, "extra");
    EXPECT_EQ(object.GetComponents<Recorder>().size(), 2u);
    EXPECT_EQ(object.GetComponents<Component>().size(), 2u);

    // Being disabled first, it gets neither Start nor any update, and its end shows OnDestroy
    // without a second OnDisable.
    first.SetEnabled(false);
    EXPECT_FALSE(first.IsActiveAndEnabled());
    Destroy(first);
    EXPECT_EQ(object.GetComponent<Recorder>(), object.GetComponents<Recorder>().back()) << "skips one being destroyed";
    _log.clear();
    Frame();
    EXPECT_THAT(_log,
                ElementsAre("extra.Start", "extra.FixedUpdate", "extra.Update", "extra.LateUpdate", "first.OnDestroy"));
    // Both marked components are gone after the frame; "extra" remains.
    EXPECT_EQ(object.ComponentCount(), 1u);
}

struct Ticking : Component {
    int Frames = 0;

protected:
    void Update() override { ++Frames; }
};

TEST_F(Lifecycle, OnlyTickingComponentsAreWalkedAndASteadyFrameAllocatesNothing) {
    for (int i = 0; i < 50; ++i) {
        SceneObject& object = world().ActiveScene().CreateObject("Object");
        object.AddComponent<Idle>();
        // Ticking overrides Update alone, so 50 objects give 50 entries in that list and none in
        // the other two.
        object.AddComponent<Ticking>();
    }
    Frame(2);  // Starts run and the lists settle.
    EXPECT_EQ(TickLists::Current().Count(TickLists::List::Update), 50u);
    EXPECT_EQ(TickLists::Current().Count(TickLists::List::LateUpdate), 0u);
    EXPECT_EQ(TickLists::Current().Count(TickLists::List::FixedUpdate), 0u);

    // Created only after the two settling frames, so allocations made while the lists grow are not
    // counted.
    const AllocationCounter counter;
    Frame(10);
    EXPECT_EQ(counter.Count(), 0u);
    // Two settling frames plus ten measured ones.
    EXPECT_EQ(world().ActiveScene().Root(0).GetComponent<Ticking>()->Frames, 12);
}

TEST_F(Lifecycle, TreeNavigationAndOrder) {
    SceneObject& root = world().ActiveScene().CreateObject("Root");
    root.AddComponent<Recorder>(_log, "root");
    SceneObject& a = root.CreateChild("A");
    SceneObject& b = root.CreateChild("B");
    SceneObject& leaf = b.CreateChild("Leaf");
    leaf.SetTag("Target");

    EXPECT_EQ(root.Find("B/Leaf"), &leaf);
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    EXPECT_EQ(leaf.Path(), "Root/B/Leaf");
    EXPECT_EQ(&leaf.Root(), &root);
    EXPECT_EQ(world().FindWithTag("Target"), &leaf);

    // The order was A, B and becomes B, A; moving A back to index 0 restores it.
    b.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &b);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0), &a);

    root.SetLocalPosition({10, 0, 0});
    // With true the world position is kept. The leaf stood at x = 10 through its root and still
    // does under A.
    leaf.SetParent(&a, true);
    EXPECT_EQ(leaf.Parent(), &a);
    EXPECT_FLOAT_EQ(leaf.WorldPosition().x, 10.0f);
    leaf.SetLocalPosition({1, 0, 0});
    // With false the local position is kept. The leaf had x = 10 + 1 in the world and, now without
    // a parent, stands at its local 1.
    leaf.SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(leaf.WorldPosition().x, 1.0f);
    EXPECT_EQ(world().ActiveScene().RootCount(), 2u);

    ExpectLog("cannot move under its own subtree");
    // A is a child of root, so this move would close a loop. It is refused with a logged error and
    // root keeps having no parent.
    root.SetParent(&a);
    EXPECT_EQ(root.Parent(), nullptr);
    // Matches creating A and B and the two changes of their order. The leaf was never a direct
    // child of root, so its moves do not count.
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "root.OnChildrenChanged"), 4);
}

TEST_F(Lifecycle, PersistentObjectsOutliveASceneChangeAndQuitReachesEveryone) {
    SceneObject& kept = world().ActiveScene().CreateObject("Kept");
    kept.AddComponent<Recorder>(_log, "kept");
    world().ActiveScene().CreateObject("Dropped").AddComponent<Recorder>(_log, "dropped");
    // Must come before LoadScene, which ends the objects left in the old scene.
    world().MakePersistent(kept);
    EXPECT_TRUE(kept.IsPersistent());

    world().LoadScene("Next");
    Frame();
    const Handle<SceneObject> keptHandle(kept);
    EXPECT_TRUE(keptHandle);
    EXPECT_EQ(std::count(_log.begin(), _log.end(), "dropped.OnDestroy"), 1);
    _log.clear();

    Application::Current().Quit();
    EXPECT_TRUE(Application::Current().IsQuitting());
    // Quit calls the hook directly, with no frame in between, and the dropped object no longer
    // hears it.
    EXPECT_THAT(_log, ElementsAre("kept.OnApplicationQuit"));
}

}  // namespace
}  // namespace Mitosa::Testing
