// A small application for the game-state tests: a root with a recording screen manager, the manager and a few
// nodes, and states that switch them.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/gamestate/base_game_state.h"
#include "core/gamestate/game_state_manager_node.h"
#include "core/nodes/facade_node.h"
#include "core/nodes/node_tree.h"
#include "core/nodes/probe_node.h"
#include "core/nodes/root_updater_node.h"
#include "engine/base/services.h"
#include "engine/base/task_completion_source.h"
#include "engine/base/type_registry.h"

namespace Mitosa::Core::Probes {

// Screens are named by their controller classes, which the states only declare.
struct MenuScreen;
struct ButtonsScreen;
struct ShopScreen;
struct PopupScreen;
struct LostScreen;

/// Records what opens and closes; a change that asks for what is already so changes nothing. While `Gate` is set,
/// every real change waits for it.
class FakeUIManager final : public FacadeNode<IUIManager>, public IUIManager {
public:
    explicit FakeUIManager(Journal& journal) : _journal(&journal) {}

    Task<UIStateEnum> ActivateUIControllerAsync(TypeToken controllerType, bool setActive, bool skipAnimation,
                                                bool /*waitForController*/) override {
        // The short class name, such as MenuScreen, is what the tests look for in Open and in the
        // journal lines.
        const std::string name = ShortTypeName(controllerType.FullName);
        // A repeated request returns here, before the journal and the gate, so it leaves no line
        // and never waits.
        if (Open.contains(name) == setActive) co_return setActive ? UIStateEnum::Opened : UIStateEnum::Closed;
        // Written before the wait, so the journal shows a change as soon as it is asked for, while
        // Open follows only when it is done. A "!" marks a skipped animation, as in "open
        // PopupScreen!".
        _journal->Add((setActive ? "open " : "close ") + name + (skipAnimation ? "!" : ""));
        if (Gate) {
            // The copy lives in the coroutine while it is suspended, so a test may complete the
            // gate and then reset the optional without destroying what is being awaited.
            TaskCompletionSource<> gate = *Gate;
            co_await gate;
        }
        if (setActive) {
            Open.insert(name);
        } else {
            Open.erase(name);
        }
        co_return setActive ? UIStateEnum::Opened : UIStateEnum::Closed;
    }

    void* FindController(TypeToken /*controllerType*/) override { return nullptr; }

    std::set<std::string> Open;
    // A test calls emplace to hold changes back, then SetResult and reset to let them go on.
    std::optional<TaskCompletionSource<>> Gate;

protected:
    // Registered in the parent, not in this node's own container, so that the nodes beside it can
    // resolve the screen manager.
    void OnConstruct() override { RegisterInParent(this); }

private:
    // Not owned: the journal must outlive the tree, so the tests declare it before the root.
    Journal* _journal;
    REFLECT_INJECTABLE(FakeUIManager, (FacadeNode<IUIManager>, IUIManager), (), (), ())
};

// A type of its own, because states and lookups pick nodes by type; two plain probes could not be
// told apart.
class MenuNode final : public Probe {
public:
    using Probe::Probe;
    REFLECT_INJECTABLE(MenuNode, (Probe), (), (), ())
};

class ServerNode final : public Probe {
public:
    using Probe::Probe;
    REFLECT_INJECTABLE(ServerNode, (Probe), (), (), ())
};

/// Writes its hooks to the journal that the test registered in the root.
class JournalState : public BaseGameState {
public:
    Injected<Journal> Log;

protected:
    // InjectType gives the concrete state, so hooks written once in this base produce lines such
    // as "MenuState.before-activate".
    void Note(const char* hook) { Log->Add(ShortTypeName(InjectType().FullName()) + "." + hook); }
    void OnBeforeActivate() override { Note("before-activate"); }
    void OnAfterActivate() override { Note("after-activate"); }
    void OnBeforeDeactivate() override { Note("before-deactivate"); }
    void OnAfterDeactivate() override { Note("after-deactivate"); }

