/*
 * Defines two input sets as JSON text, and the composite that turns a contact, a position and a
 * movement into one pointer value. Each wrapper constructor loads its text and keeps a pointer to
 * the one map it names, so the map names in the text and in the constructors must agree. The part
 * names in the pointer set, the kParts array and the indices in Evaluate likewise have to stay in
 * step.
 */
#include "battle/input/input_sets.h"

#include <stdexcept>

#include "engine/input/input_system.h"

namespace Mitosa::Battle {

namespace {

// Five touch actions and one for the mouse share the same composite; they differ in their groups
// and control paths. The text is read only at run time, so one that does not load surfaces as the
// exception from InputSetWrapper.
constexpr std::string_view kPointerSet = R"({
  "name": "PointerControls",
  "controlSchemes": [ { "name": "Mouse", "devices": ["Mouse"] }, { "name": "Touch", "devices": ["Touchscreen"] } ],
  "maps": [ { "name": "pointer", "actions": [
    { "name": "leftMouse", "type": "Value", "initialStateCheck": true, "bindings": [ { "composite": "PointerInput",
      "name": "MouseLeft", "groups": ["Mouse"], "parts": { "Contact": "<Mouse>/leftButton",
      "Position": "<Mouse>/position", "Delta": "<Mouse>/delta" } } ] },
    { "name": "point0", "type": "Value", "initialStateCheck": true, "bindings": [ { "composite": "PointerInput",
      "name": "Touch0", "groups": ["Touch"], "parts": { "Contact": "<Touchscreen>/touch0/press",
      "Position": "<Touchscreen>/touch0/position", "Delta": "<Touchscreen>/touch0/delta" } } ] },
    { "name": "point1", "type": "Value", "initialStateCheck": true, "bindings": [ { "composite": "PointerInput",
      "name": "Touch1", "groups": ["Touch"], "parts": { "Contact": "<Touchscreen>/touch1/press",
      "Position": "<Touchscreen>/touch1/position", "Delta": "<Touchscreen>/touch1/delta" } } ] },
    { "name": "point2", "type": "Value", "initialStateCheck": true, "bindings": [ { "composite": "PointerInput",
      "name": "Touch2", "groups": ["Touch"], "parts": { "Contact": "<Touchscreen>/touch2/press",
      "Position": "<Touchscreen>/touch2/position", "Delta": "<Touchscreen>/touch2/delta" } } ] },
    { "name": "point3", "type": "Value", "initialStateCheck": true, "bindings": [ { "composite": "PointerInput",
      "name": "Touch3", "groups": ["Touch"], "parts": { "Contact": "<Touchscreen>/touch3/press",
      "Position": "<Touchscreen>/touch3/position", "Delta": "<Touchscreen>/touch3/delta" } } ] },
    { "name": "point4", "type": "Value", "initialStateCheck": true, "bindings": [ { "composite": "PointerInput",
      "name": "Touch4", "groups": ["Touch"], "parts": { "Contact": "<Touchscreen>/touch4/press",
      "Position": "<Touchscreen>/touch4/position", "Delta": "<Touchscreen>/touch4/delta" } } ] }
  ] } ] })";

// Move can come from the left stick, WASD or the arrow keys, while Look, ShootFast and SplitFast
// have gamepad bindings only. The press interaction is on the shoulder and trigger bindings, not
// on the keys.
constexpr std::string_view kBattleSet = R"({
  "name": "InputControls",
  "controlSchemes": [ { "name": "Touch" }, { "name": "Standalone" } ],
  "maps": [ { "name": "Battle", "actions": [
    { "name": "Move", "type": "Value", "valueType": "Vector2", "initialStateCheck": true, "bindings": [
      "<Gamepad>/leftStick",
      { "composite": "2DVector", "name": "WASD", "parts": { "up": "<Keyboard>/w", "down": "<Keyboard>/s",
        "left": "<Keyboard>/a", "right": "<Keyboard>/d" } },
      { "composite": "2DVector", "name": "Arrows", "parts": { "up": "<Keyboard>/upArrow",
        "down": "<Keyboard>/downArrow", "left": "<Keyboard>/leftArrow", "right": "<Keyboard>/rightArrow" } } ] },
    { "name": "Look", "type": "Value", "valueType": "Vector2", "initialStateCheck": true,
      "bindings": [ "<Gamepad>/rightStick" ] },
    { "name": "Shoot", "type": "Button", "bindings": [ "<Keyboard>/space",
      { "path": "<Gamepad>/rightShoulder", "interactions": ["press"] } ] },
    { "name": "ShootFast", "type": "Button",
      "bindings": [ { "path": "<Gamepad>/leftShoulder", "interactions": ["press"] } ] },
    { "name": "Split", "type": "Button", "bindings": [ "<Keyboard>/q",
      { "path": "<Gamepad>/rightTrigger", "interactions": ["press"] } ] },
    { "name": "SplitFast", "type": "Button",
      "bindings": [ { "path": "<Gamepad>/leftTrigger", "interactions": ["press"] } ] }
  ] } ] })";

// The order gives the index that Evaluate reads by: 0 for contact, 1 for position, 2 for delta.
// Reordering it alone would feed a control to the wrong field.
constexpr std::string_view kParts[] = {"Contact", "Position", "Delta"};

}  // namespace

std::span<const std::string_view> PointerInputComposite::PartNames() const {
    return kParts;
}

InputValue PointerInputComposite::Evaluate(const CompositeParts& parts) const {
    return InputValue::Of(PointerInput{parts.IsPressed(0), parts.ReadVector2(1), parts.ReadVector2(2)});
}

float PointerInputComposite::Magnitude(const CompositeParts& /*parts*/, const InputValue& value) const {
    const auto pointer = value.Get<PointerInput>();
    // Contact or movement counts as fully actuated: a mouse moved with no button held gives 1, as
    // does a finger resting still, and a pointer that neither touches nor moves gives 0.
    return pointer.HasContact || pointer.Delta != Vector2(0.0f) ? 1.0f : 0.0f;
}

void RegisterPointerComposite() {
    // The factory makes a new composite on every call, and the registration goes to the input
    // system that is current when this runs.
    InputSystem::Current().RegisterComposite(std::string(PointerInputComposite::kName),
                                             [] { return std::make_unique<PointerInputComposite>(); });
}

InputSetWrapper::InputSetWrapper(std::string_view json, std::string_view mapName) {
    InputSetResult result = InputActionSet::Load(json);
    // The text is compiled in, so a failed load is a programming error and ends construction.
    if (!result) throw std::logic_error("The program's own input set does not read: " + result.Error);
    _set = std::move(result.Set);
    // Taken from _set after the move, since result no longer owns the set; the map pointer is good
    // only as long as _set keeps it.
    _map = &_set->Map(mapName);
}

PointerControls::PointerControls() : InputSetWrapper(kPointerSet, "pointer") {}

PlayerControls::PlayerControls() : InputSetWrapper(kBattleSet, "Battle") {}

}  // namespace Mitosa::Battle
