// The food field under a small tree: a pool node, the models it reads, a stand-in connection, a camera and an
// atlas with the pellet pictures.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "battle/battle_types.h"
#include "battle/food/food_controller_node.h"
#include "battle/food/food_visibility.h"
#include "core/nodes/node_tree.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/render/render_fixture.h"
#include "engine/scene/scene_types.h"
#include "model/config/game_config.h"
#include "net/manager/network_manager_api.h"
#include "storage/one_record_storage.h"
#include "storage/settings_storage.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa::Battle {
namespace {

using SpawnData = Net::SpawnObjectsPacket::SpawnData;
using State = FoodScript::State;

/// Hands the test's packets to the hooks; sends nothing.
class HookOnlyNetwork final : public Net::INetworkManager {
public:
    void ServerConnect(const Net::ServerConfig& /*server*/) override {}
    bool SendPacket(const Net::INetOutPacket& /*packet*/) override { return false; }
    void ScheduleOnConnect(std::unique_ptr<Net::INetOutPacket> /*packet*/) override {}
    void SendScheduled() override {}
    // The handle removes only its own entry, found by id, so disposing one hook leaves the others
    // in place. It captures this object, so it has to be disposed while the network still exists.
    DisposableHandle AddPacketHook(Net::PacketHookHandler handler) override {
        const int id = ++_lastId;
        _hooks.emplace_back(id, std::move(handler));
        return MakeDisposable(
            [this, id] { std::erase_if(_hooks, [id](const auto& hook) { return hook.first == id; }); });
    }
    void Disconnect() override {}
    std::int64_t GetBytesReceived() const override { return 0; }
    const Net::ServerConfig& ConnectedServer() const override { return _server; }

    std::size_t HookCount() const { return _hooks.size(); }
    void Deliver(const Net::Packet& packet) {
        // Iterates over a copy, because a hook may add or dispose hooks while it handles the
        // packet, which would invalidate iterators into _hooks.
        const auto hooks = _hooks;
        for (const auto& [id, hook] : hooks) hook(packet);
    }

private:
    std::vector<std::pair<int, Net::PacketHookHandler>> _hooks;
    Net::ServerConfig _server;
    int _lastId = 0;
};

using SettingsOnly = Storage::Testing::SettingsOnlyStorage;

// Keeps references only, so the models and the storage must outlive the tree.
class FoodRoot final : public Core::Node {
public:
    FoodRoot(Model::RoomModel& room, Model::NetworkModel& network, SettingsOnly& storage)
        : _room(room), _network(network), _storage(storage) {}
    // Borrowed: the tree owns the node. Null until OnConstruct has run.
    FoodControllerNode* Food = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren(&_room);
        RegisterInChildren(&_network);
        // The explicit type files the storage under its interface. Without it the deduced key
        // would be the test's own storage class.
        RegisterInChildren<Storage::ILocalStorage>(&_storage);
        AddNode(std::make_unique<Core::PoolNode>());
        auto food = std::make_unique<FoodControllerNode>();
        // Taken before the move, which leaves the local pointer empty.
        Food = food.get();
        AddNode(std::move(food));
    }

private:
    Model::RoomModel& _room;
    Model::NetworkModel& _network;
    SettingsOnly& _storage;
    REFLECT_INJECTABLE(FoodRoot, (Core::Node), (), (), ())
};

/// Spawn data of one pellet.
SpawnData Pellet(std::int32_t id, Vector2 at) {
    SpawnData data;
    data.ObjectId = id;
    data.Type = Net::BattleObjectTypeEnum::Food;
    data.Mass = 1;
    data.Position = at;
    return data;
}

class FoodFieldTest : public Testing::RenderTest {
protected:
    // Seconds per tick. The tests use 20 ticks, 0.4 s, as enough for an appearance or a
    // disappearance to finish.
    static constexpr float kFrame = 0.02f;

