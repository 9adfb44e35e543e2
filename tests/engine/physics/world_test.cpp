/*
 * Checks the physics world as a whole: how templates become simulated objects, whether a running
 * step allocates memory, and how an engine shuts down with contacts still open. Templates stay
 * outside the world until they are instantiated. The memory and shutdown tests first run some
 * steps, so that contacts are under way before the part they look at.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/physics_types.h"
#include "engine/scene/template_loader.h"
#include "physics_fixture.h"
#include "support/allocations.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;

using PhysicsWorldTest = PhysicsTest;

TEST_F(PhysicsWorldTest, TemplatesSetUpBodiesAndCollidersAndCopiesGetColliderIdsOfTheirOwn) {
    // Has to come before the build, so that the physics elements and their attributes in the
    // template are known to the loader.
    RegisterPhysicsTypes();
    TemplateResult built = TemplateLoader::Current().Build(R"(
        <Object name="Cell">
          <RigidBody Kind="Kinematic" Mass="3" Drag="0.5" Interpolation="Interpolate"/>
          <CircleCollider Radius="2" IsTrigger="true" Offset="1 0"/>
          <BoxCollider Size="4 6"/>
        </Object>)",
                                                           "Cell.xml");
    ASSERT_TRUE(built.Root) << built.Error->Message;
    // Refers into the build result, which therefore has to live for as long as copies are made
    // from it.
    const SceneObject& original = *built.Root;
    const RigidBody& body = *original.GetComponent<RigidBody>();
    EXPECT_EQ(body.Kind, BodyKind::Kinematic);
    EXPECT_EQ(body.Mass, 3.0f);
    EXPECT_EQ(body.Drag, 0.5f);
    EXPECT_EQ(body.Interpolation, InterpolationMode::Interpolate);
    const CircleCollider& circle = *original.GetComponent<CircleCollider>();
    EXPECT_EQ(circle.Radius, 2.0f);
    EXPECT_TRUE(circle.IsTrigger);
    EXPECT_EQ(circle.Offset, Vector2(1, 0));
    EXPECT_EQ(original.GetComponent<BoxCollider>()->Size, Vector2(4, 6));
    EXPECT_FALSE(circle.IsInWorld());

    SceneObject& first = world().Instantiate(original);
    SceneObject& second = world().Instantiate(original);
    Steps();
    const CircleCollider& a = *first.GetComponent<CircleCollider>();
    const CircleCollider& b = *second.GetComponent<CircleCollider>();
    EXPECT_TRUE(a.IsInWorld());
    EXPECT_EQ(a.AttachedBody(), first.GetComponent<RigidBody>());
    EXPECT_NE(a.Id(), b.Id());
    EXPECT_EQ(physics().BodyCount(), 2u);
    // Two copies with a circle and a box each make four; the template's own components are not
    // counted.
    EXPECT_EQ(physics().ColliderCount(), 4u);
}

// Counts in place, because growing a log of strings would itself allocate and spoil the
// measurement.
struct StayCounter : Component, IContactHandler {
    int Stays = 0;
    void OnTriggerStay(Collider&) override { ++Stays; }
};

TEST_F(PhysicsWorldTest, AStepWithContactsUnderWayAllocatesNothing) {
    std::vector<StayCounter*> counters;
    for (int i = 0; i < 20; ++i) {
        SceneObject& cell = Object("Cell", Vector2(static_cast<float>(i), 0.0f));
        Body(cell, BodyKind::Dynamic, Vector2(0, 1)).Interpolation = InterpolationMode::Interpolate;
        Circle(cell, 2);
        counters.push_back(&cell.AddComponent<StayCounter>());
    }
    SceneObject& border = Object("Border", Vector2(0, 10));
    border.AddComponent<BoxCollider>().Size = Vector2(100, 10);
    // Lets the contacts begin, and any buffers grow, before counting starts. Neighbours 1 apart
    // with radius 2 overlap, and the cells rise together, still far below the border, so no
    // contact begins or ends during the count.
    Steps(3);
    const AllocationCounter counter;
    _engine.Step(1.0 / 60.0, 3);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_GT(counters[10]->Stays, 0);
}

TEST_F(PhysicsWorldTest, AnEngineEndsWithBodiesAndContactsStillInItsWorld) {
    for (int run = 0; run < 2; ++run) {
        // Outlives the engine of this round, whose shutdown runs hooks that could still write to
        // it.
        std::vector<std::string> log;
        {
            Engine engine{EngineOptions{.VirtualClock = true}};
            for (const float x : {0.0f, 1.0f}) {
                SceneObject& object = World::Current().ActiveScene().CreateObject("Cell");
                object.SetLocalPosition(Vector3(x, 0, 0));
                object.AddComponent<RigidBody>();
                object.AddComponent<CircleCollider>().IsTrigger = true;
                object.AddComponent<ContactLog>(log);
            }
            engine.Step(0.02, 2);
            EXPECT_EQ(PhysicsWorld::Current().ContactCount(), 1u);
        }
        // The objects are destroyed with the engine: they owe each other nothing more.
        EXPECT_THAT(log, ElementsAre("Cell.TriggerEnter(Cell)", "Cell.TriggerEnter(Cell)", "Cell.TriggerStay(Cell)",
                                     "Cell.TriggerStay(Cell)"));
    }
    // The inner engines took the place of the fixture's engine as the current one, so it is put
    // back here.
    _engine.MakeCurrent();
}

}  // namespace
}  // namespace Mitosa::Testing
