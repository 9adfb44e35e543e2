// Bindings of the interactive widgets: a dropdown fed by a list, a switch, and fixed values written on an event.
#pragma once

#include <string>
#include <vector>

#include "binding/base_binding.h"
#include "binding/properties.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "engine/canvas/pointer_event.h"
#include "ui/widgets/dropdown_list_property.h"

namespace Mitosa {
class Animator;
class Dropdown;
}  // namespace Mitosa

namespace Mitosa::UI {

namespace Components = ::Mitosa::Core::Bindings::Components;

/// Shows the list's elements as the dropdown's options (an element without a picture takes the sprite named by
/// `IconName` from the first of `Atlases` that has one) and keeps the two selections equal. It follows only the
/// list's own events.
class DropdownBinding : public Components::BaseBinding<IDropdownProperty> {
public:
    DropdownBinding() = default;
    DropdownBinding(const DropdownBinding& other) : BaseBinding(other), Atlases(other.Atlases) {}
    ~DropdownBinding() override;

    /// Folders of sprites, separated by commas: "Flags" finds "Flags/ru".
    std::string Atlases;

    REFLECT_CLASS(DropdownBinding, (Components::BaseBinding<IDropdownProperty>), (Atlases), (), ())

protected:
    void Awake() override;
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    void RefreshElements();
    void SetSelected(int index);
    void OnDropdownChanged(int index);

    Dropdown* _dropdown = nullptr;
    std::vector<std::string> _atlases;
    DisposableHandle _selectionChanged;
    DisposableHandle _elementsChanged;
};

enum class SwipeDirectionEnum : std::int32_t { Left = 0, Right = 1 };
REFLECT_ENUM(SwipeDirectionEnum, Left, Right)

/// A switch: a tap flips the value; a horizontal drag of 15 pixels or more sets it by direction, once a press. With
/// `Left` a drag to the right switches on; with `Right` a drag to the left does. The animator's boolean
/// `AnimatorParameter` shows the value.
class ToggleBinding : public Components::BaseBinding<Binding::BoolProperty>,
                      public IPointerDownHandler,
                      public IDragHandler,
                      public IPointerUpHandler {
public:
    static constexpr float kDragThreshold = 15.0f;

    ToggleBinding() = default;
    ToggleBinding(const ToggleBinding& other)
        : BaseBinding(other),
          AnimatorParameter(other.AnimatorParameter),
          ActivateSwipeDirection(other.ActivateSwipeDirection) {}

    std::string AnimatorParameter = "On";
    SwipeDirectionEnum ActivateSwipeDirection = SwipeDirectionEnum::Right;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    REFLECT_CLASS(ToggleBinding, (Components::BaseBinding<Binding::BoolProperty>),
                  (AnimatorParameter, ActivateSwipeDirection), (), ())

protected:
    void Awake() override;
    void OnEnable() override;
    void OnValueUpdated() override;

private:
    void SetAnimatorParameter();

    Vector2 _dragPos{0.0f};
    bool _wasDragEvent = false;
    Animator* _animator = nullptr;
};

/// Writes a fixed number into its property when a widget event calls `SetValue` (a tab button, say).
class SetIntBinding : public Components::BaseBinding<Binding::IntProperty> {
public:
    void SetValue(int value);
    REFLECT_CLASS(SetIntBinding, (Components::BaseBinding<Binding::IntProperty>), (SetValue), (), ())
};

class SetStringBinding : public Components::BaseBinding<Binding::StringProperty> {
public:
    void SetValue(std::string value);
    REFLECT_CLASS(SetStringBinding, (Components::BaseBinding<Binding::StringProperty>), (SetValue), (), ())
};

/// Makes the widget bindings known to templates.
void RegisterWidgetBindingTypes();

}  // namespace Mitosa::UI
