/*
 * Drives a particle flow node through a small node tree and checks how coins travel from a source
 * to a target on screen. The fixture writes configuration files, starts the tree with one engine
 * step, registers a "Gold" kind and then plays bursts of it. Most tests advance the node by hand
 * with fixed frame times, so the particles keep the lifetimes a test gave them and the expected
 * positions can be worked out on paper. The engine runs on a virtual clock and is stepped where
 * the tree itself has to start, stop or catch up. Each test that starts a tree must have it
 * disposed before the engine goes, which the teardown does.
 */
#include "ui/particles/ui_particle_flow_node.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/app/pool_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/root_updater_node.h"
#include "engine/render/camera.h"
#include "engine/render/render_types.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "model/config/game_config.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa::Testing {
namespace {

using Model::ParticleEmitData;
using Model::SourceSpaceEnum;
using UI::UIParticleFlowNode;

// The smallest tree the flow node runs in: the camera model is offered to the children and a pool
// node stands beside the flow node. The cameras stay unset here, and only the test with a world
// source fills them in.
class FlowRoot final : public Core::RootUpdaterNode {
public:
    Model::CameraModel Cameras;
    UIParticleFlowNode* Flows = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&Cameras);
        auto pools = std::make_unique<Core::PoolNode>();
        // A clock frozen at zero, so time the pool measures through it does not depend on the
        // speed of the machine.
        pools->ElapsedMilliseconds = [] { return 0.0; };
        AddNode(std::move(pools));
        auto flows = std::make_unique<UIParticleFlowNode>();
        // The raw pointer is taken before the move, because the unique pointer is empty
        // afterwards. The tree owns the node, so Flows is valid only as long as this root lives.
        Flows = flows.get();
        AddNode(std::move(flows));
    }
    REFLECT_INJECTABLE(FlowRoot, (Core::RootUpdaterNode), (), (), ())
};

class UIParticleFlowNodeTest : public testing::Test {
protected:
    void SetUp() override {
        _assets.Write("GameConfigSingleton.xml", "<GameConfigSingleton/>");
        RegisterRenderTypes();
        Model::RegisterGameConfigTypes(SceneTypes::Current());
    }
    void TearDown() override {
        // The root is null when a test has disposed of it itself, as the looping tests do.
        if (_root) _root->Dispose();
    }

    void Start() {
        _root = Core::MakeNode<FlowRoot>();
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        // Initialisation is a task, and one step must be enough to finish it. Asking for the
        // result afterwards brings out an exception that the task ended with.
        _engine.Step(0.02);
        ASSERT_TRUE(start.IsCompleted());
        start.Result();
    }

    UIParticleFlowNode& Flows() { return *_root->Flows; }

    /// Coins that stand still for `lifetime` seconds, so that only the flow moves them.
    ParticleSystem& MakeTemplate(float lifetime, int maxParticles = 1000) {
        SceneObject& object = World::Current().Add(std::make_unique<SceneObject>("CoinTemplate"));
        object.SetActive(false);
        auto& system = object.AddComponent<ParticleSystem>();
        system.PlayOnAwake = false;
        system.Looping = false;
        system.EmissionRate = 0;
        system.StartSpeedMin = system.StartSpeedMax = 0;
        // Equal bounds make the lifetime exact, so that a test can compare a flow's remaining time
        // with the number it passed in.
        system.StartLifetimeMin = system.StartLifetimeMax = lifetime;
        system.SimulationSpace = ParticleSpace::World;
        system.MaxParticles = maxParticles;
        return system;
    }

    /// Registers "Gold" with a constant pull of 1 and a target at `at`.
    SceneObject& RegisterGold(float lifetime, Vector3 at = {4, 2, 0}, int maxParticles = 1000) {
        Model::ParticleSystemData data;
        data.Key = "Gold";
        data.Template = &MakeTemplate(lifetime, maxParticles);
        data.ManualMovementCurve.AddKey({0, {1}});
        // Fewer than some tests need: up to three flows are in the air at once, so playing must
        // still work when the first two systems are taken.
        data.PoolSize = 2;
        Flows().RegisterSystem(std::move(data));
        SceneObject& target = MakeTarget(at);
        Flows().RegisterTarget("Gold", &target);
        return target;
    }

    SceneObject& MakeTarget(Vector3 at) {
        SceneObject& target = World::Current().Add(std::make_unique<SceneObject>("Counter"));
        target.SetLocalPosition(at);
        return target;
    }

    ParticleEmitData Gold(int count, std::function<void()> onComplete = {}) {
        ParticleEmitData data;
        data.Key = "Gold";
        // Source is left at its default, so a burst starts at the UI origin unless the test sets
        // another place.
        data.Space = SourceSpaceEnum::UI;
        data.ParticleCount = count;
        data.OnComplete = std::move(onComplete);
        return data;
    }

