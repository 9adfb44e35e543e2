// A screen's requests for sounds: button taps and window open and close.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>

#include "binding/property.h"
#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "foundation/rx/observable.h"
#include "foundation/rx/observer_list.h"

namespace Mitosa::UI {

enum class UISoundsEnum : std::int32_t {
    None = 0,
    DefaultBtn = 1,
    TabSelect = 2,
    MouseClick = 3,
    WindowClose = 4,
    WindowOpen = 5,
};
REFLECT_ENUM(UISoundsEnum, None, DefaultBtn, TabSelect, MouseClick, WindowClose, WindowOpen)

struct UISoundData {
    bool UseCustomClip = false;
    UISoundsEnum UISound = UISoundsEnum::None;
};

/// The model's sound channel. Nothing in the game plays what it carries yet: a sound player would subscribe here.
/// A new observer is handed nothing; `IsEmpty` is always false, so a condition never reads it as absent.
class UISoundCommand : public Binding::Base::IProperty,
                       public Binding::Base::ICommand,
                       public Rx::Observable<UISoundData> {
public:
    UISoundCommand()
        : Rx::Observable<UISoundData>(
              [this](Rx::Observer<UISoundData> observer) { return _observers.Subscribe(std::move(observer)); }) {}

    void Invoke(const UISoundData& sound) {
        _onValueChanged.Raise();
        _observers.Invoke(sound);
    }

    DisposableHandle SubscribeOnValueChanged(std::function<void()> handler) override {
        return _onValueChanged.Subscribe(std::move(handler));
    }
    Binding::Base::Text ToString() const override { return std::string("UISoundCommand"); }
    std::any ToObject() const override { return this; }
    bool IsEmpty() const override { return false; }

private:
    Event<> _onValueChanged;
    Rx::ObserverList<UISoundData> _observers;
};

}  // namespace Mitosa::UI