    REFLECT_CLASS(JournalState, (BaseGameState), (Log), (), ())
};

// The entries run in the order they are added: entering from nothing activates the node, then
// opens ButtonsScreen, then MenuScreen.
class MenuState final : public JournalState {
    void BuildActivationSchema() override {
        ActivateNode<MenuNode>(true);
        ActivateUI<ButtonsScreen>(true);
        ActivateUI<MenuScreen>(true);
    }
    void BuildDeactivationSchema() override {
        ActivateNode<MenuNode>(false);
        ActivateUI<MenuScreen>(false);
        // Skipped in a switch to ShopState, whose activation list names ButtonsScreen too; the
        // shared screen stays open and only MenuScreen closes.
        ActivateUI<ButtonsScreen>(false);
    }
    REFLECT_INJECTABLE(MenuState, (JournalState), (), (), ())
};

class ShopState final : public JournalState {
    void BuildActivationSchema() override {
        ActivateUI<ButtonsScreen>(true);
        ActivateUI<ShopScreen>(true);
    }
    void BuildDeactivationSchema() override {
        ActivateUI<ButtonsScreen>(false);
        ActivateUI<ShopScreen>(false);
    }
    REFLECT_INJECTABLE(ShopState, (JournalState), (), (), ())
};

class LostState final : public JournalState {
public:
    // Static because tests name states by type and hold no instance to configure. It outlives a
    // test, so whoever sets it must clear it again.
    static inline bool Fail = false;

private:
    void BuildActivationSchema() override {
        ActivateUI<LostScreen>(true);
        ActivateNode<ServerNode>(true);
    }
    // ServerNode is not switched off here, so it stays active after the state is left; a manager
    // test relies on that.
    void BuildDeactivationSchema() override { ActivateUI<LostScreen>(false); }
    void OnBeforeActivate() override {
        // The base hook goes first so that the journal has its line even when the throw follows.
        // The throw comes before the activation list runs, so LostScreen never opens.
        JournalState::OnBeforeActivate();
        if (Fail) throw std::runtime_error("lost state cannot start");
    }
    REFLECT_INJECTABLE(LostState, (JournalState), (), (), ())
};

// Shared between requester and popup: the requester resolves it from the container and fills it in
// before asking for PopupState. Answer is empty until then, and calling an empty std::function
// throws.
struct PopupContext final : IContext {
    std::string Question;
    std::function<void(bool)> Answer;
    REFLECT_CLASS(PopupContext, (IContext), (), (), ())
};

// Not a JournalState, so it needs its own Log and writes only its after-activate line; closing the
// popup shows up just as "close PopupScreen".
class PopupState final : public ContextedGameState<PopupContext> {
public:
    Injected<Journal> Log;

private:
    void BuildActivationSchema() override { ActivateUI<PopupScreen>(true); }
    void BuildDeactivationSchema() override { ActivateUI<PopupScreen>(false); }
    void OnAfterActivate() override { Log->Add("PopupState.after-activate"); }
    REFLECT_INJECTABLE(PopupState, (ContextedGameState<PopupContext>), (Log), (), ())
};

/// The root of the test application: its screen manager, its game-state manager and two switchable nodes.
class StatesRoot final : public RootUpdaterNode {
public:
    explicit StatesRoot(Journal& journal) : _journal(&journal) {}

    // These four are null until OnConstruct has run and do not own their nodes, so they are valid
    // only while the tree lives.
    FakeUIManager* UI = nullptr;
    GameStateManagerNode* States = nullptr;
    MenuNode* Menu = nullptr;
    ServerNode* Server = nullptr;

protected:
    void OnConstruct() override {
        // Registered ahead of the children, since the states resolve their Log from here.
        RegisterInChildren<Journal>(_journal);
        auto ui = std::make_unique<FakeUIManager>(*_journal);
        // Taken before the move, which leaves the unique_ptr null.
        UI = ui.get();
        AddNode(std::move(ui));
        auto states = std::make_unique<GameStateManagerNode>(this);
        States = states.get();
        AddNode(std::move(states));
        auto menu = std::make_unique<MenuNode>("Menu", *_journal);
        Menu = menu.get();
        // With false the node joins the tree inactive, so its first activation comes from a state
        // and can be seen in the journal.
        AddNode(std::move(menu), false);
        auto server = std::make_unique<ServerNode>("Server", *_journal);
        Server = server.get();
        AddNode(std::move(server), false);
    }

private:
    Journal* _journal;
    REFLECT_INJECTABLE(StatesRoot, (RootUpdaterNode), (), (), ())
};

/// The classes a layer would register at start-up, in the order it would.
inline void RegisterStates() {
    // Needs a live Engine or Services, and is called again for each new one. JournalState is left
    // out because it is only a base.
    TypeRegistry& registry = TypeRegistry::Current();
    registry.Register<MenuState>();
    registry.Register<ShopState>();
    registry.Register<LostState>();
    registry.Register<PopupState>();
}

}  // namespace Mitosa::Core::Probes
