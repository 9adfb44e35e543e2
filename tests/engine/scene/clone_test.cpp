/*
 * Builds small object trees, has World::Instantiate copy them, and checks where the handles in the
 * copy point. Link, Lamp and Switch carry the handles: a target inside the copied tree has to be
 * replaced by its copy, while one outside stays as it was. NotCopyable stands for a component the
 * copy has to drop. A test sets up its own original, either held outside a scene or created in the
 * active one, and then compares addresses in the copy.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

struct Link : Component {
    Handle<SceneObject> Object;
    Handle<Link> Peer;
    std::vector<Handle<Component>> Many;
    int Value = 0;
    /// Whether the peer was there when this woke up.
    bool PeerAtAwake = false;

protected:
    // Records whether the peer was already set, so a copy that woke objects one by one, before
    // redirecting handles, would leave this false.
    void Awake() override { PeerAtAwake = static_cast<bool>(Peer); }
};

class IGlow {
public:
    virtual ~IGlow() = default;
    virtual float Brightness() const = 0;
};

struct Lamp : Component, IGlow {
    float Level = 0.5f;
    float Brightness() const override { return Level; }
};

/// Copies its handle by assignment, as a hand-written copy constructor would.
struct Switch : Component {
    Handle<IGlow> Target;
    // Declaring the copy constructor below takes away the implicit default one, and
    // AddComponent<Switch>() without arguments needs it.
    Switch() = default;
    Switch(const Switch& other) : Component(other) { Target = other.Target; }
};

struct NotCopyable : Component {
    // A unique_ptr member deletes the implicit copy constructor, which makes the whole component
    // impossible to copy.
    std::unique_ptr<int> Owned;
};

using Clone = SceneTest;

TEST_F(Clone, HandlesInsideTheCopyPointAtTheCopiesAndHandlesOutsideKeepTheirTargets) {
    SceneObject& outside = world().ActiveScene().CreateObject("Outside");
    auto prototype = std::make_unique<SceneObject>("Root");
    SceneObject& child = prototype->CreateChild("Child");
    child.SetTag("Tagged");
    Link& rootLink = prototype->AddComponent<Link>();
    Link& childLink = child.AddComponent<Link>();
    rootLink.Object = &child;
    rootLink.Peer = &childLink;
    // The second entry refers to the component that holds the list, so the copy's own list must
    // lead back to the copy itself.
    rootLink.Many = {&childLink, &rootLink};
    rootLink.Value = 7;
    childLink.Peer = &rootLink;
    // This target is not under the prototype, so the copied child must still point at this very
    // object.
    childLink.Object = &outside;

    SceneObject& copy = world().Instantiate(*prototype);
    SceneObject& copiedChild = *copy.FindChild("Child");
    auto& copiedRoot = *copy.GetComponent<Link>();
    auto& copiedChildLink = *copiedChild.GetComponent<Link>();

    EXPECT_EQ(copiedRoot.Value, 7);
    EXPECT_EQ(copiedRoot.Object.Get(), &copiedChild);
    EXPECT_EQ(copiedRoot.Peer.Get(), &copiedChildLink);
    EXPECT_EQ(copiedRoot.Many[0].Get(), &copiedChildLink);
    EXPECT_EQ(copiedRoot.Many[1].Get(), &copiedRoot);
    EXPECT_EQ(copiedChildLink.Peer.Get(), &copiedRoot);
    EXPECT_EQ(copiedChildLink.Object.Get(), &outside);
    EXPECT_EQ(copiedChild.Tag(), "Tagged");
    // The whole copy existed before anything in it woke.
    EXPECT_TRUE(copiedRoot.PeerAtAwake);
    EXPECT_TRUE(copiedChildLink.PeerAtAwake);
    // The original is untouched.
    EXPECT_EQ(rootLink.Peer.Get(), &childLink);
    // The prototype was never placed in a scene, and copying it must not activate it.
    EXPECT_FALSE(rootLink.IsActiveAndEnabled());
}

TEST_F(Clone, HandlesToInterfacesAreRedirectedAndFoundByInterface) {
    auto prototype = std::make_unique<SceneObject>("Room");
    Lamp& lamp = prototype->CreateChild("Lamp").AddComponent<Lamp>();
    lamp.Level = 0.8f;
    // IGlow is a second base of Lamp, so its address differs from that of the Component part.
    // Redirecting the handle has to land on the IGlow part of the copied lamp.
    prototype->AddComponent<Switch>().Target = static_cast<IGlow*>(&lamp);

    SceneObject& copy = world().Instantiate(*prototype);
    IGlow* glow = copy.GetComponentInChildren<IGlow>();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow, copy.Find("Lamp")->GetComponent<IGlow>());
    EXPECT_EQ(copy.GetComponent<Switch>()->Target.Get(), glow);
    EXPECT_FLOAT_EQ(copy.GetComponent<Switch>()->Target->Brightness(), 0.8f);

    // The handle now follows the copied lamp: once that one is gone at the end of the frame it
    // turns empty, although the prototype's lamp still lives.
    Destroy(*copy.Find("Lamp"));
    Frame();
    EXPECT_FALSE(copy.GetComponent<Switch>()->Target);
}

TEST_F(Clone, AComponentThatCannotBeCopiedIsLeftOutWithAnError) {
    SceneObject& original = world().ActiveScene().CreateObject("Original");
    original.AddComponent<NotCopyable>();
    original.AddComponent<Link>();
    ExpectLog("NotCopyable cannot be copied");
    SceneObject& copy = world().Instantiate(original);
    // Only Link is left: one component that fails to copy does not stop the others.
    EXPECT_EQ(copy.ComponentCount(), 1u);
}

TEST_F(Clone, AHandleToADestroyedTargetStaysEmptyInTheCopy) {
    SceneObject& original = world().ActiveScene().CreateObject("Original");
    SceneObject& gone = world().ActiveScene().CreateObject("Gone");
    original.AddComponent<Link>().Object = &gone;
    Destroy(gone);
    Frame();
    SceneObject& copy = world().Instantiate(original);
    EXPECT_FALSE(copy.GetComponent<Link>()->Object);
}

}  // namespace
}  // namespace Mitosa::Testing