    /// A frame of the node alone: the particle systems do not age meanwhile.
    void Pass(float frameTime) { Flows().Tick(frameTime, frameTime); }

    // The order of these members matters. The engine takes the folder's path when it is built, and
    // since members are destroyed in reverse, the root goes first, then the engine, then the
    // folder.
    TempFolder _assets;
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
    Core::NodeOwner<FlowRoot> _root;
};

TEST_F(UIParticleFlowNodeTest, EmitsAtLeastOneAndAtMostFiftyOrTheSystemsMaximum) {
    struct Case {
        int Asked;
        int MaxParticles;
        int Emitted;
    };
    for (const Case& c :
         {Case{0, 1000, 1}, Case{-4, 1000, 1}, Case{7, 1000, 7}, Case{200, 1000, 50}, Case{200, 20, 20}}) {
        Start();
        RegisterGold(1.0f, {4, 2, 0}, c.MaxParticles);
        Flows().Play(Gold(c.Asked));
        ASSERT_EQ(Flows().Flows().size(), 1u);
        const UI::ParticleFlowComponent& flow = Flows().Flows()[0];
        EXPECT_EQ(flow.Particles.size(), std::size_t(c.Emitted)) << c.Asked << " of " << c.MaxParticles;
        EXPECT_EQ(flow.ParticleSystem->ParticleCount(), c.Emitted);
        _root->Dispose();
        // Each case registers "Gold" in a fresh tree with its own maximum. Clearing the owner
        // keeps the teardown from disposing of the same root twice.
        _root = nullptr;
    }
}

TEST_F(UIParticleFlowNodeTest, AFlowLastsItsLongestLifetimeAtLeastATenthOfASecondOnAClampedStep) {
    struct Case {
        float Lifetime;
        float FrameTime;
        int StillFlyingAfter;
        int GoneAfter;
    };
    // 0.1 s in steps of 0.05 (from 0.2), 0.01 (from 0.001) and 0.03; the pass after the time runs out ends it.
    for (const Case& c :
         {Case{0.05f, 0.2f, 2, 4}, Case{0.05f, 0.001f, 9, 12}, Case{0.05f, 0.03f, 3, 5}, Case{0.3f, 0.05f, 5, 8}}) {
        Start();
        RegisterGold(c.Lifetime);
        Flows().Play(Gold(3));
        ASSERT_EQ(Flows().Flows().size(), 1u);
        EXPECT_FLOAT_EQ(Flows().Flows()[0].RemainingTime, std::max(c.Lifetime, 0.1f));
        for (int i = 0; i < c.StillFlyingAfter; ++i) Pass(c.FrameTime);
        EXPECT_EQ(Flows().Flows().size(), 1u) << c.Lifetime << " s at " << c.FrameTime;
        // Fetched while the flow still exists, because its entry leaves the list when it ends. The
        // system itself stays alive in the pool and can be asked afterwards.
        ParticleSystem* system = Flows().Flows()[0].ParticleSystem.Get();
        for (int i = c.StillFlyingAfter; i < c.GoneAfter; ++i) Pass(c.FrameTime);
        EXPECT_TRUE(Flows().Flows().empty()) << c.Lifetime << " s at " << c.FrameTime;
        EXPECT_FALSE(system->Owner().ActiveSelf()) << "back in its pool";
        _root->Dispose();
        _root = nullptr;
    }
}

TEST_F(UIParticleFlowNodeTest, PullsEachParticleTowardTheTargetAndLandsItInItsLastStep) {
    Start();
    RegisterGold(1.0f, {4, 2, 6});
    Flows().Play(Gold(2));
    ParticleSystem& system = *Flows().Flows()[0].ParticleSystem;
    EXPECT_EQ(system.Owner().WorldPosition(), Vector3(0, 0, 1)) << "a UI source is taken as it is, in front";
    std::array<Particle, 2> particles{};
    // The particles are copied out, so changes to the array reach the system only through
    // SetParticles.
    ASSERT_EQ(system.GetParticles(particles), 2);
    particles[0].RemainingLifetime = 0.01f;  // its last step
    particles[1].RemainingLifetime = 0.04f;  // two steps of 0.02 left: half way
    system.SetParticles(particles);

    Pass(0.02f);
    ASSERT_EQ(system.GetParticles(particles), 2);
    EXPECT_NEAR(glm::distance(particles[0].Position, Vector3(4, 2, 6)), 0.0f, 1e-5f);
    // With a pull of 1 a particle covers the share of the way that the frame takes from its
    // remaining life: 0.02 / 0.04 is one half, and half way from (0, 0, 1) to (4, 2, 6) is (2, 1,
    // 3.5). For the other particle 0.02 / 0.01 would overshoot, so the share stops at the whole
    // way.
    EXPECT_NEAR(glm::distance(particles[1].Position, Vector3(2, 1, 3.5f)), 0.0f, 1e-5f);
}

