// The switchboard of the application: a stack of game states and the queue of requests to change it.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/gamestate/base_game_state.h"
#include "core/gamestate/game_state_model.h"
#include "core/gamestate/ui_manager.h"
#include "core/nodes/facade_node.h"
#include "engine/base/task_completion_source.h"

namespace Mitosa::Core {

/// Keeps one instance of every concrete state class, queues requests and carries out one operation at a time,
/// starting at most one per frame from its tick. An operation works out the states left and entered, merges their
/// lists, calls their hooks in a fixed order and switches the named screens and nodes. Requests made meanwhile wait.
/// Stack entries are shared, so an entry removed from the stack stays valid while the operation still uses it;
/// the operation's frames belong to this node and end with it.
class GameStateManagerNode final : public FacadeNode<IGameStateModel>,
                                   public IGameStateModel,
                                   public IStateContextProvider {
public:
    enum class OperationEnum : std::int32_t { Set = 0, Reset = 1, Back = 2, Search = 3 };

    struct StackOperation {
        OperationEnum Operation = OperationEnum::Set;
        StateSwitchFlagsEnum Flags = StateSwitchFlagsEnum::None;
        /// The requested state for a set or reset, one empty token for a back, any number for a search.
        std::vector<TypeToken> StateTypes;
    };

    /// One stack entry: the state and the flags of the operation that pushed it.
    struct StateMeta {
        BaseGameState* State = nullptr;
        StateSwitchFlagsEnum Flags = StateSwitchFlagsEnum::None;
        TypeToken StateType() const { return TypeToken{State->InjectType().FullName()}; }
    };

    explicit GameStateManagerNode(Node* rootNode);
    ~GameStateManagerNode() override;

    /// May replace a request before it is queued (the only way a search arises); false refuses it. What it throws
    /// is logged and the request goes on.
    std::function<bool(StackOperation&)> StackOperationOverrides;

    StateState CurrentState() const override { return _currentState; }
    using IGameStateModel::IsHeldOrPending;
    bool IsHeldOrPending(TypeToken state) const override;
    using IGameStateModel::Reset;
    using IGameStateModel::Set;
    bool Set(TypeToken state, StateSwitchFlagsEnum flags) override;
    bool Reset(TypeToken state, StateSwitchFlagsEnum flags) override;
    bool Back(StateSwitchFlagsEnum flags = StateSwitchFlagsEnum::None) override;

    void* GetUIController(TypeToken controllerType) override;
    Node* GetNode(TypeToken nodeType) override;

    /// The stack from bottom to top, for diagnostics.
    std::vector<TypeToken> Stack() const;
    bool IsSwitching() const { return _currentTransition.has_value(); }

    void Tick(float deltaTime, float unscaledDeltaTime) override;

protected:
    void OnDispose() override;
    void OnConstruct() override;
    Task<> OnActivate() override;

private:
    using Entry = std::shared_ptr<StateMeta>;
    using Changes = std::vector<IGameState::Change>;

    bool Request(OperationEnum operation, TypeToken state, StateSwitchFlagsEnum flags);
    bool IsDuplicate(OperationEnum operation, TypeToken state) const;
    BaseGameState& GetState(TypeToken type);
    Entry TakeOutOrCreate(TypeToken type, StateSwitchFlagsEnum flags);
    std::size_t TopGroupStart() const;
    void Leave(const Entry& entry, StateSwitchFlagsEnum flags);
    void Enter(const Entry& entry, StateSwitchFlagsEnum flags);
    void Publish(const Entry& top, bool ready, StateSwitchFlagsEnum flags);

    Task<> Process(StackOperation operation);
    Task<Entry> Run(StackOperation operation);
    Task<> Apply(Changes changes);

    Injected<IUIManager> _ui;
    Node* _root;
    Changes _changesFrom;
    Changes _changesTo;
    std::vector<Entry> _deactivatedStates;
    Entry _activated;
    std::vector<Entry> _statesStack;
    StateState _currentState;
    /// Insertion-ordered: the states in the order their classes were listed.
    std::vector<std::unique_ptr<BaseGameState>> _cachedStates;
    std::optional<StackOperation> _currentTransition;
    std::deque<StackOperation> _queuedTransitions;
    std::optional<TaskCompletionSource<>> _queueProcessPromise;
    Task<> _processing;

    REFLECT_INJECTABLE(GameStateManagerNode, (FacadeNode<IGameStateModel>, IGameStateModel), (), (), (_ui))
};

}  // namespace Mitosa::Core