    FoodFieldTest() {
        // No configuration names a pellet here: the built-in one is pooled.
        Model::RegisterGameConfigTypes(SceneTypes::Current());
        ::Mitosa::Testing::AllowLog("No instance of GameConfigSingleton found");
        std::vector<AtlasPicture> pictures;
        for (const char* name : {"Battle/Pellets/Pellet1", "Battle/Pellets/Pellet2", "Battle/Pellets/Pellet3",
                                 "Battle/Pellets/Pellet4", "Battle/Pellets/Pellet5"}) {
            pictures.push_back(Testing::SolidPicture(name, 32, 32));
        }
        std::string error;
        RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
        // A fixed seed makes the random choices repeat from run to run, which the test that
        // expects every picture among 60 pellets relies on.
        Services::Get<Random>().Seed(5);
        // Provided before the tree starts, so that the field's packet hook lands in this object
        // and Deliver can reach it. The service registry owns it and _net only borrows it.
        Services::Provide<Net::INetworkManager>(std::make_unique<HookOnlyNetwork>());
        _net = static_cast<HookOnlyNetwork*>(Services::Find<Net::INetworkManager>());
        // Zoomed in on the middle of the board, so that pellets there animate.
        _camera = &MakeCamera(20.0f);
        _root = Core::MakeNode<FoodRoot>(_room, _network, _storage);
        Task<> start = Core::NodeTree::InitNodes(_root.get());
        // The tests use the field straight after construction, so the start has to complete here
        // without waiting for a frame.
        EXPECT_TRUE(start.IsCompleted());
        start.Result();
    }
    // Takes the tree down while the models, the storage and the network it is connected to are
    // still there.
    ~FoodFieldTest() override { _root.reset(); }

    FoodControllerNode& Food() { return *_root->Food; }

    // The hook runs inside Deliver, so the queue can be checked as soon as this returns. Pellets
    // reach the board only in a later Tick.
    void Queue(std::vector<SpawnData> pellets) {
        Net::SpawnObjectsPacket packet;
        packet.ObjectsList = std::move(pellets);
        _net->Deliver(packet);
    }
    void RemoveIds(std::vector<std::int32_t> ids) {
        Net::RemoveObjectsPacket packet;
        packet.ObjIds = std::move(ids);
        _net->Deliver(packet);
    }
    // Runs Tick alone: spawning and animation advance, but no cell eats. Eating needs Step, so a
    // test decides exactly when each happens.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) Food().Tick(kFrame, kFrame);
    }
    /// Queues the pellets and lets them all onto the board.
    void Show(std::vector<SpawnData> pellets) {
        Queue(std::move(pellets));
        while (Food().QueuedCount() > 0) Frames();
    }
    /// A player cell whose view stands at `at`.
    Model::CellRecord& AddCell(std::int32_t id, Vector2 at, std::int32_t mass) {
        SpawnData spawn;
        spawn.ObjectId = id;
        spawn.Type = Net::BattleObjectTypeEnum::Blob;
        spawn.OwnerId = 1;
        auto record = std::make_shared<Model::CellRecord>(spawn, "cell", nullptr);
        record->SetMass({id, mass});
        record->SetViewPosition({at, 0.0f});
        // The reference is taken before the pointer is moved into the room, whose shared ownership
        // then keeps the record alive. It stays usable until the cell is removed from PlayerCells.
        Model::CellRecord& held = *record;
        _room.PlayerCells.Add(id, std::move(record));
        return held;
    }
    // Runs one eating pass without spawning or animating anything.
    void Step() { Food().FixedTick(kFrame, kFrame); }
    // The change is a task that finishes within one frame, so it is started, one frame is run, and
    // only then is its result read.
    void SetActive(bool active) {
        Task<> change = Core::NodeTree::SetActiveAsync(_root->Food, active);
        Frame();
        ASSERT_TRUE(change.IsCompleted());
        change.Result();
    }

    Model::RoomModel _room;
    Model::NetworkModel _network;
    SettingsOnly _storage;
    HookOnlyNetwork* _net = nullptr;
    Camera* _camera = nullptr;
    // Declared after the models and the storage, so it is also destroyed before them.
    Core::NodeOwner<FoodRoot> _root;
};

