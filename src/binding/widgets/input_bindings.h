// Bindings that show a value on a widget and write the player's changes of it back into the model.
#pragma once

#include <cstdint>
#include <vector>

#include "binding/properties.h"
#include "binding/widgets/widget_binding.h"
#include "engine/base/enum.h"
#include "engine/canvas/button.h"
#include "engine/canvas/event_trigger.h"
#include "engine/canvas/scroll_rect.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text_input.h"

namespace Mitosa::Core::Bindings::Components {

/// Reports a press held on its object: true when the pointer goes down, false when it comes up, both even when the
/// property already holds that value. A press cut short by switching the component or its object off ends as
/// released. The property's own changes are not shown.
class ButtonIsPressedBinding : public BaseBinding<Binding::BoolProperty> {
public:
    REFLECT_CLASS(ButtonIsPressedBinding, (BaseBinding<Binding::BoolProperty>), (), (), ())

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    Handle<EventTrigger> _trigger;
    OwnedSubscription _down;
    OwnedSubscription _up;
};

/// Shows a string property in every input field on its object, of either kind, and, with `ChangePropertyValue`,
/// writes every edit back. Writing back what it has just shown changes nothing, so nothing echoes.
class InputFieldBinding : public BaseBinding<Binding::StringProperty> {
public:
    bool ChangePropertyValue = true;

    REFLECT_CLASS(InputFieldBinding, (BaseBinding<Binding::StringProperty>), (ChangePropertyValue), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnValueUpdated() override;

private:
    void Edited(const std::string& text);

    std::vector<Handle<TextInput>> _fields;
    std::vector<OwnedSubscription> _changed;
};

/// The toggle is on exactly when the value differs from `Invert`; a flip by the player writes back the same way.
class ToggleBoolBinding : public WidgetBinding<Binding::BoolProperty, Toggle> {
public:
    using WidgetBase = WidgetBinding<Binding::BoolProperty, Toggle>;
    bool ChangePropertyValue = true;
    bool Invert = false;

    REFLECT_CLASS(ToggleBoolBinding, (WidgetBase), (ChangePropertyValue, Invert), (), ())

protected:
    void Capture(Toggle& toggle) override;
    void OnDestroy() override;
    void Show(Toggle& toggle, Binding::BoolProperty& property) override;

private:
    OwnedSubscription _changed;
};

/// A float property and a scroll bar's value, each following the other.
class ScrollBarBinding : public WidgetBinding<Binding::FloatProperty, Scrollbar> {
public:
    using WidgetBase = WidgetBinding<Binding::FloatProperty, Scrollbar>;
    REFLECT_CLASS(ScrollBarBinding, (WidgetBase), (), (), ())

protected:
    void Capture(Scrollbar& bar) override;
    void OnDestroy() override;
    void Show(Scrollbar& bar, Binding::FloatProperty& property) override { bar.SetValue(property.Value()); }

private:
    OwnedSubscription _changed;
};

enum class ModeEnum : std::uint8_t { Read, Write };
REFLECT_ENUM(ModeEnum, Read, Write)
enum class OrientationEnum : std::uint8_t { Horizontal, Vertical };
REFLECT_ENUM(OrientationEnum, Horizontal, Vertical)

/// `Read`: the value moves the scroll view along `Orientation`. `Write`: the view's position goes into the property
/// as the player scrolls, and a value moves the view only when its property says `ForceWrite`.
class ScrollRectNormalizedPositionBinding
    : public WidgetBinding<Binding::ScrollRectNormalizedPositionProperty, ScrollRect> {
public:
    using WidgetBase = WidgetBinding<Binding::ScrollRectNormalizedPositionProperty, ScrollRect>;
    ModeEnum Mode = ModeEnum::Read;
    OrientationEnum Orientation = OrientationEnum::Horizontal;

    REFLECT_CLASS(ScrollRectNormalizedPositionBinding, (WidgetBase), (Mode, Orientation), (), ())

protected:
    void Awake() override;
    void OnDestroy() override;
    void Show(ScrollRect& view, Binding::ScrollRectNormalizedPositionProperty& property) override;

private:
    int Axis() const { return Orientation == OrientationEnum::Horizontal ? 0 : 1; }

    OwnedSubscription _changed;
};

}  // namespace Mitosa::Core::Bindings::Components
