// The game's two action sets (the pointer set cut to two touches), as the battle code holds them: a test that
// they load and behave keeps the format honest.
#pragma once

namespace Mitosa::Testing {

// Tests rely on details of this text, so change both together. The order of the actions is
// compared as a list. "Move" has three bindings, since a composite counts as one however many keys
// it has: the stick is 0, "WASD" is 1 and "Arrows" is 2, and the left key is part 2 of "WASD". A
// binding is either a bare path or an object, which is needed to add interactions, groups or
// composite parts. The schemes name no devices, which must load as an empty list. "Split" on the
// right trigger is what the on-screen button drives.
inline constexpr const char* kBattleSet = R"({
  "name": "InputControls",
  "controlSchemes": [{"name": "Touch"}, {"name": "Standalone"}],
  "maps": [{
    "name": "Battle",
    "actions": [
      {"name": "Move", "type": "Value", "valueType": "Vector2", "initialStateCheck": true, "bindings": [
        "<Gamepad>/leftStick",
        {"composite": "2DVector", "name": "WASD", "parts": {
          "up": "<Keyboard>/w", "down": "<Keyboard>/s", "left": "<Keyboard>/a", "right": "<Keyboard>/d"}},
        {"composite": "2DVector", "name": "Arrows", "parts": {
          "up": "<Keyboard>/upArrow", "down": "<Keyboard>/downArrow",
          "left": "<Keyboard>/leftArrow", "right": "<Keyboard>/rightArrow"}}]},
      {"name": "Look", "type": "Value", "valueType": "Vector2", "initialStateCheck": true,
       "bindings": ["<Gamepad>/rightStick"]},
      {"name": "Shoot", "type": "Button", "bindings": [
        "<Keyboard>/space", {"path": "<Gamepad>/rightShoulder", "interactions": ["press"]}]},
      {"name": "ShootFast", "type": "Button",
       "bindings": [{"path": "<Gamepad>/leftShoulder", "interactions": ["press"]}]},
      {"name": "Split", "type": "Button", "bindings": [
        "<Keyboard>/q", {"path": "<Gamepad>/rightTrigger", "interactions": ["press"]}]},
      {"name": "SplitFast", "type": "Button",
       "bindings": [{"path": "<Gamepad>/leftTrigger", "interactions": ["press"]}]}
    ]
  }]
})";

/// Needs the "PointerInput" composite registered first.
inline constexpr const char* kPointerSet = R"({
  "name": "PointerControls",
  "controlSchemes": [{"name": "Mouse", "devices": ["Mouse"]}, {"name": "Touch", "devices": ["Touchscreen"]}],
  "maps": [{
    "name": "pointer",
    "actions": [
      {"name": "leftMouse", "type": "Value", "initialStateCheck": true, "bindings": [
        {"composite": "PointerInput", "name": "MouseLeft", "groups": ["Mouse"], "parts": {
          "contact": "<Mouse>/leftButton", "position": "<Mouse>/position", "delta": "<Mouse>/delta"}}]},
      {"name": "point0", "type": "Value", "initialStateCheck": true, "bindings": [
        {"composite": "PointerInput", "name": "Touch0", "groups": ["Touch"], "parts": {
          "contact": "<Touchscreen>/touch0/press", "position": "<Touchscreen>/touch0/position",
          "delta": "<Touchscreen>/touch0/delta"}}]},
      {"name": "point1", "type": "Value", "initialStateCheck": true, "bindings": [
        {"composite": "PointerInput", "name": "Touch1", "groups": ["Touch"], "parts": {
          "contact": "<Touchscreen>/touch1/press", "position": "<Touchscreen>/touch1/position",
          "delta": "<Touchscreen>/touch1/delta"}}]}
    ]
  }]
})";

}  // namespace Mitosa::Testing