TEST_F(FoodFieldTest, SectorsTruncateTowardZeroAndClampWhatNoPositionCanReach) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // A sector is 30 units wide and the hash is x sector * 1000 + y sector. For (-34, 61) the
    // sectors are -1 and 2, giving -1000 + 2 = -998. Truncation makes sector 0 reach from just
    // above -30 to just below 30, twice the width of the others. Sectors are clamped to -21..21,
    // so (1e9, -1e9) gives 21000 - 21 = 20979, and a NaN coordinate counts as sector 0.
    const std::pair<Vector2, int> cases[] = {
        {{0, 0}, 0},           {{29.9f, -29.9f}, 0},        {{30, 0}, 1000},
        {{-30, 0}, -1000},     {{-34, 61}, -998},           {{13, -13}, 0},
        {{655.36f, 0}, 21000}, {{1e9f, -1e9f}, 21000 - 21}, {{kInf, -kInf}, 20979},
        {{kNaN, 45}, 1},       {{-2e9f, kNaN}, -21000},
    };
    for (const auto& [point, hash] : cases) {
        EXPECT_EQ(FoodControllerNode::GetSectorHash(point.x, point.y), hash) << point.x << ", " << point.y;
    }
}

TEST_F(FoodFieldTest, ACellSearchesTheSectorsOfItsRadiusAndNoneThatHoldsNoPellet) {
    EXPECT_TRUE(Food().Sectors().Touched({0, 0}, 100).Empty()) << "an empty board has nothing to search";
    // The two corners lie in sectors -21 and 21 on both axes, so the area that has held pellets
    // spans the whole board and does not narrow the ranges below.
    Show({Pellet(1, {-650, -650}), Pellet(2, {650, 650})});
    using Range = FoodSectors::Range;
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    // A range reads lowest x, highest x, lowest y, highest y. Around (100, -100) with radius 40, x
    // runs from 60 to 140, sectors 2 to 4, and y from -140 to -60, sectors -4 to -2. A NaN or
    // negative input gives the default range instead of a wrong but plausible one.
    const std::tuple<Vector2, float, Range> cases[] = {
        {{0, 0}, 10, {0, 0, 0, 0}},
        {{-29, 0}, 5, {-1, 0, 0, 0}},
        {{100, -100}, 40, {2, 4, -4, -2}},
        // The radius of a mass of 2^31 - 1 reaches far past the board: the search stops at its edge.
        {{0, 0}, 26145.0f, {-21, 21, -21, 21}},
        {{0, 0}, std::numeric_limits<float>::infinity(), {-21, 21, -21, 21}},
        {{0, 0}, kNaN, {}},
        {{kNaN, 0}, 10, {}},
        {{0, 0}, -1, {}},
    };
    for (const auto& [centre, radius, range] : cases) {
        EXPECT_EQ(Food().Sectors().Touched(centre, radius), range) << centre.x << ", " << centre.y << " r " << radius;
    }
}

TEST_F(FoodFieldTest, AHugeCellLooksOnlyAtSectorsThatHeldAPellet) {
    Show({Pellet(1, {0, 0}), Pellet(2, {40, 0})});
    // This mass covers all 43 * 43 = 1849 sectors of the board, so the small count below can only
    // come from limiting the search to where pellets were filed.
    AddCell(7, {0, 0}, INT_MAX);
    Step();
    EXPECT_EQ(Food().SectorsSearched(), 2u) << "sectors 0 and 1 on x, 0 on y";
    EXPECT_EQ(Food().OnSceneCount(), 0u) << "one pellet from each of the two sectors";
}

TEST_F(FoodFieldTest, ARemovedIdLeavesTheQueueAndTheBoard) {
    Queue({Pellet(1, {0, 0}), Pellet(2, {5, 5})});
    // The pool's idle count before anything is shown; each pellet put on the board lowers it by
    // one.
    const int idleBefore = Food().Pool()->CurrentSize();
    RemoveIds({1});
    EXPECT_FALSE(Food().IsQueued(1));
    Frames();
    EXPECT_EQ(Food().FindOnScene(1), nullptr) << "a pellet removed while queued is never shown";
    EXPECT_EQ(Food().Pool()->CurrentSize(), idleBefore - 1) << "only pellet 2 came from the pool";

    // Shown, then queued again: the removal ends both, and nothing comes back in the next frame.
    FoodScript* shown = Food().FindOnScene(2);
    ASSERT_NE(shown, nullptr);
    // The same id is now both on the board and in the queue, which is the case where a removal
    // that handled only one of them would let the pellet return.
    Queue({Pellet(2, {50, 50})});
    // Id 99 is unknown to the field and must not disturb the removal of the id beside it.
    RemoveIds({2, 99});
    EXPECT_EQ(Food().FindOnScene(2), nullptr);
    EXPECT_FALSE(Food().IsQueued(2));
    // The pointer is still good after the removal, because the pellet went back to the pool and
    // was not destroyed.
    EXPECT_EQ(shown->GetState(), State::Pooled);
    EXPECT_FALSE(shown->Owner().ActiveSelf());
    EXPECT_EQ(Food().Sectors().Count(), 0u);
    Frames();
    EXPECT_EQ(Food().OnSceneCount(), 0u);
}

