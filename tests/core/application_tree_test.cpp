// The whole core on the engine's frame loop: a tree with facades and injection, game states with a popup, pools,
// all ticked on the virtual clock, started and ended twice in one process.
#include <gtest/gtest.h>

#include <memory>

#include "core/app/pool_node.h"
#include "core/gamestate/game_state_fixture.h"
#include "engine/scene/component.h"
#include "engine/scene/engine.h"
#include "engine/scene/world.h"
#include "support/allocations.h"

namespace Mitosa::Core::Probes {

class Spore : public Component {
    REFLECT_CLASS(Spore, (Component), (), (), ())
};

/// Asks for the first state once the tree is up, and keeps a pool while it is on.
class GameNode final : public Node {
public:
    Injected<IGameStateModel> StatesModel;
    Injected<IPoolNode> Pools;
    Injected<Journal> Log;

    Handle<Spore> Template;
    std::unique_ptr<Pool<Spore>> Spores;

protected:
    void OnConstruct() override {}
    Task<> OnActivate() override {
        auto settings = std::make_shared<PoolSettings<Spore>>();
        settings->Template = Template;
        settings->InitialSize = 1;
        settings->MinimalSize = 3;
        Spores = Pools->CreatePool(settings);
        DeactivateDisposables.Add(MakeDisposable([this] { Spores->Dispose(); }));
        co_return;
    }
    void OnAfterActivate() override { StatesModel->Reset<MenuState>(); }

    REFLECT_INJECTABLE(GameNode, (Node), (StatesModel, Pools, Log), (), ())
};

class LaunchRoot final : public RootUpdaterNode {
public:
    LaunchRoot(Journal& journal, Handle<Spore> sporeTemplate) : _journal(&journal), _template(sporeTemplate) {}

    FakeUIManager* UI = nullptr;
    GameStateManagerNode* States = nullptr;
    GameNode* Game = nullptr;

protected:
    void OnConstruct() override {
        RegisterInChildren<Journal>(_journal);
        UI = Add(std::make_unique<FakeUIManager>(*_journal));
        auto pools = std::make_unique<PoolNode>();
        // The frame budget is measured on the machine's clock; here it never runs out, whatever the machine's load.
        pools->ElapsedMilliseconds = [] { return 0.0; };
        AddNode(std::move(pools));
        States = Add(std::make_unique<GameStateManagerNode>(this));
        AddNode(std::make_unique<MenuNode>("Menu", *_journal), false);
        AddNode(std::make_unique<ServerNode>("Server", *_journal), false);
        Game = Add(std::make_unique<GameNode>());
        Game->Template = _template;
    }

private:
    template <class T>
    T* Add(std::unique_ptr<T> node) {
        T* raw = node.get();
        AddNode(std::move(node));
        return raw;
    }

    Journal* _journal;
    Handle<Spore> _template;
    REFLECT_INJECTABLE(LaunchRoot, (RootUpdaterNode), (), (), ())
};

void RunTheApplicationOnce() {
    Engine engine(EngineOptions{.VirtualClock = true});
    RegisterStates();
    Journal journal;
    auto sporeObject = std::make_unique<SceneObject>("Spore");
    Handle<Spore> spore = &sporeObject->AddComponent<Spore>();
    sporeObject->SetActive(false);
    World::Current().Add(std::move(sporeObject));

    auto root = MakeNode<LaunchRoot>(journal, spore);
    Task<> start = NodeTree::InitNodes(root.get());
    ASSERT_TRUE(start.IsCompleted());
    start.Result();
    ASSERT_NE(root->Helper(), nullptr);
    EXPECT_FALSE(root->States->CurrentState().IsReady);  // the reset waits for the manager's next tick

    engine.Step(0.02, 3);
    EXPECT_TRUE(root->States->CurrentState().Is<MenuState>());
    EXPECT_TRUE(root->States->CurrentState().IsReady);
    EXPECT_EQ(root->UI->Open, (std::set<std::string>{"ButtonsScreen", "MenuScreen"}));
    EXPECT_EQ(root->GetNodeInChildren<MenuNode>()->State(), NodeStateEnum::Active);
    EXPECT_EQ(root->Game->Spores->CurrentSize(), 3);  // topped up over the frames

    // A popup: the requester writes the shared context, the popup's screen opens, and closing it goes back.
    auto* context = root->Game->Resolve<PopupContext>();
    bool answered = false;
    context->Answer = [&](bool) { answered = true; };
    root->States->Set<PopupState>(StateSwitchFlagsEnum::Additive);
    engine.Step(0.02);
    EXPECT_TRUE(root->UI->Open.contains("PopupScreen"));
    context->Answer(true);
    root->States->Back();
    engine.Step(0.02);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(root->UI->Open.contains("PopupScreen"));
    EXPECT_TRUE(root->States->CurrentState().Is<MenuState>());

    // A steady frame allocates nothing in the tree's passes.
    root->GetNodeInChildren<MenuNode>()->JournalTicks = false;
    {
        Testing::AllocationCounter allocations;
        root->UpdatePass(0.02F, 0.02F);
        EXPECT_EQ(allocations.Count(), 0U);
    }

    // A switch still under way when the application ends is dropped with it.
    root->UI->Gate.emplace();
    root->States->Reset<ShopState>();
    engine.Step(0.02);
    EXPECT_TRUE(root->States->IsSwitching());
    root.reset();
    // The root's scene helper lives to the end of the frame; the frames after must not reach the root.
    engine.Step(0.02, 2);
}

TEST(ApplicationTree, StartsSwitchesAndEndsTwiceInOneProcess) {
    RunTheApplicationOnce();
    RunTheApplicationOnce();
}

}  // namespace Mitosa::Core::Probes
