// What a game state is: the screens and nodes it switches, and four hooks around the switch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/gamestate/game_state_model.h"
#include "core/gamestate/state_switch_flags.h"
#include "core/nodes/inject_target.h"
#include "core/nodes/type_token.h"
#include "foundation/types/dynamic_types_manager.h"

namespace Mitosa::Core {

class Node;

/// What a state asks of the manager that runs it.
class IStateContextProvider {
public:
    virtual ~IStateContextProvider() = default;
    /// The screen controller of exactly that class, as a pointer to that class, or null.
    virtual void* GetUIController(TypeToken controllerType) = 0;
    /// The first node of exactly that class in the tree, parent before children, or null.
    virtual Node* GetNode(TypeToken nodeType) = 0;

    REFLECT_INTERFACE(IStateContextProvider)
};

/// The manager's view of a state.
class IGameState {
public:
    virtual ~IGameState() = default;

    struct Change;
    /// The state's lists, built afresh at every call and handed out as copies.
    virtual std::vector<Change> CollectDeactivationChanges() = 0;
    virtual std::vector<Change> CollectActivationChanges() = 0;
    virtual void Configure(IStateContextProvider* contextProvider) = 0;
    virtual void OnBeforeActivate() = 0;
    virtual void OnAfterActivate() = 0;
    virtual void OnBeforeDeactivate() = 0;
    virtual void OnAfterDeactivate() = 0;

    REFLECT_INTERFACE(IGameState)
};

enum class ChangeTypeEnum : std::int32_t { UICanvas = 0, Node = 1 };
REFLECT_ENUM(ChangeTypeEnum, UICanvas, Node)

/// One entry of a state's list: a screen (by controller class) or a node (by class), switched on or off.
struct IGameState::Change {
    ChangeTypeEnum ChangeType = ChangeTypeEnum::UICanvas;
    TypeToken Type;
    bool SetActive = false;
    /// None as a state writes it; the manager puts the operation's flags here when it merges the entry.
    StateSwitchFlagsEnum Flags = StateSwitchFlagsEnum::None;

    /// The same target.
    bool SameType(const Change& other) const { return ChangeType == other.ChangeType && Type == other.Type; }
    /// The same target switched the same way; the flags take no part.
    bool operator==(const Change& other) const { return SameType(other) && SetActive == other.SetActive; }
    std::size_t Hash() const {
        return std::hash<std::string_view>()(Type.FullName) << ((static_cast<unsigned>(ChangeType) + 4U) % 32U);
    }
};

/// The base of every concrete state. A state does not act by itself: its schemas list changes, which the manager
/// applies; it may also do other work while a list is collected. One instance per class lives for the whole run.
class BaseGameState : public IGameState,
                      public IInjectTarget,
                      public Tools::DynamicTypesManager::IInheritanceCacheable {
public:
    using Change = IGameState::Change;

    /// Filled by injection when the manager starts; states request further switches through it.
    Injected<IGameStateModel> States;

    std::vector<Change> CollectDeactivationChanges() final;
    std::vector<Change> CollectActivationChanges() final;
    void Configure(IStateContextProvider* contextProvider) final { _contextProvider = contextProvider; }

    void OnBeforeActivate() override {}
    void OnAfterActivate() override {}
    void OnBeforeDeactivate() override {}
    void OnAfterDeactivate() override {}

protected:
    virtual void BuildActivationSchema() = 0;
    virtual void BuildDeactivationSchema() = 0;

    /// Only meaningful while a schema is being built.
    template <class T>
    void ActivateUI(bool setActive) {
        _currentSet->push_back({ChangeTypeEnum::UICanvas, TypeToken::Of<T>(), setActive});
    }
    template <class T>
    void ActivateNode(bool setActive) {
        _currentSet->push_back({ChangeTypeEnum::Node, TypeToken::Of<T>(), setActive});
    }

    /// The live screen controller of class `T`, or null.
    template <class T>
    T* GetUI() {
        return static_cast<T*>(_contextProvider->GetUIController(TypeToken::Of<T>()));
    }
    /// The node of class `T` in the tree, or null.
    template <class T>
    T* GetNode() {
        return static_cast<T*>(_contextProvider->GetNode(TypeToken::Of<T>()));
    }

private:
    std::vector<Change> Collect(std::vector<Change>& list, void (BaseGameState::*build)());

    std::vector<Change> _deactivationChanges;
    std::vector<Change> _activationChanges;
    std::vector<Change>* _currentSet = nullptr;
    IStateContextProvider* _contextProvider = nullptr;

    REFLECT_CLASS(BaseGameState, (IGameState, IInjectTarget, Tools::DynamicTypesManager::IInheritanceCacheable),
                  (States), (), ())
};

/// Marks the data of one appearance of a state, such as a popup's request and its answer callback.
class IContext {
public:
    virtual ~IContext() = default;
    REFLECT_INTERFACE(IContext)
};

class IContextedGameState {
public:
    virtual ~IContextedGameState() = default;
    virtual IContext* ContextData() const = 0;
    /// Null leaves the state with no context; an object of another type throws std::bad_cast and changes nothing.
    virtual void SetContextData(IContext* context) = 0;
    REFLECT_INTERFACE(IContextedGameState)
};

/// Marks a contexted state whose context would be shared with another state's of the same class.
class ISharedContextedGameState {
public:
    virtual ~ISharedContextedGameState() = default;
    REFLECT_INTERFACE(ISharedContextedGameState)
};

/// A state that owns a context object from birth. The manager registers it in the root container under its
/// run-time class, so the code that opens a popup and the popup's screen reach the same object.
template <class TContext>
class ContextedGameState : public BaseGameState, public IContextedGameState {
public:
    TContext* Context() const { return _context; }

    IContext* ContextData() const override { return _context; }
    void SetContextData(IContext* context) override {
        if (!context) {
            _context = nullptr;
            return;
        }
        _context = &dynamic_cast<TContext&>(*context);
    }

private:
    std::unique_ptr<TContext> _ownContext = std::make_unique<TContext>();
    TContext* _context = _ownContext.get();

    REFLECT_CLASS(ContextedGameState, (BaseGameState, IContextedGameState), (), (), ())
};

}  // namespace Mitosa::Core