TEST_F(FoodFieldTest, ASecondQueuedSpawnReplacesTheFirstAndTheRestOfThePacketStillCounts) {
    Queue({Pellet(1, {0, 0})});
    // The repeated id comes first in its packet, so pellets 2 and 3 reach the board only if
    // handling the repeat does not end the loop over the packet.
    Queue({Pellet(1, {60, 0}), Pellet(2, {0, 60}), Pellet(3, {-60, 0})});
    SpawnData virus = Pellet(4, {0, 0});
    virus.Type = Net::BattleObjectTypeEnum::Virus;
    Queue({virus});
    EXPECT_EQ(Food().QueuedCount(), 3u) << "food only, one entry per id";
    Frames();
    ASSERT_NE(Food().FindOnScene(1), nullptr);
    EXPECT_EQ(Food().FindOnScene(1)->Position, Vector2(60, 0)) << "the newer spawn wins";
    EXPECT_NE(Food().FindOnScene(3), nullptr);
}

TEST_F(FoodFieldTest, TheSpawnBudgetGrowsByOneEachBusyFrameAndFallsBackWhenIdle) {
    std::vector<SpawnData> pellets;
    // Lays the pellets out in three rows of 40, 10 units apart, with x from -200 to 190.
    for (int id = 0; id < 120; ++id) pellets.push_back(Pellet(id, {float(id % 40) * 10 - 200, float(id / 40) * 10}));
    Queue(std::move(pellets));
    std::vector<std::size_t> shown;
    for (int frame = 0; frame < 9; ++frame) {
        Frames();
        shown.push_back(Food().OnSceneCount());
    }
    // The budget starts at 10 and rises by one per busy frame, so the totals are 10, 10 + 11 = 21,
    // 21 + 12 = 33 and so on. The ninth frame could show 18 but only 120 - 108 = 12 are left; it
    // still counts as busy, which takes the budget to 19.
    EXPECT_EQ(shown, (std::vector<std::size_t>{10, 21, 33, 46, 60, 75, 91, 108, 120}));
    EXPECT_EQ(Food().SpawnBudget(), 19);
    Frames();
    EXPECT_EQ(Food().SpawnBudget(), 10) << "a frame with an empty queue";

    std::vector<SpawnData> many;
    // Even without a cap, 45 frames starting at 10 would show 45 * 10 + 990 = 1440 pellets. With
    // 2000 queued no frame is idle, so the budget cannot fall back before it is checked.
    for (int id = 1000; id < 3000; ++id) many.push_back(Pellet(id, {0, 0}));
    Queue(std::move(many));
    Frames(45);
    EXPECT_EQ(Food().SpawnBudget(), FoodControllerNode::MAXIMUM_FOOD_SPAWN_PER_FRAME);
}

