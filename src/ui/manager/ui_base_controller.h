// The logic half of a screen: it fills the model, answers its commands and runs the open and close sequences.
#pragma once

#include <cstdint>

#include "core/nodes/inject_target.h"
#include "engine/base/disposable.h"
#include "engine/base/task.h"
#include "foundation/rx/composite_disposable.h"
#include "ui/manager/ui_base_model.h"
#include "ui/manager/ui_screen_manager.h"
#include "ui/manager/ui_types.h"

namespace Mitosa::UI {

template <class T = void>
class UIBaseController;

/// One per screen, made once with no arguments and injected before anything else runs. The screen manager hands
/// it the manager (`SetProvider`) once every canvas exists.
///
/// Open and close calls may overlap: each new call that starts a sequence overtakes the ones before, which then
/// end without setting the state or running hooks (their answer is the state at that moment). The activation
/// hooks (`OnAfterActivate` and one per-frame call) run once per opening, whichever call completes it, and the
/// deactivation hooks once per closing.
template <>
class UIBaseController<void> : public Core::IInjectTarget, public IDisposable {
public:
    UIBaseController() = default;
    UIBaseController(const UIBaseController&) = delete;
    UIBaseController& operator=(const UIBaseController&) = delete;
    ~UIBaseController() override = default;

    /// Kept until shutdown: what `OnModelSet` subscribes.
    Rx::CompositeDisposable Disposables;
    /// Cleared after each closing: what an opening subscribes.
    Rx::CompositeDisposable DeactivateDisposables;

    void Dispose() override;

    virtual UIBaseModel* BaseModel() const = 0;
    UIStateEnum State() const { return BaseModel()->UIState.Value(); }
    /// Anything but closed.
    bool IsActive() const { return State() != UIStateEnum::Closed; }

    virtual void SetProvider(IUIScreenManager& manager) = 0;
    /// Starts an open or close sequence without waiting for it.
    void ActivateUI(bool setActive);
    /// Ends with the screen's state when the sequence ends.
    Task<UIStateEnum> ActivateUIAsync(bool setActive, bool skipAnimations, bool waitForController);
    /// The per-frame hook while the screen is not closed.
    virtual void OnUpdate() {}

    void DEBUG_ForceSetState(UIStateEnum state) { BaseModel()->UIState.SetValue(state); }

    REFLECT_INJECTABLE(UIBaseController, (Core::IInjectTarget), (), (), ())

protected:
    virtual bool HandleBackHotkey() { return false; }
    virtual Task<> OnActivate() { return CompletedTask(); }
    virtual void OnAfterActivate() {}
    virtual Task<> OnDeactivate() { return CompletedTask(); }
    virtual void OnAfterDeactivate() {}
    virtual void OnOpened() {}

private:
    Task<UIStateEnum> Open(bool skipAnimations, bool waitForController);
    Task<UIStateEnum> Close(bool skipAnimations);
    /// Ends when the canvas answers `event`, or at once when skipping, or when a later call overtakes this one.
    Task<> WaitCanvasEvent(UICanvasEventEnum event, bool skip, std::uint64_t ticket);
    bool Overtaken(std::uint64_t ticket) const { return ticket != _sequence; }
    std::uint64_t Overtake();

    std::uint64_t _sequence = 0;
    Event<> _overtaken;
    /// The activation hooks have run for the present opening.
    bool _activationHooksRan = false;
};

/// A screen whose model is a `T`. A derived screen describes itself with `REFLECT_INJECTABLE`, naming
/// `UIBaseController<TModel>` as its base.
template <class T>
class UIBaseController : public UIBaseController<> {
public:
    T* Model = nullptr;

    UIBaseModel* BaseModel() const override { return Model; }

    /// Runs once, after every canvas exists: takes the model and runs `OnModelSet`.
    void SetProvider(IUIScreenManager& manager) override {
        _provider = &manager;
        Model = manager.GetModel<T>();
        OnModelSet();
    }

    REFLECT_CLASS(UIBaseController, (UIBaseController<>), (), (), ())

protected:
    /// Subscriptions made here belong in `Disposables`.
    virtual void OnModelSet() = 0;

    IUIScreenManager* _provider = nullptr;
};

}  // namespace Mitosa::UI
