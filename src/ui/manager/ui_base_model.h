// What every screen's view model holds: its state, the animation handshake, its place on its layer.
#pragma once

#include <functional>

#include "binding/binding_target.h"
#include "binding/command_property.h"
#include "binding/properties.h"
#include "engine/base/disposable.h"
#include "ui/manager/ui_sound.h"
#include "ui/manager/ui_types.h"

namespace Mitosa::UI {

/// A binding target: the canvas's bindings find these fields, and the derived screen's, by name. Each screen model
/// is made once, with no arguments, and lives for the whole run. Derived classes describe themselves with
/// `REFLECT_TARGET`.
class UIBaseModel : public Binding::Base::BindingTargetCommon, public IDisposable {
public:
    using BackHotkeyHandler = std::function<bool()>;

    UIStateProperty UIState{UIStateEnum::Closed};
    UICanvasEventCommand UICanvasEvents;
    Binding::CommandProperty<> MoveOnTop;
    UISoundCommand UISound;

    virtual UILayerEnum Layer() const = 0;
    void Dispose() override {}

    void SetBackHotkeyHandler(BackHotkeyHandler handler) { _backHotkeyHandler = std::move(handler); }
    const BackHotkeyHandler& GetBackHotkeyHandler() const { return _backHotkeyHandler; }
    /// Tells the canvas's bindings that properties were replaced.
    void ForceUpdateProperties() { RaiseForceUpdateProperties(); }

    REFLECT_CLASS(UIBaseModel, (Binding::Base::BindingTargetCommon), (UIState, UICanvasEvents, MoveOnTop, UISound), (),
                  ())

private:
    BackHotkeyHandler _backHotkeyHandler;
};

/// A screen or popup. The screen manager feeds `SafeArea`; `Close` is the close button, which the controller
/// answers.
class UIBaseCanvasModel : public UIBaseModel {
public:
    Binding::RectProperty SafeArea;
    std::function<void(const UIShadowRequest&)> Shadow = [](const UIShadowRequest&) {};
    Binding::CommandProperty<> Close;

    REFLECT_CLASS(UIBaseCanvasModel, (UIBaseModel), (SafeArea, Close), (), ())
};

/// A curtain over everything; the game has none, so their list stays empty.
class UIBaseShutterModel : public UIBaseModel {
public:
    UILayerEnum Layer() const final { return UILayerEnum::Topmost; }
    REFLECT_CLASS(UIBaseShutterModel, (UIBaseModel), (), (), ())
};

}  // namespace Mitosa::UI
