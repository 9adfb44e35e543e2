/*
 * Steps overlapping and passing colliders through the physics world and compares the text that
 * listening objects write about their contacts. A test places objects, advances by fixed steps of
 * 0.02 s, then takes the log, which also empties it, so that an expectation covers just what
 * happened since the last one. Changes are made between steps or from inside a handler, and the
 * tests pin down when the news of them arrives: at the next step, at the end of the frame, or at
 * once. Loops that reuse one world clear their objects away before the next round.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "engine/scene/settings_assets.h"
#include "physics_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

using Contacts = PhysicsTest;

/// Writes "tick" at every fixed step, which comes before the physics step.
struct Ticker : Component {
    // Set after AddComponent returns, and has to point at the log before the first step, since
    // FixedUpdate writes through it.
    std::vector<std::string>* Log = nullptr;

protected:
    void FixedUpdate() override { Log->push_back("tick"); }
};

// At 100 units a second and 0.02 s a step, the mover goes from -5 to -3, -1, 1 and 3. The circles
// touch while their centres are less than 2 apart, so the four steps give nothing, enter, stay and
// exit.
TEST_F(Contacts, TriggersEnterStayAndExitAfterTheStepLowerIdFirst) {
    SceneObject& still = Object("Still", Vector2(0.0f));
    Circle(still, 1);
    Listen(still);
    SceneObject& mover = Cell("Mover", Vector2(-5, 0), 1, Vector2(100, 0));
    // Records the position the handler sees: -1 is where the second step ends, which shows that
    // the body has already moved when contacts are told.
    mover.GetComponent<ContactLog>()->OnEnter = [&](Collider&) {
        _log.push_back("at " + std::to_string(static_cast<int>(mover.GetComponent<RigidBody>()->Position().x)));
    };
    world().ActiveScene().CreateObject("Ticker").AddComponent<Ticker>().Log = &_log;

    Steps(4);
    EXPECT_THAT(TakeLog(), ElementsAre("tick", "tick", "Still.TriggerEnter(Mover)", "Mover.TriggerEnter(Still)",
                                       "at -1", "tick", "Still.TriggerStay(Mover)", "Mover.TriggerStay(Still)", "tick",
                                       "Still.TriggerExit(Mover)", "Mover.TriggerExit(Still)"));
    EXPECT_EQ(physics().ContactCount(), 0u);
}

/// A contact log that only follows enters and exits.
struct EdgeLog : ContactLog {
    using ContactLog::ContactLog;
    // The inherited OnTriggerStay still writes, so a stay that is delivered for the other side's
    // sake shows in the log.
    bool HearsStays() const override { return false; }
};

TEST_F(Contacts, StaysGoOnlyToPairsThatOneSideWantsThemOf) {
    // Two pairs side by side: both sides of the first follow only the edges; one side of the second wants stays.
    SceneObject* edgeB = nullptr;
    for (const auto& [left, right, wantsStays] :
         {std::tuple{"EdgeA", "EdgeB", false}, std::tuple{"EdgeC", "Stays", true}}) {
        // Ten units keep the two pairs apart; within a pair, circles of radius 1 overlap at a
        // distance of 1.
        const float x = wantsStays ? 10.0f : 0.0f;
        SceneObject& first = Object(left, Vector2(x, 0));
        Circle(first, 1);
        first.AddComponent<EdgeLog>(_log);
        SceneObject& second = Object(right, Vector2(x + 1, 0));
        Body(second);
        Circle(second, 1);
        if (wantsStays) {
            Listen(second);
        } else {
            second.AddComponent<EdgeLog>(_log);
            edgeB = &second;
        }
    }
    Steps(2);
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("EdgeA.TriggerEnter(EdgeB)", "EdgeB.TriggerEnter(EdgeA)",
                                                "EdgeC.TriggerEnter(Stays)", "Stays.TriggerEnter(EdgeC)",
                                                "EdgeC.TriggerStay(Stays)", "Stays.TriggerStay(EdgeC)"));
    // The destroyed side hears nothing more, while its partner is still owed the exit, although it
    // follows no stays.
    world().Destroy(*edgeB);
    Steps();
    EXPECT_THAT(TakeLog(), UnorderedElementsAre("EdgeA.TriggerExit(EdgeB)", "EdgeC.TriggerStay(Stays)",
                                                "Stays.TriggerStay(EdgeC)"));
}

TEST_F(Contacts, AContactThatBeginsAndEndsWithinOneStepIsReportedAsBoth) {
    SceneObject& still = Object("Still", Vector2(0.0f));
    Circle(still, 1);
    SceneObject& mover = Cell("Mover", Vector2(-50, 0), 0.5f, Vector2(500, 0));
    Steps();
    // The mover covers 10 units a step. Placed by hand on the still circle, it starts this step in
    // contact and ends it at 10, far past the reach of 1.5. Still has no listener, so just one
    // side is logged.
    mover.SetLocalPosition(Vector3(0.0f));
    Steps();
    EXPECT_THAT(TakeLog(), ElementsAre("Mover.TriggerEnter(Still)", "Mover.TriggerExit(Still)"));
    Steps();
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Contacts, AHandlerThatDestroysTheOtherSideDropsItsPendingNewsAndHearsTheExitWhenItGoes) {
    SceneObject& mouth = Object("Mouth", Vector2(0.0f));
    Circle(mouth, 3);
    Listen(mouth).OnEnter = [this](Collider& other) { world().Destroy(other.Owner()); };
    Cell("Food1", Vector2(1, 0), 0.5f);
    Cell("Food2", Vector2(-1, 0), 0.5f);
    Steps();
    const std::vector<std::string> log = TakeLog();
    // The food hears nothing of the contact that destroys it; the mouth learns at the end of the frame that the
    // contact is over.
    EXPECT_THAT(log, testing::UnorderedElementsAre("Mouth.TriggerEnter(Food1)", "Mouth.TriggerEnter(Food2)",
                                                   "Mouth.TriggerExit(Food1)", "Mouth.TriggerExit(Food2)"));
    // The order of the two foods is left open, so just the start of an entry is compared: an enter
    // comes first and an exit third.
    EXPECT_EQ(log[0].substr(0, 17), "Mouth.TriggerEnte");
    EXPECT_EQ(log[2].substr(0, 16), "Mouth.TriggerExi");
    Steps(2);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(physics().ContactCount(), 0u);
}

TEST_F(Contacts, AHandlerThatDestroysItsOwnObjectEndsEverythingItWasToHear) {
    SceneObject& bomb = Object("Bomb", Vector2(0.0f));
    Circle(bomb, 3);
    // ContactLog writes before it calls OnEnter, so the first enter is on record even though its
    // handler destroys the listener.
    Listen(bomb).OnEnter = [this, &bomb](Collider&) { world().Destroy(bomb); };
    Cell("Near", Vector2(1, 0), 0.5f);
    Cell("Far", Vector2(-1, 0), 0.5f);
    Steps(3);
    // Only the first enter is told, and only to the bomb, which told no one else: no exits are owed.
    EXPECT_EQ(TakeLog().size(), 1u);
    EXPECT_EQ(physics().ContactCount(), 0u);
}

TEST_F(Contacts, TakingAColliderOutOfTheWorldEndsItsContactsAtOnce) {
    enum class Way { DisableCollider, DeactivateObject, DisableBody };
    struct Case {
        Way How;
        /// What the next step brings once the way is taken.
        std::vector<std::string> After;
    };
    const Case cases[] = {
        {Way::DisableCollider, {}},
        {Way::DeactivateObject, {}},
        // Without its body the collider is static, and meets the other cell again.
        {Way::DisableBody, {"A.TriggerEnter(B)", "B.TriggerEnter(A)"}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(static_cast<int>(entry.How));
        SceneObject& a = Cell("A", Vector2(0.0f), 1);
        SceneObject& b = Cell("B", Vector2(1, 0), 1);
        Steps();
        EXPECT_THAT(TakeLog(), ElementsAre("A.TriggerEnter(B)", "B.TriggerEnter(A)"));
        switch (entry.How) {
            case Way::DisableCollider:
                a.GetComponent<CircleCollider>()->SetEnabled(false);
                break;
            case Way::DeactivateObject:
                a.SetActive(false);
                break;
            case Way::DisableBody:
                a.GetComponent<RigidBody>()->SetEnabled(false);
                break;
        }
        // No step is run in between: the exits are told during the call that disables or
        // deactivates.
        EXPECT_THAT(TakeLog(), ElementsAre("A.TriggerExit(B)", "B.TriggerExit(A)"));
        Steps();
        EXPECT_EQ(TakeLog(), entry.After);
        world().Destroy(a);
        world().Destroy(b);
        Steps();
        // Drops whatever the clean-up wrote, so that the next case starts with an empty log.
        TakeLog();
    }
}

TEST_F(Contacts, ARadiusChangeIsSeenBeforeTheNextStepWhetherTheBodyMovesOrNot) {
    for (const BodyKind kind : {BodyKind::Dynamic, BodyKind::Static}) {
        SCOPED_TRACE(static_cast<int>(kind));
        SceneObject& grower = Object("Grower", Vector2(0.0f));
        Body(grower, kind);
        CircleCollider& circle = Circle(grower, 1);
        Listen(grower);
        SceneObject& probe = Cell("Probe", Vector2(6, 0), 0.5f);
        Steps();
        EXPECT_THAT(TakeLog(), IsEmpty());
        circle.Radius = 6;
        // The query reaches from 5.7 to 5.9 and touches the probe too, which begins at 5.5. The
        // grown circle is expected, being the one created first, and it has to be found before any
        // step has run with the new radius.
        EXPECT_EQ(physics().OverlapCircle(Vector2(5.8f, 0), 0.1f), &circle);
        Steps();
        EXPECT_THAT(TakeLog(), ElementsAre("Grower.TriggerEnter(Probe)", "Probe.TriggerEnter(Grower)"));
        circle.Radius = 1;
        Steps();
        EXPECT_THAT(TakeLog(), ElementsAre("Grower.TriggerExit(Probe)", "Probe.TriggerExit(Grower)"));
        world().Destroy(grower);
        world().Destroy(probe);
        Steps();
    }
}

TEST_F(Contacts, TheLayerMatrixDecidesWhichPairsMeet) {
    constexpr int kCells = 8;
    constexpr int kBorders = 9;
    // The matrix is symmetric: a pair set as 8 and 9 reads the same as 9 and 8.
    physics().SetLayerCollision(kCells, kBorders, false);
    EXPECT_FALSE(physics().LayersCollide(kBorders, kCells));
    SceneObject& a = Cell("A", Vector2(0.0f), 1);
    SceneObject& b = Cell("B", Vector2(1, 0), 1);
    a.SetLayer(kCells);
    b.SetLayer(kBorders);
    Steps();
    EXPECT_THAT(TakeLog(), IsEmpty());

    // A changed matrix also takes effect on colliders that already overlap, without either of them
    // being moved.
    physics().SetLayerCollision(kBorders, kCells, true);
    Steps();
    EXPECT_THAT(TakeLog(), ElementsAre("A.TriggerEnter(B)", "B.TriggerEnter(A)"));

    physics().SetLayerCollision(kCells, kCells + 2, false);
    b.SetLayer(kCells + 2);
    Steps();
    EXPECT_THAT(TakeLog(), ElementsAre("A.TriggerExit(B)", "B.TriggerExit(A)"));
}

TEST_F(Contacts, APairMeetsOnlyWhenOneOfItsBodiesIsDynamicAndRestingBodiesNeverSleep) {
    struct Case {
        BodyKind First;
        BodyKind Second;
        bool Meet;
    };
    const Case cases[] = {
        {BodyKind::Dynamic, BodyKind::Static, true},       {BodyKind::Dynamic, BodyKind::Kinematic, true},
        {BodyKind::Dynamic, BodyKind::Dynamic, true},      {BodyKind::Kinematic, BodyKind::Static, false},
        {BodyKind::Kinematic, BodyKind::Kinematic, false},
    };
    for (const Case& entry : cases) {
        SceneObject& first = Object("First", Vector2(0.0f));
        Body(first, entry.First);
        Circle(first, 1);
        // Only the first object listens, so a meeting pair leaves one entry instead of two.
        Listen(first);
        Steps(150);  // Long enough for a resting body to fall asleep, if it could.
        SceneObject& second = Object("Second", Vector2(1, 0));
        Body(second, entry.Second);
        Circle(second, 1);
        Steps();
        EXPECT_EQ(TakeLog().size(), entry.Meet ? 1u : 0u)
            << static_cast<int>(entry.First) << " with " << static_cast<int>(entry.Second);
        world().Destroy(first);
        world().Destroy(second);
        Steps();
        TakeLog();
    }
}

TEST_F(Contacts, SolidShapesCollideAndBounceByTheirMaterials) {
    for (const float bounciness : {0.0f, 1.0f}) {
        SCOPED_TRACE(bounciness);
        PhysicsMaterial& material = SettingsAssets::Current().Create<PhysicsMaterial>();
        material.Friction = 0;
        material.Bounciness = bounciness;
        // A border as the field makes it: its object is the inner face, its box lies beyond.
        SceneObject& border = Object("Border", Vector2(48, 0));
        BoxCollider& box = border.AddComponent<BoxCollider>();
        box.Size = Vector2(10, 1400);
        // Moves the centre of the box to x = 53, so that it spans 48 to 58 and its face stands at
        // the object's own position. A ball of radius 5 is thus stopped at 43.
        box.Offset = Vector2(5, 0);
        box.Material = &material;
        SceneObject& ball = Cell("Ball", Vector2(0.0f), 5, Vector2(200, 0));
        // Cell makes a trigger, which would pass through the border; a solid ball is needed here.
        ball.GetComponent<CircleCollider>()->IsTrigger = false;
        float farthest = 0;
        // Unhindered, 25 steps of 4 units would carry the ball to 100. The maximum is taken after
        // each step because a bouncing ball has left the border again by the end.
        for (int step = 0; step < 25; ++step) {
            Steps();
            farthest = std::max(farthest, ball.LocalPosition().x);
        }
        EXPECT_THAT(TakeLog(), testing::Contains("Ball.CollisionEnter(Border)"));
        EXPECT_NEAR(ball.GetComponent<ContactLog>()->LastNormal.x, 1.0f, 1e-3f);
        EXPECT_LE(farthest, 43.1f);
        const RigidBody& body = *ball.GetComponent<RigidBody>();
        EXPECT_NEAR(body.Velocity().x, -200.0f * bounciness, 2.0f);
        world().Destroy(border);
        world().Destroy(ball);
        Steps();
        TakeLog();
    }
}

TEST_F(Contacts, ATriggerCellSeesTheBorderBoxAndWhereItStands) {
    SceneObject& border = Object("Border", Vector2(0, 48));
    border.AddComponent<BoxCollider>().Size = Vector2(1400, 10);
    border.GetComponent<BoxCollider>()->Offset = Vector2(0, 5);
    SceneObject& cell = Cell("Cell", Vector2(0, 45), 4);
    Collider* seen = nullptr;
    cell.GetComponent<ContactLog>()->OnEnter = [&](Collider& other) { seen = &other; };
    Steps();
    // An enter that never came and a collider of another type both end up as null here.
    ASSERT_NE(dynamic_cast<BoxCollider*>(seen), nullptr);
    EXPECT_EQ(seen->Owner().WorldPosition().y, 48.0f);

    border.SetLocalPosition(Vector3(0, 60, 0));  // The board grew: the border moves away.
    Steps();
    EXPECT_THAT(TakeLog(), ElementsAre("Cell.TriggerEnter(Border)", "Cell.TriggerExit(Border)"));
}

TEST_F(Contacts, OverlapQueriesFindCollidersByLayerInOrderOfTheirIds) {
    SceneObject& first = Object("First", Vector2(0.0f));
    CircleCollider& a = Circle(first, 1);
    SceneObject& second = Object("Second", Vector2(2, 0));
    CircleCollider& b = Circle(second, 1, false);
    second.SetLayer(3);
    Object("Far", Vector2(50, 0)).AddComponent<BoxCollider>();
    // No step has run since the colliders were added. On the x axis the query spans 0.5 to 1.5,
    // while one circle ends at 1 and the other begins there, so both are hit.
    EXPECT_THAT(physics().OverlapCircleAll(Vector2(1, 0), 0.5f), ElementsAre(&a, &b));
    // The last argument is a mask of layers: bit 3 lets in just the second circle, which is on
    // layer 3.
    EXPECT_EQ(physics().OverlapCircle(Vector2(1, 0), 0.5f, 1u << 3), &b);
    EXPECT_EQ(physics().OverlapCircle(Vector2(1, 5), 0.5f), nullptr);
    EXPECT_THAT(physics().OverlapCircleAll(Vector2(1, 0), -1), IsEmpty());
}

}  // namespace
}  // namespace Mitosa::Testing