TEST_F(FoodFieldTest, ACellEatsBySquareReachOnePelletPerSectorEachStep) {
    // A mass of 315 gives a radius just over 10, so the reach is just over 13 on each axis.
    Show({Pellet(1, {13, -13}), Pellet(2, {13.5f, 0})});
    // Pellet 1 is about 18.4 units from the centre, outside a circle of radius 13, but 13 on each
    // axis is inside the square. Pellet 2 is closer in a straight line, yet its 13.5 on x is too
    // far.
    AddCell(7, {0, 0}, 315);
    Step();
    EXPECT_EQ(Food().SectorsSearched(), 1u);
    EXPECT_EQ(Food().FindOnScene(1), nullptr) << "the corner of the square is in reach";
    EXPECT_NE(Food().FindOnScene(2), nullptr);
    // The first step may have spared pellet 2 merely because pellet 1 had used up the sector's one
    // meal. With pellet 1 gone, only reach can save it now.
    Step();
    EXPECT_NE(Food().FindOnScene(2), nullptr) << "13.5 is out of reach";

    // All three fall in sector 0 together with pellet 2, so one step can take just one of them
    // although each is in reach.
    Show({Pellet(3, {1, 1}), Pellet(4, {2, 2}), Pellet(5, {3, 3})});
    std::vector<std::size_t> left;
    for (int step = 0; step < 3; ++step) {
        Step();
        left.push_back(Food().OnSceneCount());
    }
    EXPECT_EQ(left, (std::vector<std::size_t>{3, 2, 1})) << "pellet 2 stays; one of the three goes each step";

    // A pellet switched off by something else while filed is dropped when a search meets it.
    Food().FindOnScene(2)->Owner().SetActive(false);
    // Switching the object off does not unfile it: the entry stays until a search finds it
    // inactive.
    ASSERT_EQ(Food().Sectors().Count(), 1u);
    Step();
    EXPECT_EQ(Food().Sectors().Count(), 0u);
    Frames(20);
}

TEST_F(FoodFieldTest, NearPelletsGrowAndDriftAwayWhileFarOnesComeAndGoAtOnce) {
    // The camera shows a small area around the origin, so x = 2 is in view and x = 600 is not.
    Show({Pellet(1, {2, 0}), Pellet(2, {600, 0})});
    // Both references are used after the pellets are eaten. That works because an eaten pellet
    // returns to the pool and its object lives on.
    FoodScript& near = *Food().FindOnScene(1);
    FoodScript& far = *Food().FindOnScene(2);
    EXPECT_EQ(far.GetState(), State::Normal) << "out of view";
    EXPECT_EQ(far.Owner().LocalScale(), Vector3(1.0f));
    EXPECT_EQ(near.GetState(), State::Appear);
    Frames(20);
    EXPECT_EQ(near.GetState(), State::Normal);
    EXPECT_FLOAT_EQ(near.Owner().LocalScale().x, 1.0f);

    // A mass of 100 gives a radius of about 5.6, so each pellet is within reach of the cell beside
    // it, 2 and 5 units away.
    AddCell(7, {0, 0}, 100);
    AddCell(8, {600, 5}, 100);
    Step();
    EXPECT_EQ(far.GetState(), State::Pooled) << "eaten out of view: back in the pool at once";
    EXPECT_FALSE(far.Owner().ActiveSelf());
    ASSERT_EQ(near.GetState(), State::Disappear);
    Frames(20);
    EXPECT_EQ(near.GetState(), State::Pooled);
    // The drift has a fixed length and does not stop at the eater: from x = 2, three units toward
    // x = 0 end at -1.
    EXPECT_NEAR(near.Owner().LocalPosition().x, -1.0f, 1e-4f) << "drifted 3 units toward the eater";
    EXPECT_FLOAT_EQ(near.Owner().LocalScale().x, 0.0f);
    EXPECT_EQ(Food().AnimatingCount(), 0u);
}

TEST_F(FoodFieldTest, SavingBatteryOrZoomingOutSkipsTheAnimations) {
    // The pellet at (1, 1) is well inside the view, so the setting under test is the only thing
    // that can skip its animations. Pellet and cell share the id, and the cell is removed at the
    // end so that the next call starts without an eater.
    const auto expectNoAnimation = [this](std::int32_t id, const char* why) {
        Show({Pellet(id, {1, 1})});
        FoodScript& pellet = *Food().FindOnScene(id);
        EXPECT_EQ(pellet.GetState(), State::Normal) << why;
        AddCell(id, {0, 0}, 100);
        Step();
        EXPECT_EQ(pellet.GetState(), State::Pooled) << why;
        _room.PlayerCells.Remove(id);
    };
    _storage.Settings.BatterySaving.SetValue(Storage::BatterySavingEnum::Medium);
    EXPECT_FALSE(Food().EffectsEnabled());
    expectNoAnimation(1, "battery saving at Medium");
    _storage.Settings.BatterySaving.SetValue(Storage::BatterySavingEnum::Maximum);
    expectNoAnimation(2, "battery saving at Maximum");
    // Effects are switched back on first, so the last check depends on the zoom alone.
    _storage.Settings.BatterySaving.SetValue(Storage::BatterySavingEnum::Low);
    EXPECT_TRUE(Food().EffectsEnabled());
    // The limit itself already counts as zoomed out; animations need a smaller size.
    _camera->OrthographicSize = kFoodAnimationMaxZoom;
    expectNoAnimation(3, "zoomed out");
}