TEST_F(UIParticleFlowNodeTest, AWorldSourceIsSeenThroughTheBattleCameraAndPlacedInTheUI) {
    Screen::Current().Report({1280, 720}, 1.0f);
    SceneObject& battleEye = World::Current().Add(std::make_unique<SceneObject>("Battle"));
    battleEye.SetLocalPosition({100, 0, -10});
    battleEye.AddComponent<Camera>().OrthographicSize = 10;
    SceneObject& uiEye = World::Current().Add(std::make_unique<SceneObject>("UI"));
    uiEye.SetLocalPosition({0, 0, -10});
    uiEye.AddComponent<Camera>().OrthographicSize = 5;
    Start();
    _root->Cameras.BattleCamera = &battleEye;
    _root->Cameras.UICamera = &uiEye;
    RegisterGold(1.0f);

    ParticleEmitData data = Gold(1);
    data.Space = SourceSpaceEnum::World;
    // The source lies (10, -5) from the battle camera. The UI camera shows half the height, 5
    // against 10, on the same screen, so the same spot on it is (5, -2.5) from the UI camera,
    // which stands at x and y zero. The depth is not carried over: z is 1, as for a UI source.
    data.Source = {110, -5, 0};
    Flows().Play(std::move(data));
    const Vector3 placed = Flows().Flows()[0].ParticleSystem->Owner().WorldPosition();
    EXPECT_NEAR(placed.x, 5.0f, 1e-4f);
    EXPECT_NEAR(placed.y, -2.5f, 1e-4f);
    EXPECT_EQ(placed.z, 1.0f);
}

TEST_F(UIParticleFlowNodeTest, FliesToTheTargetRegisteredLastWhileItIsThere) {
    Start();
    SceneObject& header = RegisterGold(1.0f);
    SceneObject& shop = MakeTarget({-3, 0, 0});
    Flows().RegisterTarget("Gold", &shop);
    // If registering again moved a target to the end, the next flow would go to the header and not
    // to the shop.
    Flows().RegisterTarget("Gold", &header);  // known already: stays first

    Flows().Play(Gold(1));
    EXPECT_EQ(Flows().Flows().back().Target.Get(), &shop);
    Flows().UnregisterTarget("Gold", &shop);
    Flows().Play(Gold(1));
    EXPECT_EQ(Flows().Flows().back().Target.Get(), &header);
    EXPECT_EQ(Flows().Flows().front().Target.Get(), &shop) << "a flow keeps the target it started with";

    SceneObject& popup = MakeTarget({0, 3, 0});
    Flows().RegisterTarget("Gold", &popup);
    World::Current().Destroy(popup);
    _engine.Step(0.02);
    Flows().Play(Gold(1));
    EXPECT_EQ(Flows().Flows().back().Target.Get(), &header) << "a target that is gone counts as absent";

    Flows().UnregisterTarget("Gold", &header);
    // Nothing was registered under this key, and removing a target from it must do no harm.
    Flows().UnregisterTarget("Silver", &header);
    ExpectLog("No Target for Gold");
    int completed = 0;
    Flows().Play(Gold(1, [&] { ++completed; }));
    EXPECT_EQ(completed, 1) << "with no target the coins are counted at once";
    // Three of the four plays made a flow. Their one second of life outlasts the single engine
    // step above, so none has ended yet.
    EXPECT_EQ(Flows().Flows().size(), 3u);
}

TEST_F(UIParticleFlowNodeTest, AKeyWithoutASystemLogsAndCompletesAtOnce) {
    Start();
    SceneObject& counter = MakeTarget({1, 1, 0});
    Flows().RegisterTarget("Silver", &counter);
    ExpectLog("No ParticleSystem for Silver");
    int completed = 0;
    ParticleEmitData data = Gold(5, [&] { ++completed; });
    data.Key = "Silver";
    Flows().Play(std::move(data));
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Flows().Flows().empty());
    // A null target counts as none. "Gold" has no system in this test either, so the expected
    // message also shows that the target is looked up before the system.
    Flows().RegisterTarget("Gold", nullptr);
    Flows().Play(Gold(5));  // no target and no callback
    ExpectLog("No Target for Gold");
}

