/*
 * Runs a screen's open and close sequences against its model's state and the canvas.
 * ActivateUIAsync picks Open or Close. A call that starts a sequence takes a ticket from Overtake,
 * starts the controller's own work, requests an animation over UICanvasEvents and waits for the
 * answer. It sets the final state and runs the hooks only if its ticket is still the newest, so
 * the ticket has to be compared again after the waits. Overlapping calls share _sequence and
 * _overtaken for this.
 */
#include "ui/manager/ui_base_controller.h"

#include "engine/base/task_completion_source.h"
#include "engine/base/waits.h"

namespace Mitosa::UI {

void UIBaseController<>::Dispose() {
    Disposables.Dispose();
    DeactivateDisposables.Dispose();
}

void UIBaseController<>::ActivateUI(bool setActive) {
    FireAndForget(ActivateUIAsync(setActive, false, false));
}

Task<UIStateEnum> UIBaseController<>::ActivateUIAsync(bool setActive, bool skipAnimations, bool waitForController) {
    return setActive ? Open(skipAnimations, waitForController) : Close(skipAnimations);
}

// The count goes up before the event is raised, so a waiting call that checks its ticket in the
// handler already finds it old. If a close holds ticket 4, a new open gets 5, and the close stops
// waiting because 4 differs from 5.
std::uint64_t UIBaseController<>::Overtake() {
    const std::uint64_t ticket = ++_sequence;
    _overtaken.Raise();
    return ticket;
}

Task<> UIBaseController<>::WaitCanvasEvent(UICanvasEventEnum event, bool skip, std::uint64_t ticket) {
    if (skip) co_return;
    TaskCompletionSource<> done;
    DisposableHandle answered = BaseModel()->UICanvasEvents.Subscribe([done, event](UICanvasEventEnum value) mutable {
        if (value == event) done.TrySetResult();
    });
    DisposableHandle overtaken = _overtaken.Subscribe([done, ticket, this]() mutable {
        if (Overtaken(ticket)) done.TrySetResult();
    });
    // Ends both subscriptions however the coroutine is left; the second handler holds a pointer to
    // this controller.
    struct Release {
        DisposableHandle& A;
        DisposableHandle& B;
        ~Release() {
            A.Dispose();
            B.Dispose();
        }
    } release{answered, overtaken};
    co_await done;
}

Task<UIStateEnum> UIBaseController<>::Open(bool skipAnimations, bool waitForController) {
    UIBaseModel& model = *BaseModel();
    // Read before MoveOnTop, whose handlers may change the state. The switch reads the state anew,
    // while this value still tells where the call began.
    const UIStateEnum previous = model.UIState.Value();
    model.MoveOnTop.Invoke();
    switch (model.UIState.Value()) {
        case UIStateEnum::Closing:
        case UIStateEnum::Closed:
            model.UIState.SetValue(UIStateEnum::Opening);
            break;
        case UIStateEnum::Opening:
            co_await model.UIState.FirstAsync([](UIStateEnum state) { return state == UIStateEnum::Opened; });
            co_return UIStateEnum::Opened;
        case UIStateEnum::Opened:
            co_return UIStateEnum::Opened;
        case UIStateEnum::Init:
            break;
    }
    const std::uint64_t ticket = Overtake();
    // Reopening from Closing leaves the flag alone and skips OnActivate. Hooks that ran before
    // that close are not repeated, and hooks that an interrupted opening never reached are still
    // due.
    if (previous == UIStateEnum::Closed) _activationHooksRan = false;
    Task<> controller = previous == UIStateEnum::Closed ? OnActivate() : CompletedTask();
    co_await NextFrame();
    if (waitForController) {
        co_await std::move(controller);
        if (Overtaken(ticket)) co_return model.UIState.Value();
        // The wait is set up before the request goes out, because a canvas may answer inside
        // Invoke, as UICanvasInstantBinding does, and that answer would be missed.
        Task<> animation = WaitCanvasEvent(UICanvasEventEnum::OpenAnimationCompleted, skipAnimations, ticket);
        model.UICanvasEvents.Invoke(UICanvasEventEnum::RequestOpenAnimation);
        co_await std::move(animation);
    } else {
        Task<> animation = WaitCanvasEvent(UICanvasEventEnum::OpenAnimationCompleted, skipAnimations, ticket);
        model.UICanvasEvents.Invoke(UICanvasEventEnum::RequestOpenAnimation);
        co_await std::move(controller);
        co_await std::move(animation);
    }
    if (Overtaken(ticket)) co_return model.UIState.Value();
    model.UIState.SetValue(UIStateEnum::Opened);
    model.SetBackHotkeyHandler([this] { return HandleBackHotkey(); });
    if (!_activationHooksRan) {
        _activationHooksRan = true;
        OnAfterActivate();
        OnUpdate();
    }
    OnOpened();
    co_return model.UIState.Value();
}

Task<UIStateEnum> UIBaseController<>::Close(bool skipAnimations) {
    UIBaseModel& model = *BaseModel();
    const UIStateEnum previous = model.UIState.Value();
    switch (previous) {
        case UIStateEnum::Opening:
        case UIStateEnum::Opened:
            model.UIState.SetValue(UIStateEnum::Closing);
            break;
        case UIStateEnum::Closing:
            co_await model.UIState.FirstAsync([](UIStateEnum state) { return state == UIStateEnum::Closed; });
            co_return UIStateEnum::Closed;
        case UIStateEnum::Closed:
            co_return UIStateEnum::Closed;
        case UIStateEnum::Init:
            break;
    }
    const std::uint64_t ticket = Overtake();
    Task<> controller = OnDeactivate();
    co_await NextFrame();
    Task<> animation = WaitCanvasEvent(UICanvasEventEnum::CloseAnimationCompleted, skipAnimations, ticket);
    model.UICanvasEvents.Invoke(UICanvasEventEnum::RequestCloseAnimation);
    co_await std::move(controller);
    co_await std::move(animation);
    // A reopening during the close has already set Opening; without this check the older close
    // would put Closed over it.
    if (Overtaken(ticket)) co_return model.UIState.Value();
    model.UIState.SetValue(UIStateEnum::Closed);
    if (previous != UIStateEnum::Closed) {
        _activationHooksRan = false;
        OnAfterDeactivate();
        DeactivateDisposables.Clear();
    }
    co_return model.UIState.Value();
}

}  // namespace Mitosa::UI