TEST_F(FoodFieldTest, ASecondSpawnOfAShownIdMovesTheSamePelletAndReplaysItsAppearance) {
    Show({Pellet(1, {1, 1})});
    // Lets the first appearance finish, so that the Appear state checked below can only come from
    // the second spawn.
    Frames(20);
    FoodScript* first = Food().FindOnScene(1);
    // x = 30 is the first position of sector 1, so the move also changes the sector the pellet is
    // filed in.
    Show({Pellet(1, {30, 1})});
    EXPECT_EQ(Food().FindOnScene(1), first);
    EXPECT_EQ(first->Owner().LocalPosition(), Vector3(30, 1, 0));
    EXPECT_EQ(first->GetState(), State::Appear);
    EXPECT_EQ(Food().Sectors().Count(), 1u) << "filed once, in its new sector";
    // With a radius of about 5.6 around (1, 1) the cell searches sector 0 only. A stale entry
    // there would be found and eaten.
    Model::CellRecord& cell = AddCell(7, {1, 1}, 100);
    Step();
    EXPECT_NE(Food().FindOnScene(1), nullptr) << "nothing is left in the old sector";
    // The room holds this same record, so moving it here is what the next step sees.
    cell.SetViewPosition({30, 1, 0});
    Step();
    EXPECT_EQ(Food().FindOnScene(1), nullptr);
}

TEST_F(FoodFieldTest, ADisconnectEmptiesTheBoardAndADeactivationGivesEverythingBack) {
    Show({Pellet(1, {1, 1}), Pellet(2, {3, 3}), Pellet(3, {300, 0})});
    // Pellet 4 is left in the queue on purpose, so the disconnect has both shown and waiting
    // pellets to clear.
    Queue({Pellet(4, {0, 0})});
    _network.OnDisconnected.Execute(Net::DisconnectReason::Timeout);
    EXPECT_EQ(Food().OnSceneCount(), 0u);
    EXPECT_EQ(Food().QueuedCount(), 0u);
    EXPECT_EQ(Food().Sectors().Count(), 0u);
    Frames(20);

    // One pellet is still drifting toward its eater when the field goes off.
    Show({Pellet(5, {1, 1})});
    // A handle, not a raw pointer: it turns empty when the pellet is destroyed, which is checked
    // after the field has gone off. A raw pointer would dangle there.
    Handle<FoodScript> drifting = Food().FindOnScene(5);
    AddCell(7, {0, 0}, 100);
    Step();
    ASSERT_EQ(drifting->GetState(), State::Disappear);
    SetActive(false);
    EXPECT_EQ(_net->HookCount(), 0u);
    EXPECT_EQ(Food().Pool(), nullptr);
    EXPECT_EQ(Food().AnimatingCount(), 0u);
    EXPECT_FALSE(drifting) << "given back, and destroyed with the pool's idle pellets";
    SetActive(true);
    // Exactly one hook: the old one went with the deactivation, and a leftover would handle each
    // packet twice.
    EXPECT_EQ(_net->HookCount(), 1u);
    Show({Pellet(6, {1, 1})});
    // The cell from before still stands in reach, but frames alone do not eat, so pellet 6 stays.
    Frames(20);
    EXPECT_NE(Food().FindOnScene(6), nullptr);
}

