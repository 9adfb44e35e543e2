// The server-driven views: steering toward the prediction, staying on the board, shrinking away and being reused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/cells/cell_fixture.h"
#include "core/app/pool.h"
#include "support/allocations.h"

namespace Mitosa::Battle::Testing {
namespace {

constexpr float kStep = 0.02f;

// False if any component is NaN or infinite.
bool IsFinite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

class CellViewsTest : public CellTest {};

TEST_F(CellViewsTest, TheCorrectionStrengthensWhileTheViewDriftsAndEasesOffOnceItIsBack) {
    PlayerController& view = Player({});
    // The drift is judged against the radius, so the test places the body in radii instead of
    // fixed units.
    const float radius = view.Radius();
    EXPECT_EQ(view.CorrectionLatency(), 3.0f);

    // Off by half its radius: the latency falls by 1.2 a second until it is 1.
    view.Body()->SetPosition({radius * 0.5f, 0.0f});
    view.FixedTick(kStep);
    EXPECT_NEAR(view.CorrectionLatency(), 3.0f - 1.2f * kStep, 1e-5f);
    // One step takes off 1.2 * 0.02 = 0.024, so going from 3 to 1 needs 84 steps. 200 steps run
    // well past that and show that the value stops at the limit exactly.
    for (int step = 0; step < 200; ++step) view.FixedTick(kStep);
    EXPECT_EQ(view.CorrectionLatency(), 1.0f);
    EXPECT_LT(view.Body()->Velocity().x, 0.0f) << "steered back toward the prediction";

    // On the prediction: it rises by 0.8 a second until it is 3.
    view.Body()->SetPosition({0.0f, 0.0f});
    view.FixedTick(kStep);
    EXPECT_NEAR(view.CorrectionLatency(), 1.0f + 0.8f * kStep, 1e-5f);
    // Rising is slower, 0.016 a step, so the way back from 1 to 3 takes 125 steps, again fewer
    // than the 200 run here.
    for (int step = 0; step < 200; ++step) view.FixedTick(kStep);
    EXPECT_EQ(view.CorrectionLatency(), 3.0f);
}

TEST_F(CellViewsTest, ACellWithoutMassNeverTurnsItsViewIntoNaN) {
    // Zero and negative mass both have to give radius 0, the value that would break any division
    // by the radius.
    for (const std::int16_t mass : {std::int16_t{0}, std::int16_t{-5}}) {
        PlayerController& view = Player({.Mass = mass, .Position = {3, 4}});
        EXPECT_EQ(view.Radius(), 0.0f);
        // Half a unit off the record's position, so that the correction has a drift to work on
        // while the radius is 0.
        view.Body()->SetPosition({3.5f, 4.0f});
        for (int step = 0; step < 10; ++step) {
            view.FixedTick(kStep);
            view.Tick(kStep);
        }
        EXPECT_TRUE(std::isfinite(view.CorrectionLatency())) << mass;
        EXPECT_TRUE(IsFinite(view.ViewPosition())) << mass;
        EXPECT_TRUE(std::isfinite(view.Body()->Velocity().x)) << mass;
        for (const auto& target : view.SortingOrderTargets())
            EXPECT_TRUE(IsFinite(target->Owner().LocalPosition())) << mass;
    }
    // Nor does a place or a push that is not a number.
    PlayerController& view = Player({.Position = {std::nanf(""), 4}, .Inertia = {INFINITY, 0}});
    // The first pair is the position, the second the push; each gets a NaN in a different axis, on
    // top of the bad values given at spawn.
    view.SetServerPosition({{std::nanf(""), 0}, {0, std::nanf("")}});
    for (int step = 0; step < 10; ++step) {
        view.FixedTick(kStep);
        view.Tick(kStep);
    }
    EXPECT_TRUE(IsFinite(view.ViewPosition()));
    EXPECT_TRUE(std::isfinite(view.Body()->Velocity().x));
}

TEST_F(CellViewsTest, AnEdgeStopsOnlyTheOutwardPartOfTheMotion) {
    // A board of side Room is centred on the origin, so the cell's centre may go from radius -
    // Room / 2 to Room / 2 - radius. ShownX is the limit on the side of the push.
    struct Case {
        float Room;
        float StartX;
        float VelocityX;
        float ShownX;
        bool AlongTheEdge;
    };
    const float radius = std::sqrt(CellRecord::RadiusSqrOf(100));
    // Against the left edge and pushed left; then boards narrower than the cell, where every way out is stopped.
    for (const Case& test :
         {Case{100, radius - 50 + 0.05f, -10, radius - 50, true}, Case{10, 0, -10, radius - 5, false},
          Case{10, 0, 10, 5 - radius, false}, Case{0, 0, 10, -radius, false}}) {
        // In the first case the cell starts 0.05 inside its limit, and 10 * 0.02 = 0.2 of motion
        // to the left would carry it past. On the narrow boards the two limits have crossed, and
        // the side being pushed toward decides: with Room 0 and a push right, 0 - radius.
        PlayerController& view = Player({.Position = {test.StartX, 0}}, {test.Room, false, false, false});
        view.SetServerPosition({{test.StartX, 0}, {test.VelocityX, 5}});
        view.FixedTick(kStep);
        EXPECT_EQ(view.Body()->Velocity().x, 0.0f) << test.Room << " " << test.VelocityX;
        // The upward 5 survives in the first case; on the narrow boards the vertical edges stop it
        // as well, so it is not checked there.
        if (test.AlongTheEdge) EXPECT_GT(view.Body()->Velocity().y, 0.0f) << "the motion along the edge goes on";
        EXPECT_TRUE(IsFinite(view.ViewPosition()));
        EXPECT_EQ(view.ViewPosition().x, test.ShownX) << test.Room << " " << test.VelocityX;
    }
}

TEST_F(CellViewsTest, ARemovedCellShrinksOnScreenAndEndsAtOnceOffScreen) {
    std::vector<std::int32_t> returned;
    // Plays the part of a pool: notes the id and switches the object off. The assertion inside
    // leaves this callback, not the whole test.
    const auto pool = [&returned](PlayerController& view) {
        ASSERT_NE(view.Record(), nullptr) << "the record is still attached while the callback runs";
        returned.push_back(view.ObjectId());
        view.Owner().SetActive(false);
    };
    PlayerController& far = Player({.Id = 1, .Position = {400, 400}});
    PlayerController& near = Player({.Id = 2, .Position = {0, 0}});
    far.OnDestroyed = pool;
    near.OnDestroyed = pool;
    // Visibility is read after a frame has run; the cell at (400, 400) is then out of the camera's
    // sight and the one at the origin is in it.
    Frame();
    ASSERT_FALSE(far.IsVisible());
    ASSERT_TRUE(near.IsVisible());

    far.DestroyAnimated();
    EXPECT_EQ(returned, (std::vector<std::int32_t>{1})) << "returned before the call ends";
    EXPECT_EQ(far.State(), CellStateEnum::Destroyed);
    // The record is let go after the callback, which still saw it, and before DestroyAnimated
    // returns.
    EXPECT_EQ(far.Record(), nullptr);

    near.DestroyAnimated();
    EXPECT_EQ(near.State(), CellStateEnum::Destroying);
    const float start = near.SortingOrderTargets().front()->Owner().LocalScale().x;
    near.Tick(0.2f);
    // Asking again in mid-shrink must neither restart the animation nor end it early.
    near.DestroyAnimated();
    EXPECT_EQ(near.State(), CellStateEnum::Destroying) << "a second request is ignored";
    EXPECT_LT(near.SortingOrderTargets().front()->Owner().LocalScale().x, start);
    // The view goes back to its pool inside its own tick, and the rest of that tick leaves it be.
    near.Tick(0.25f);
    // 0.2 s left the shrink running, while 0.2 + 0.25 = 0.45 s finishes it, so id 2 is added by
    // that last tick.
    EXPECT_EQ(returned, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(near.Record(), nullptr);
    // Ticks and an immediate destroy may still reach a view that has no record; they must do
    // nothing and must not call the callback again.
    near.Tick(0.1f);
    near.FixedTick(kStep);
    near.DestroyImmediate();
    EXPECT_EQ(returned.size(), 2u) << "a view is handed back once";
}

TEST_F(CellViewsTest, AReusedViewStartsFromRestWithTheNewRecord) {
    PlayerController& view = Player({.Id = 1});
    view.SetServerPosition({{0, 0}, {40, 0}});
    for (int step = 0; step < 10; ++step) view.FixedTick(kStep);
    // Makes sure there is motion to clear; without it the zero velocity checked after Init would
    // prove nothing.
    ASSERT_GT(view.ViewVelocity().x, 0.0f);
    view.DestroyImmediate();

    // The same view gets a second record. It must appear at the new position at once, without
    // gliding over from the old one, and take its body velocity from the new record's inertia.
    view.Init(Record({.Id = 2, .Position = {50, -20}, .Inertia = {3, 0}}), {kRoom, true, false, true});
    EXPECT_EQ(view.ViewVelocity(), Vector2(0, 0));
    EXPECT_EQ(view.CorrectionLatency(), 3.0f);
    EXPECT_EQ(view.ObjectId(), 2);
    EXPECT_EQ(view.ViewPosition(), Vector3(50, -20, 0));
    EXPECT_EQ(view.Body()->Velocity(), Vector2(3, 0)) << "the spawn push";
}

TEST_F(CellViewsTest, TheShownRadiusEasesTowardTheRecordAndSetsTheDrawDepth) {
    PlayerController& view = Player({.Mass = 100});
    auto record = view.Record();
    const float before = view.ViewRadius();
    record->SetMass({1, 400});
    view.Tick(0.1f);
    const float target = record->Radius().Value();
    EXPECT_NEAR(view.ViewRadius(), before + 0.5f * (target - before), 1e-4f) << "half the gap at 5 × 0.1";
    // Each tick halves what is left, so 100 of them shrink the gap by a factor of 2^100, far below
    // what a float can tell apart. Hence the exact comparison.
    for (int frame = 0; frame < 100; ++frame) view.Tick(0.1f);
    EXPECT_EQ(view.ViewRadius(), target);

    // Draw depth is written by this call, so the parts' z is read after it.
    view.UpdateSortingOrder();
    float bodyDepth = 0, nickDepth = 0;
    for (const auto& target : view.SortingOrderTargets()) {
        const float z = target->Owner().LocalPosition().z;
        if (target->Owner().Name() == "Body") bodyDepth = z;
        if (target->Owner().Name() == "Nick") nickDepth = z;
        // Every part is scaled to the diameter plus 3 percent: a shown radius of 10 gives 20.6.
        EXPECT_NEAR(target->Owner().LocalScale().x, 2 * view.ViewRadius() * 1.03f, 1e-4f);
    }
    // The body lies at minus its radius, less a small spread, so a larger cell is drawn nearer to
    // the eye than a smaller one.
    EXPECT_LT(bodyDepth, -view.ViewRadius() + 1e-6f);
    EXPECT_LT(nickDepth, bodyDepth) << "the name is nearer than its own body";
}

TEST_F(CellViewsTest, APartsDepthFollowsTheRadiusAndStaysFinite) {
    SortingOrderTarget body;
    SortingOrderTarget snapped;
    snapped.Snap = true;
    SortingOrderTarget pattern;
    pattern.DepthOffset = 0.001f;
    // The depth is the negated sum of radius, spread and the part's own offset: -(5.5 + 0.004)
    // here, and -(5.5 + 0.004 + 0.001) for the pattern.
    EXPECT_FLOAT_EQ(body.DepthFor(5.5f, 0.004f), -5.504f);
    // Snapping takes 5.5 to the whole step 6 and drops the spread. Plain rounding up would not do:
    // a radius of 6.0 would stay at -6, behind a body spread to -6.0099.
    EXPECT_FLOAT_EQ(snapped.DepthFor(5.5f, 0.004f), -6.0f);
    EXPECT_FLOAT_EQ(pattern.DepthFor(5.5f, 0.004f), -5.505f);
    // A whole radius: the name still clears the body's spread.
    EXPECT_LT(snapped.DepthFor(6.0f, 0.0f), body.DepthFor(6.0f, 0.0099f));
    // 3e38 is itself finite but close to the largest float, so doubling it would overflow, and it
    // is far outside the usual integer range.
    for (const float wild : {std::nanf(""), INFINITY, -INFINITY, 3e38f}) {
        EXPECT_TRUE(std::isfinite(body.DepthFor(wild, 0.001f)));
        EXPECT_TRUE(std::isfinite(snapped.DepthFor(wild, 0.001f)));
    }
}

TEST_F(CellViewsTest, PooledCopiesOfTheTemplateEachShowTheirOwnCell) {
    TemplateResult made = TemplateLoader::Current().Load("Templates/Battle/PlayerCell");
    ASSERT_TRUE(made.Root);
    auto settings = std::make_shared<Core::PoolSettings<PlayerController>>();
    // The settings point into the loaded tree, so that tree is declared before the pool and
    // outlives it.
    settings->Template = made.Root->GetComponent<PlayerController>();
    settings->InitialSize = 2;
    Core::Pool<PlayerController> pool(settings);

    PlayerController& first = *pool.Get(true);
    PlayerController& second = *pool.Get(true);
    first.Init(Record({.Id = 1}), {kRoom, true, false, true});
    // Centres 1.6 radii apart with equal radii overlap by 0.4 of a radius.
    second.Init(Record({.Id = 2, .Position = {first.Radius() * 1.6f, 0}}), {kRoom, true, false, true});
    for (PlayerController* view : {&first, &second}) {
        EXPECT_EQ(view->GetRenderer()->Owner().Parent(), &view->Owner()) << "the copy's parts are its own";
        EXPECT_EQ(view->GetNickText()->Owner().Parent()->Parent(), &view->Owner());
        EXPECT_EQ(&view->Body()->Owner(), &view->Owner());
        EXPECT_EQ(view->SortingOrderTargets().size(), 4u);
        EXPECT_EQ(view->Rim().size(), 40u);
    }
    // The contact is reported by hand, and to the first view alone. The second keeps its round
    // outline, so a mesh shared between the copies would show up as equal vertices.
    first.OnTriggerEnter(*second.GetCollider());
    first.Deform();
    const auto shape = [](const PlayerController& view) {
        return dynamic_cast<const MeshRenderer*>(view.GetRenderer())->Shape.Vertices();
    };
    EXPECT_NE(shape(first)[1], shape(second)[1]) << "each copy bends a mesh of its own";

    first.OnDestroyed = [&pool](PlayerController& view) { pool.Return(&view); };
    first.DestroyImmediate();
    PlayerController& again = *pool.Get(true);
    EXPECT_EQ(&again, &first) << "the returned view comes out again";
    again.Init(Record({.Id = 3, .Position = {-30, 0}}), {kRoom, true, false, true});
    EXPECT_EQ(again.ObjectId(), 3);
    // The contact from the earlier life must not carry over into the new one.
    EXPECT_EQ(again.NeighbourCount(), 0u);
}

TEST_F(CellViewsTest, ASteadyFrameOfTicksAllocatesNothing) {
    PlayerController& cell = Player({.Id = 1});
    PlayerController& neighbour = Player({.Id = 2, .Position = {cell.Radius() * 1.7f, 0}});
    VirusController& virus = Make<VirusController>("Templates/Battle/Virus");
    virus.Init(Record({.Id = 3, .Type = BattleObjectTypeEnum::Virus, .Position = {-12, 0}, .Owner = -1}),
               {kRoom, true, true, false});
    MassController& mass = Make<MassController>("Templates/Battle/Mass");
    mass.Init(Record({.Id = 4, .Type = BattleObjectTypeEnum::Mass, .Mass = 14, .Inertia = {5, 0}}),
              {kRoom, false, true, false});
    cell.SetServerPosition({{0, 0}, {3, 1}});
    // One frame of ticks without the engine's own step, so the count below covers the views alone.
    // Depths are renewed every 12th frame, ten times in 120.
    const auto frame = [&](int index) {
        for (PlayerController* view : {&cell, &neighbour}) {
            view->FixedTick(kStep);
            view->Tick(kStep);
            if (index % 12 == 0) view->UpdateSortingOrder();
        }
        virus.FixedTick(kStep);
        virus.Tick(kStep);
        mass.FixedTick(kStep);
        mass.Tick(kStep);
    };
    // The warm-up lets the engine report the contacts and gives buffers time to reach their
    // working size, so that first-time allocations fall outside the count.
    for (int index = 0; index < 120; ++index) {
        Frame();
        frame(index);
    }
    ASSERT_GT(cell.NeighbourCount(), 0u) << "the two touch, so their outlines are worked out";
    // Created after the warm-up and the assertion, so that neither adds to the count.
    Mitosa::Testing::AllocationCounter counter;
    for (int index = 0; index < 120; ++index) frame(index);
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace Mitosa::Battle::Testing
