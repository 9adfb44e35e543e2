// The shape shared by the widget bindings: a property of one kind shown on one widget of the binding's own object.
#pragma once

#include <utility>

#include "binding/base_binding.h"
#include "binding/bool_binding.h"
#include "engine/base/disposable.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Core::Bindings::Components {

/// A subscription a component holds for itself: it ends when replaced, reset or destroyed, and a copy of the
/// component (a cloned row) starts without one instead of sharing the original's.
class OwnedSubscription {
public:
    OwnedSubscription() = default;
    OwnedSubscription(const OwnedSubscription&) {}
    OwnedSubscription& operator=(const OwnedSubscription&) = delete;
    ~OwnedSubscription() { Reset(); }

    OwnedSubscription& operator=(DisposableHandle handle) {
        Reset();
        _handle = std::move(handle);
        return *this;
    }
    void Reset() {
        _handle.Dispose();
        _handle = {};
    }

private:
    DisposableHandle _handle;
};

/// Finds its widget `W` on its own object when it wakes, before the property is looked up, and hands every value
/// of its `P` to `Show`. A missing widget or property shows nothing. The widget is held by a checked handle, so
/// one destroyed before the binding is simply gone.
template <class P, class W>
class WidgetBinding : public BaseBinding<P> {
public:
    REFLECT_CLASS(WidgetBinding, (BaseBinding<P>), (), (), ())

protected:
    void Awake() override {
        _widget = this->Owner().template GetComponent<W>();
        if (W* widget = Widget()) Capture(*widget);
        BaseBinding<P>::Awake();
    }
    /// Notes what the widget held when the binding woke, before the first value reaches it.
    virtual void Capture(W& /*widget*/) {}
    void OnValueUpdated() override {
        W* widget = Widget();
        P* property = this->TypedProperty();
        if (widget && property) Show(*widget, *property);
    }
    virtual void Show(W& widget, P& property) = 0;
    W* Widget() const { return _widget.Get(); }

private:
    Handle<W> _widget;
};

/// The same for a yes or no of `BoolBinding`: `Show` hears each decision that differs from the one before.
template <class W>
class WidgetBoolBinding : public BoolBinding {
public:
    REFLECT_CLASS(WidgetBoolBinding, (BoolBinding), (), (), ())

protected:
    void Awake() override {
        _widget = Owner().template GetComponent<W>();
        if (W* widget = Widget()) Capture(*widget);
        BoolBinding::Awake();
    }
    virtual void Capture(W& /*widget*/) {}
    void OnValueUpdated() override {
        if (W* widget = Widget()) Show(*widget, BoolValue());
    }
    virtual void Show(W& widget, bool value) = 0;
    W* Widget() const { return _widget.Get(); }

private:
    Handle<W> _widget;
};

}  // namespace Mitosa::Core::Bindings::Components
