/*
 * Carries values between widgets and bound properties, in both directions for the dropdown and the
 * switch and towards the property for the two fixed-value setters. A dropdown rebuilds its options
 * from the list, then follows the list's events, while the user's picks travel back through
 * `OnDropdownChanged`. A switch turns pointer events into one boolean and mirrors it in an
 * animator parameter. `TypedProperty` is asked anew at each use, and a null answer makes the call
 * do nothing. `RegisterWidgetBindingTypes` has to run before templates can name these types.
 */
#include "ui/widgets/widget_bindings.h"

#include <cmath>

#include "binding/property_kinds.h"
#include "binding/widgets/image_bindings.h"
#include "binding/widgets/widget_lookup.h"
#include "engine/canvas/dropdown.h"
#include "engine/scene/animator/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_types.h"
#include "ui/widgets/joystick_binding.h"
#include "ui/widgets/pressed_on_screen_button.h"
#include "ui/widgets/safe_area_binding.h"
#include "ui/widgets/ui_properties.h"

namespace Mitosa::UI {

// Both handlers capture `this`, so neither subscription may outlive the binding.
DropdownBinding::~DropdownBinding() {
    _selectionChanged.Dispose();
    _elementsChanged.Dispose();
}

void DropdownBinding::Awake() {
    _dropdown = Owner().GetComponent<Dropdown>();
    // The dropdown and the folder list are in place before the base's `Awake`, since
    // `RefreshElements` reads both.
    _atlases = Components::SplitNames(Atlases);
    BaseBinding::Awake();
}

void DropdownBinding::Bind(bool /*total*/) {
    IDropdownProperty* property = TypedProperty();
    if (!property) return;
    _selectionChanged = property->OnSelectionIndexChanged.Subscribe([this](int index) { SetSelected(index); });
    _elementsChanged = property->OnElementsChanged.Subscribe([this] { RefreshElements(); });
    // Options first, selection second: the index has to be applied to the new list, not to the one
    // it replaces.
    RefreshElements();
    SetSelected(property->Selected());
}

void DropdownBinding::Unbind(bool /*total*/) {
    _selectionChanged.Dispose();
    _elementsChanged.Dispose();
}

void DropdownBinding::RefreshElements() {
    IDropdownProperty* property = TypedProperty();
    if (!property || !_dropdown) return;
    std::vector<DropdownOption> options;
    options.reserve(property->Count());
    for (std::size_t i = 0; i < property->Count(); ++i) {
        const BaseDropdownElementData& element = property->At(i);
        DropdownOption option;
        option.Text = element.Text.Value().value_or("");
        const Sprite* image = element.Image.Value();
        // The element's own picture wins; the folders are searched only without one, and an option
        // may end up with no picture at all.
        if (!image && element.IconName.Value()) {
            image = Components::AtlasSpriteBinding::FindInAtlases(_atlases, *element.IconName.Value());
        }
        if (image) option.Image = *image;
        option.Tint = element.Color.Value();
        options.push_back(std::move(option));
    }
    _dropdown->SetOptions(std::move(options));
    // Each refresh subscribes again, so the old listener has to go first; otherwise one pick would
    // be reported once per refresh so far.
    _dropdown->RemoveAllListeners();
    _dropdown->Changed.Subscribe([this](int index) { OnDropdownChanged(index); });
}

void DropdownBinding::SetSelected(int index) {
    // An index that the dropdown already shows stops here, so a pick that the property echoes back
    // does not set the widget again.
    if (_dropdown && _dropdown->Value() != index) _dropdown->SetValue(index);
}

void DropdownBinding::OnDropdownChanged(int index) {
    if (IDropdownProperty* property = TypedProperty()) property->SetSelected(index);
}

void ToggleBinding::Awake() {
    _animator = Owner().GetComponent<Animator>();
    BaseBinding::Awake();
}

void ToggleBinding::OnEnable() {
    SetAnimatorParameter();
}

void ToggleBinding::OnValueUpdated() {
    SetAnimatorParameter();
}

void ToggleBinding::SetAnimatorParameter() {
    const Binding::BoolProperty* property = TypedProperty();
    if (!property || !_animator || !_animator->HasParameter(AnimatorParameter)) return;
    _animator->SetBool(AnimatorParameter, property->Value());
}

void ToggleBinding::OnPointerDown(PointerEventData& data) {
    _wasDragEvent = false;
    _dragPos = data.Position;
}

void ToggleBinding::OnDrag(PointerEventData& data) {
    Binding::BoolProperty* property = TypedProperty();
    if (!property || _wasDragEvent) return;
    const float diff = data.Position.x - _dragPos.x;
    // The distance is measured from the press, not from the last event: moves of 6, 6 and 3 pixels
    // add up to 15 and count.
    if (!(std::fabs(diff) >= kDragThreshold)) return;
    _wasDragEvent = true;
    property->SetValue(ActivateSwipeDirection == SwipeDirectionEnum::Left ? diff >= 0.0f : diff < 0.0f);
}

void ToggleBinding::OnPointerUp(PointerEventData& /*data*/) {
    Binding::BoolProperty* property = TypedProperty();
    // A press that moved less than the threshold still counts as a tap.
    if (property && !_wasDragEvent) property->SetValue(!property->Value());
}

void SetIntBinding::SetValue(int value) {
    if (Binding::IntProperty* property = TypedProperty()) property->SetValue(value);
}

void SetStringBinding::SetValue(std::string value) {
    if (Binding::StringProperty* property = TypedProperty()) property->SetValue(std::move(value));
}

void RegisterWidgetBindingTypes() {
    Binding::Base::PropertyKinds& kinds = Binding::Base::PropertyKinds::Current();
    kinds.Register<RoomIdProperty>();
    kinds.Register<RoomTypeProperty>();
    kinds.Register<CameraProperty>();
    kinds.Register<DropdownOptionProperty>();
    kinds.Register<JoystickProperty>();
    SceneTypes& types = SceneTypes::Current();
    types.RegisterComponent<DropdownBinding>();
    types.RegisterComponent<ToggleBinding>();
    types.RegisterComponent<SetIntBinding>();
    types.RegisterComponent<SetStringBinding>();
    types.RegisterComponent<SafeAreaBinding>();
    types.RegisterComponent<JoystickBinding>();
    types.RegisterComponent<PressedOnScreenButton>();
}

}  // namespace Mitosa::UI
