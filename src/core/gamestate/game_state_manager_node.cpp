/*
 * Runs the switches between game states one at a time. Set, Reset and Back only queue a request;
 * Tick takes the oldest one when idle and starts Process. Run then rearranges the stack, collects
 * the changes of the leaving and entering states, and has Apply carry them out between the states'
 * hooks. The new state is published as not ready before the hooks and as ready after them. Each
 * state object is made once per class and shared by all its appearances on the stack.
 */
#include "core/gamestate/game_state_manager_node.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "core/nodes/node_tree.h"
#include "engine/base/log.h"
#include "engine/base/type_registry.h"

namespace Mitosa::Core {

namespace {

using Change = IGameState::Change;

/// Each change replaces the aggregate's change of the same target and goes to the end with the operation's flags.
void Merge(std::vector<Change>& aggregate, const std::vector<Change>& ongoing, StateSwitchFlagsEnum flags) {
    // Merging "A off" into "A on, B on" gives "B on, A off". A screen and a node of the same class
    // count as different targets.
    for (Change change : ongoing) {
        std::erase_if(aggregate, [&](const Change& held) { return held.SameType(change); });
        change.Flags = flags;
        aggregate.push_back(change);
    }
}

// Drops the result so that screen work fits in one list with node work, which returns nothing.
Task<> IgnoreResult(Task<UIStateEnum> task) {
    co_await std::move(task);
}

}  // namespace

GameStateManagerNode::GameStateManagerNode(Node* rootNode) : _root(rootNode) {}

GameStateManagerNode::~GameStateManagerNode() = default;

void GameStateManagerNode::OnConstruct() {
    RegisterInParent(this);
    // Making the states up front lets the loop below put their contexts in the root container
    // before OnActivate injects the states.
    for (const TypeInfo* type : Tools::DynamicTypesManager::Current().GetCachedDerivedTypes<BaseGameState>()) {
        GetState(TypeToken{type->FullName()});
    }
    for (const auto& state : _cachedStates) {
        auto* contexted = dynamic_cast<IContextedGameState*>(state.get());
        if (!contexted || !contexted->ContextData()) continue;
        // With several base classes the IContext part may sit at another address than the whole
        // object. The cast to void* yields the start of the whole object, which matches the type
        // it is registered under.
        IContext* context = contexted->ContextData();
        // Under its run-time class, as a pointer to exactly that class.
        _root->GetContainer()->Register(std::type_index(typeid(*context)), dynamic_cast<void*>(context));
    }
}

Task<> GameStateManagerNode::OnActivate() {
    for (const auto& state : _cachedStates) GetContainer()->Inject(*state, *this);
    co_return;
}

void GameStateManagerNode::OnDispose() {
    _processing = {};
    _queuedTransitions.clear();
}

// Finds the state by its full class name or makes it on first use. A name that is unknown or not a
// state throws, which fails the switch before the stack has been touched.
BaseGameState& GameStateManagerNode::GetState(TypeToken type) {
    for (const auto& state : _cachedStates) {
        if (state->InjectType().FullName() == type.FullName) return *state;
    }
    const TypeInfo* info = TypeRegistry::Current().Find(type.FullName);
    std::unique_ptr<BaseGameState> state = info ? info->CreateAs<BaseGameState>() : nullptr;
    if (!state) throw std::invalid_argument(fmt::format("{} is not a game state that can be made", type.FullName));
    state->Configure(this);
    // A state made after the start is injected at once, as the others were when the manager started.
    if (State() == NodeStateEnum::Active) GetContainer()->Inject(*state, *this);
    // Each state sits behind its own pointer, so references handed out earlier stay valid when the
    // list grows.
    return *_cachedStates.emplace_back(std::move(state));
}

void* GameStateManagerNode::GetUIController(TypeToken controllerType) {
    return _ui ? _ui->FindController(controllerType) : nullptr;
}

Node* GameStateManagerNode::GetNode(TypeToken nodeType) {
    return _root->GetNodeInChildren(nodeType);
}

std::vector<TypeToken> GameStateManagerNode::Stack() const {
    std::vector<TypeToken> stack;
    // The bottom state comes first and the top one last.
    for (const Entry& entry : _statesStack) stack.push_back(entry->StateType());
    return stack;
}

bool GameStateManagerNode::IsHeldOrPending(TypeToken state) const {
    const auto names = [&](const StackOperation& operation) {
        return std::find(operation.StateTypes.begin(), operation.StateTypes.end(), state) != operation.StateTypes.end();
    };
    // The running operation has left the queue and may not have reached the stack yet, so it is
    // checked on its own.
    if (_currentTransition && names(*_currentTransition)) return true;
    if (std::any_of(_queuedTransitions.begin(), _queuedTransitions.end(), names)) return true;
    return std::any_of(_statesStack.begin(), _statesStack.end(),
                       [&](const Entry& entry) { return entry->StateType() == state; });
}

bool GameStateManagerNode::Set(TypeToken state, StateSwitchFlagsEnum flags) {
    return Request(OperationEnum::Set, state, flags);
}

bool GameStateManagerNode::Reset(TypeToken state, StateSwitchFlagsEnum flags) {
    return Request(OperationEnum::Reset, state, flags);
}

bool GameStateManagerNode::Back(StateSwitchFlagsEnum flags) {
    // Back has no target, but the empty token keeps StateTypes filled, so IsDuplicate can read its
    // front and sees two Backs as equal.
    return Request(OperationEnum::Back, TypeToken{}, flags);
}

bool GameStateManagerNode::IsDuplicate(OperationEnum operation, TypeToken state) const {
    // Only the last thing pending counts: a match followed by a different operation is a fresh request.
    const auto matches = [&](const StackOperation& pending) {
        // Flags take no part: the same request with other flags is still a duplicate.
        return pending.Operation == operation && pending.StateTypes.front() == state;
    };
    // With Set A and Set B queued, another Set A is accepted because it is compared with Set B
    // alone; another Set B is refused.
    if (!_queuedTransitions.empty()) return matches(_queuedTransitions.back());
    if (_currentTransition) return matches(*_currentTransition);
    // With nothing pending, asking for the state already on top is refused. Back passes here, and
    // Tick checks the depth of the stack.
    return operation != OperationEnum::Back && !_statesStack.empty() && _statesStack.back()->StateType() == state;
}

bool GameStateManagerNode::Request(OperationEnum operation, TypeToken state, StateSwitchFlagsEnum flags) {
    if (IsDuplicate(operation, state)) return false;
    StackOperation request{operation, flags, {state}};
    if (StackOperationOverrides) {
        try {
            // An override that returns false drops the request. One that throws is logged, and the
            // request is queued all the same.
            if (!StackOperationOverrides(request)) return false;
        } catch (...) {
            Log::Exception();
        }
    }
    _queuedTransitions.push_back(std::move(request));
    return true;
}

void GameStateManagerNode::Tick(float /*deltaTime*/, float /*unscaledDeltaTime*/) {
    if (_currentTransition || _queuedTransitions.empty()) return;
    StackOperation operation = std::move(_queuedTransitions.front());
    _queuedTransitions.pop_front();
    // The stack may have changed since the request was accepted. With A below B and then Back and
    // Set A queued, Back brings A to the top, so Set A is dropped here.
    const TypeToken top = _statesStack.empty() ? TypeToken{} : _statesStack.back()->StateType();
    if (!operation.StateTypes.empty() && top == operation.StateTypes.front()) {
        Log::Error("Can't switch. Same state!");
        return;
    }
    if (operation.Operation == OperationEnum::Back && _statesStack.size() < 2) {
        Log::Error("Can't go back. Last state!");
        return;
    }
    // Set before Process, which clears it at its end. The other way round, a switch that finished
    // within the call would leave it set and block every later one.
    _currentTransition = operation;
    _processing = Process(std::move(operation));
}

Task<> GameStateManagerNode::Process(StackOperation operation) {
    TaskCompletionSource<> promise;
    // The local promise stays usable after the member is reset, so whoever waits on it can be
    // resumed last.
    _queueProcessPromise = promise;
    std::exception_ptr failure;
    try {
        const Entry top = co_await Run(operation);
        Publish(top, true, operation.Flags);
        // One line per switch, so that a log shows where the player went.
        if (top) Log::Info("Game state {} is ready", top->StateType().FullName);
    } catch (...) {
        // Held until the clean-up below is done, so a failed switch also frees the manager for the
        // next request. No ready state is published in that case, and the stack is not rolled
        // back.
        failure = std::current_exception();
    }
    // The manager is idle before anyone waiting on the switch is resumed.
    _currentTransition.reset();
    _queueProcessPromise.reset();
    _deactivatedStates.clear();
    _activated.reset();
    if (failure) {
        Log::Exception(failure);
        promise.TrySetException(failure);
    } else {
        promise.TrySetResult();
    }
}

void GameStateManagerNode::Publish(const Entry& top, bool ready, StateSwitchFlagsEnum flags) {
    _currentState =
        top ? StateState{top->StateType(), ready, flags, top->State} : StateState{{}, ready, flags, nullptr};
}

// Taking the entry out before it is pushed again keeps a class on the stack at most once. The
// given flags mark a new entry only; one found on the stack keeps its own.
GameStateManagerNode::Entry GameStateManagerNode::TakeOutOrCreate(TypeToken type, StateSwitchFlagsEnum flags) {
    const auto found = std::find_if(_statesStack.begin(), _statesStack.end(),
                                    [&](const Entry& entry) { return entry->StateType() == type; });
    if (found == _statesStack.end()) return std::make_shared<StateMeta>(StateMeta{&GetState(type), flags});
    Entry entry = *found;
    _statesStack.erase(found);
    return entry;
}

// A group is a non-additive state with the additive ones above it. For A, B and an additive C the
// result is 1, the place of B. An empty stack, or one with only additive states, gives 0.
std::size_t GameStateManagerNode::TopGroupStart() const {
    std::size_t start = _statesStack.size();
    while (start > 0) {
        --start;
        if (!IsAdditive(_statesStack[start]->Flags)) break;
    }
    return start;
}

void GameStateManagerNode::Leave(const Entry& entry, StateSwitchFlagsEnum flags) {
    Merge(_changesFrom, entry->State->CollectDeactivationChanges(), flags);
    // Callers go from the top down, so the leaving hooks later run in that order too.
    _deactivatedStates.push_back(entry);
}

void GameStateManagerNode::Enter(const Entry& entry, StateSwitchFlagsEnum flags) {
    Merge(_changesTo, entry->State->CollectActivationChanges(), flags);
    // Each call replaces the last, so of a whole group only the topmost state gets the activation
    // hooks; the others just add their changes.
    _activated = entry;
}

Task<GameStateManagerNode::Entry> GameStateManagerNode::Run(StackOperation operation) {
    const StateSwitchFlagsEnum flags = operation.Flags;
    _changesFrom.clear();
    _changesTo.clear();
    _deactivatedStates.clear();
    _activated.reset();

    switch (operation.Operation) {
        case OperationEnum::Set: {
            // The target is taken out first, so it is not among the states that are told to leave.
            Entry entry = TakeOutOrCreate(operation.StateTypes.front(), flags);
            if (!IsAdditive(flags) && !_statesStack.empty()) {
                const std::size_t start = TopGroupStart();
                // States that leave here stay on the stack for Back to return to. Setting D over
                // A, B and an additive C makes C and then B leave, and the stack becomes A, B, C,
                // D.
                for (std::size_t i = _statesStack.size(); i-- > start;) Leave(_statesStack[i], flags);
            }
            _statesStack.push_back(entry);
            Enter(entry, flags);
            break;
        }
        case OperationEnum::Reset: {
            Entry entry = TakeOutOrCreate(operation.StateTypes.front(), flags);
            // Unlike Set, this removes what it leaves, so the target ends up alone on the stack.
            while (!_statesStack.empty()) {
                Leave(_statesStack.back(), flags);
                _statesStack.pop_back();
            }
            _statesStack.push_back(entry);
            Enter(entry, flags);
            break;
        }
        case OperationEnum::Back: {
            if (_statesStack.size() < 2) co_return nullptr;
            Leave(_statesStack.back(), flags);
            _statesStack.pop_back();
            // The whole group below comes back, from the bottom up. With A, an additive B and C on
            // the stack, Back removes C and enters A and then B, which becomes the activated
            // state.
            for (std::size_t i = TopGroupStart(); i < _statesStack.size(); ++i) Enter(_statesStack[i], flags);
            break;
        }
        case OperationEnum::Search: {
            if (_statesStack.size() < 2) co_return nullptr;
            const auto wanted = [&](const Entry& entry) {
                const auto& types = operation.StateTypes;
                return std::find(types.begin(), types.end(), entry->StateType()) != types.end();
            };
            // Whole groups are removed from the top until one holds a wanted state. Looking for A
            // in A, additive B, C, additive D removes D and C, then enters A and B.
            while (!_statesStack.empty()) {
                const std::size_t start = TopGroupStart();
                if (std::none_of(_statesStack.begin() + static_cast<std::ptrdiff_t>(start), _statesStack.end(),
                                 wanted)) {
                    while (_statesStack.size() > start) {
                        Leave(_statesStack.back(), flags);
                        _statesStack.pop_back();
                    }
                    continue;
                }
                if (HasFlag(flags, StateSwitchFlagsEnum::KillAdditivesOnBackTo)) {
                    // Only the group's first state is kept; the additive ones above it leave as
                    // well.
                    while (_statesStack.size() > start + 1) {
                        Leave(_statesStack.back(), flags);
                        _statesStack.pop_back();
                    }
                }
                for (std::size_t i = start; i < _statesStack.size(); ++i) Enter(_statesStack[i], flags);
                break;
            }
            break;
        }
        default:
            throw std::out_of_range("Unknown stack operation");
    }

    // Shared copies: the hooks below may request more switches, but nothing can take these away.
    const Entry activated = _activated;
    const std::vector<Entry> left = _deactivatedStates;
    if (activated) Publish(activated, false, flags);

    for (const Entry& entry : left) entry->State->OnBeforeDeactivate();
    // A target that the entering states switch on is not first switched off.
    std::erase_if(_changesFrom, [&](const Change& off) {
        // Only opposite entries cancel out. If a leaving state turns a screen off and an entering
        // one turns it on, the "off" is dropped and the screen stays up; if both turn it off, the
        // entry stays.
        return std::any_of(_changesTo.begin(), _changesTo.end(),
                           [&](const Change& on) { return on.SameType(off) && !(on == off); });
    });
    Changes from = _changesFrom;
    Changes to = _changesTo;

    if (!HasFlag(flags, StateSwitchFlagsEnum::Simultaneous)) {
        // One after the other: everything is switched off and the left states are told before the
        // new state's first hook runs.
        co_await Apply(std::move(from));
        for (const Entry& entry : left) entry->State->OnAfterDeactivate();
        if (activated) activated->State->OnBeforeActivate();
        co_await Apply(std::move(to));
        if (activated) activated->State->OnAfterActivate();
    } else {
        if (activated) activated->State->OnBeforeActivate();
        // Both lists run together, so here OnBeforeActivate comes before the left states'
        // OnAfterDeactivate, which waits for both lists.
        co_await WhenAll(Apply(std::move(from)), Apply(std::move(to)));
        for (const Entry& entry : left) entry->State->OnAfterDeactivate();
        if (activated) activated->State->OnAfterActivate();
    }
    co_return activated;
}

// Takes its list by value, so the coroutine keeps its own copy while it is suspended. The work for
// all changes is gathered first and then awaited together.
Task<> GameStateManagerNode::Apply(Changes changes) {
    std::vector<Task<>> work;
    for (const Change& change : changes) {
        switch (change.ChangeType) {
            case ChangeTypeEnum::Node:
                if (Node* node = _root->GetNodeInChildren(change.Type)) {
                    work.push_back(NodeTree::SetActiveAsync(node, change.SetActive));
                } else {
                    // A missing node is logged and skipped; the other changes still go ahead.
                    Log::Error("Node of type {} not found", change.Type.FullName);
                }
                break;
            case ChangeTypeEnum::UICanvas:
                if (_ui) {
                    work.push_back(IgnoreResult(
                        _ui->ActivateUIControllerAsync(change.Type, change.SetActive, SkipAnimations(change.Flags),
                                                       WaitForControllerBeforeAnimation(change.Flags))));
                }
                break;
        }
    }
    co_await WhenAll(std::move(work));
}

}  // namespace Mitosa::Core