TEST_F(UIParticleFlowNodeTest, CompletesOnceWhenYoungOrElseWhenItEnds) {
    Start();
    RegisterGold(0.2f);
    int early = 0;
    int late = 0;
    Flows().Play(Gold(3, [&] { ++early; }));
    Flows().Play(Gold(3, [&] { ++late; }));
    EXPECT_EQ(early + late, 0) << "never from Play itself";
    // The second flow's coins are past a tenth of their lives before its first frame.
    ParticleSystem& old = *Flows().Flows()[1].ParticleSystem;
    std::array<Particle, 3> particles{};
    ASSERT_EQ(old.GetParticles(particles), 3);
    // A quarter of the 0.2 s is gone, more than the tenth within which a flow completes early, so
    // this one has to wait for its end.
    for (Particle& particle : particles) particle.RemainingLifetime = 0.15f;
    old.SetParticles(particles);

    Pass(0.02f);
    EXPECT_EQ(early, 1) << "in the first frame after the burst";
    EXPECT_EQ(late, 0);
    // Thirteen passes of 0.02 make 0.26 s, enough to outlast the 0.2 s flow and the pass that
    // removes it. The early callback must not run again at that point.
    for (int i = 0; i < 12; ++i) Pass(0.02f);
    EXPECT_TRUE(Flows().Flows().empty());
    EXPECT_EQ(early, 1);
    EXPECT_EQ(late, 1) << "when it ended by time";
}

TEST_F(UIParticleFlowNodeTest, ACallbackMayThrowOrPlayAgain) {
    Start();
    RegisterGold(0.2f);
    int replayed = 0;
    ExpectLog("balance");
    Flows().Play(Gold(2, [] { throw std::runtime_error("balance"); }));
    // The callback adds to the list of flows while the node is going through it, so the node must
    // not hold references or iterators into that list across a callback.
    Flows().Play(Gold(2, [&] { Flows().Play(Gold(40, [&] { ++replayed; })); }));
    Pass(0.02f);
    ASSERT_EQ(Flows().Flows().size(), 3u) << "the thrower did not stop the other";
    EXPECT_EQ(replayed, 0) << "a flow played from a callback starts in the next frame";
    Pass(0.02f);
    EXPECT_EQ(replayed, 1);
    // The replayed flow began during the first pass, and with these it has had thirteen passes of
    // its own, past its 0.2 s.
    for (int i = 0; i < 12; ++i) Pass(0.02f);
    EXPECT_TRUE(Flows().Flows().empty());
}

TEST_F(UIParticleFlowNodeTest, ReadsItsKindsFromTheConfigurationAndReleasesThemAtShutdown) {
    // The files must exist before Start, since the kinds are read while the tree initialises.
    // Template and curve are given by name and found in Coins.xml and Pull.xml.
    _assets.Write("Config/Particles/Gold.xml",
                  R"(<ParticleEntry Key="Gold" Template="Coins" ManualMovementCurve="Pull" PoolSize="15"/>)");
    _assets.Write("Config/Particles/Gems.xml",
                  R"(<ParticleEntry Key="Gems" Template="Coins" ManualMovementCurve="Missing" PoolSize="4"/>)");
    _assets.Write("Coins.xml", R"(<Object name="Coins">
  <ParticleSystem PlayOnAwake="false" EmissionRate="0" MaxParticles="12" SimulationSpace="World"/></Object>)");
    _assets.Write("Pull.xml", R"(<MovementCurveAsset Curve="0 0; 1 1"/>)");
    ExpectLog("Particles Gems: no movement curve Missing");
    Start();
    SceneObject& counter = MakeTarget({2, 2, 0});
    Flows().RegisterTarget("Gold", &counter);
    SceneObject* particles = Flows().Root();
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->Name(), "Particles");
    // Just Gold's fifteen: Gems, whose curve is missing, is logged and adds none of its four.
    EXPECT_EQ(particles->ChildCount(), 15u) << "the pool's first systems";

    Flows().Play(Gold(30));
    ASSERT_EQ(Flows().Flows().size(), 1u);
    EXPECT_EQ(Flows().Flows()[0].Particles.size(), 12u) << "the template's own maximum";

    // Switching the node off ends its flows and drops the root object with the pooled systems. The
    // change is a task, so a step is needed before its effect can be checked, and again after
    // switching on.
    Task<> off = Core::NodeTree::SetActiveAsync(_root->Flows, false);
    _engine.Step(0.02);
    EXPECT_TRUE(Flows().Flows().empty());
    EXPECT_EQ(Flows().Root(), nullptr);
    Task<> on = Core::NodeTree::SetActiveAsync(_root->Flows, true);
    _engine.Step(0.02);
    Flows().Play(Gold(3));
    EXPECT_EQ(Flows().Flows().size(), 1u) << "the kind and the target stayed registered";
}

}  // namespace
}  // namespace Mitosa::Testing