TEST_F(FoodFieldTest, PelletsDrawInOneBatchWithWhiteOnesInThePelletsColour) {
    std::vector<SpawnData> pellets;
    // A grid of ten by six, x from -10 to 8 and y from -6 to 4, which lies wholly in view so that
    // all 60 pellets are drawn.
    for (int id = 0; id < 60; ++id) pellets.push_back(Pellet(id, {float(id % 10) * 2 - 10, float(id / 10) * 2 - 6}));
    pellets[0].Color = Color32{10, 20, 30, 255};
    Show(std::move(pellets));
    Frames(20);
    Frame();
    // Sprites and tints differ between pellets, so a single batch requires that neither of them
    // splits the drawing.
    ASSERT_EQ(Drawn().Batches.size(), 1u);

    std::set<int> looks;
    for (int id = 0; id < 60; ++id) {
        const FoodScript& pellet = *Food().FindOnScene(id);
        looks.insert(pellet.LookIndex());
        const auto& renderer = *pellet.Owner().GetComponent<SpriteRenderer>();
        const FoodScript::Look& look = pellet.Looks[static_cast<std::size_t>(pellet.LookIndex())];
        ASSERT_NE(renderer.GetSprite(), nullptr);
        EXPECT_EQ(renderer.GetSprite()->Name, look.Sprite);
        // A look that is not tinted keeps white whatever colour the pellet has, so this case comes
        // before the server's colour and the palette.
        if (!look.Tinted) {
            EXPECT_EQ(renderer.Tint, Color::White());
        } else if (id == 0) {
            EXPECT_EQ(Color32::From(renderer.Tint), (Color32{10, 20, 30, 255})) << "a colour from the server wins";
        } else {
            // Without a server colour the id picks the palette entry and wraps around. With five
            // entries, for example, id 7 would take entry 2.
            EXPECT_EQ(renderer.Tint, pellet.Palette[static_cast<std::size_t>(id) % pellet.Palette.size()]);
        }
    }
    EXPECT_EQ(looks.size(), 5u) << "every picture is used";
}

TEST(FoodTemplate, ThePelletTheConfigurationNamesIsPooledAndABrokenOneFallsBackToTheBuiltIn) {
    // One template to load, the name of the object expected in the pool, and a message that must
    // be logged, or null if none is expected.
    struct Case {
        const char* Template;
        const char* Pooled;
        const char* Logged;
    };
    const Case cases[] = {
        {R"(<Object name="Crumb"><SpriteRenderer/><FoodScript/></Object>)", "Crumb", nullptr},
        {R"(<Object name="Crumb"><SpriteRenderer/></Object>)", "Pellet", "has no pellet on its root"},
    };
    for (const Case& c : cases) {
        ::Mitosa::Testing::TempFolder assets;
        assets.Write("GameConfigSingleton.xml", R"(<GameConfigSingleton FoodTemplate="Templates/Crumb"/>)");
        assets.Write("Templates/Crumb.xml", c.Template);
        // Each case gets its own engine, because the assets folder is fixed when the engine is
        // built. The files are written before that.
        Engine engine{EngineOptions{.VirtualClock = true, .AssetsRoot = assets.Path()}};
        Model::RegisterGameConfigTypes(SceneTypes::Current());
        // The template names FoodScript in its markup, so the battle types are registered before
        // the tree starts and reads it.
        RegisterBattleTypes(SceneTypes::Current());
        if (c.Logged) {
            ::Mitosa::Testing::ExpectLog(c.Logged);
            // This engine has no atlas for the built-in pictures.
            ::Mitosa::Testing::AllowLog("No sprite named \"Battle/Pellets/");
        }
        Services::Provide<Net::INetworkManager>(std::make_unique<HookOnlyNetwork>());
        auto* net = static_cast<HookOnlyNetwork*>(Services::Find<Net::INetworkManager>());
        Model::RoomModel room;
        Model::NetworkModel network;
        SettingsOnly storage;
        auto root = Core::MakeNode<FoodRoot>(room, network, storage);
        Task<> start = Core::NodeTree::InitNodes(root.get());
        ASSERT_TRUE(start.IsCompleted());
        start.Result();

        FoodControllerNode& food = *root->Food;
        EXPECT_NE(food.FoodRoot()->FindChild(c.Pooled), nullptr) << c.Template;
        Net::SpawnObjectsPacket packet;
        packet.ObjectsList = {Pellet(1, {0, 0})};
        net->Deliver(packet);
        food.Tick(0.02f, 0.02f);
        ASSERT_NE(food.FindOnScene(1), nullptr) << c.Template;
        // Looks tells the two pellets apart: the Crumb template lists none, while the built-in
        // pellet brings its own. They must be empty exactly when Crumb was pooled.
        EXPECT_EQ(food.FindOnScene(1)->Looks.empty(), std::string_view(c.Pooled) == "Crumb") << c.Template;
        root.reset();
    }
}

}  // namespace
}  // namespace Mitosa::Battle
