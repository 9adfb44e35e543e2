/*
 * Loads action sets from JSON and checks both outcomes: a good set gives the objects it describes,
 * and a bad one gives an error that names the place of the mistake. Loading does not throw for bad
 * text; the result carries either the set or the error, and Ok() tells which. The last test goes
 * further and feeds devices, to show that loaded pointer paths resolve to the right device while
 * the engine runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_sets.h"
#include "input_fixture.h"

namespace Mitosa::Testing {
namespace {

using testing::HasSubstr;

using SetJson = InputTest;

TEST_F(SetJson, TheBattleSetLoadsWithItsActionsBindingsAndSchemes) {
    std::unique_ptr<InputActionSet> set = Load(kBattleSet);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Name(), "InputControls");
    ASSERT_EQ(set->Maps().size(), 1u);
    const InputActionMap& battle = set->Map("Battle");
    std::vector<std::string> names;
    for (const auto& action : battle.Actions()) names.push_back(action->Name());
    EXPECT_THAT(names, testing::ElementsAre("Move", "Look", "Shoot", "ShootFast", "Split", "SplitFast"));

    const InputAction& move = battle.Action("Move");
    EXPECT_EQ(move.Type(), InputActionType::Value);
    EXPECT_EQ(move.ValueType(), InputValueType::Vector2);
    EXPECT_TRUE(move.ChecksInitialState());
    // One stick and two composites make three bindings. The keys of a composite are not bindings
    // of their own; they sit in its PartPaths.
    ASSERT_EQ(move.Bindings().size(), 3u);
    EXPECT_EQ(move.Bindings()[0].Path, "<Gamepad>/leftStick");
    EXPECT_EQ(move.Bindings()[1].Name, "WASD");
    // The parts run up, down, left, right, so index 2 is left. Each part holds a list, since it
    // may have several paths.
    EXPECT_EQ(move.Bindings()[1].PartPaths[2], std::vector<std::string>{"<Keyboard>/a"});
    EXPECT_EQ(battle.Action("Split").Type(), InputActionType::Button);
    // FindAction takes "Map/Action" or a bare action name and returns null when nothing matches.
    // The map's own Action() throws instead, so it suits names that are known to exist.
    EXPECT_EQ(set->FindAction("Battle/Shoot"), &battle.Action("Shoot"));
    EXPECT_EQ(set->FindAction("SplitFast"), &battle.Action("SplitFast"));
    EXPECT_EQ(set->FindAction("Battle/Nothing"), nullptr);
    EXPECT_THROW(battle.Action("Nothing"), std::out_of_range);

    ASSERT_NE(set->FindControlScheme("Standalone"), nullptr);
    EXPECT_TRUE(set->FindControlScheme("Standalone")->Devices.empty());
    // The "Mouse" scheme belongs to the pointer set, so looking it up here gives null.
    EXPECT_EQ(set->FindControlScheme("Mouse"), nullptr);
}

TEST_F(SetJson, AMistakeIsAnErrorThatSaysWhereItIs) {
    // Wraps the text of an action in an otherwise valid set, so that the error can come only from
    // the action. Doubled braces are fmt's way to write a literal one. The text may also hold two
    // actions with a comma between them, as the case of the duplicate name does.
    const auto set = [](std::string_view action) {
        return fmt::format(R"({{"name": "S", "maps": [{{"name": "M", "actions": [{}]}}]}})", action);
    };
    struct Case {
        std::string Json;
        std::string Error;
    };
    // The expected text is a fragment of the message, often with the zero-based place in it:
    // "maps[1].name" is the name of the second map. The 200 brackets are properly closed, so that
    // text is refused for its depth and not for its syntax. Slots also count from zero: "touch10"
    // is refused here, while "touch9" loads in the next test.
    const std::vector<Case> cases = {
        {"{\"name\": ", "not valid JSON"},
        {std::string(200, '[') + std::string(200, ']'), "nested deeper"},
        {"[]", "the set: expected an object"},
        {R"({"maps": []})", "the set: missing \"name\""},
        {R"({"name": "S"})", "needs \"maps\""},
        {R"({"name": "S", "mapz": []})", "unknown member \"mapz\""},
        {R"({"name": "S", "maps": [{"name": "M"}, {"name": "M"}]})", "maps[1].name: a second map \"M\""},
        {R"({"name": "S", "controlSchemes": [{"name": "T", "devices": ["Phone"]}], "maps": []})",
         "controlSchemes[0].devices: unknown device \"Phone\""},
        {set(R"({"name": "A"})"), "maps[0].actions[0]: missing \"type\""},
        {set(R"({"name": "A", "type": "Trigger"})"), "actions[0].type: expected one of \"Value\", \"Button\""},
        {set(R"({"name": "A", "type": "Value", "valueType": 3})"), "actions[0].valueType: expected one of"},
        {set(R"({"name": "A", "type": "Value"}, {"name": "A", "type": "Button"})"),
         "actions[1].name: a second action \"A\""},
        {set(R"({"name": "A", "type": "Value", "initialStateCheck": "yes"})"), "expected true or false"},
        {set(R"({"name": "A", "type": "Value", "bindings": ["Keyboard/w"]})"),
         "bindings[0]: \"Keyboard/w\" is not a control path"},
        {set(R"({"name": "A", "type": "Value", "bindings": ["<Joystick>/x"]})"), "unknown device \"Joystick\""},
        {set(R"({"name": "A", "type": "Value", "bindings": ["<Gamepad>/leftStik"]})"),
         "a Gamepad has no control \"leftStik\""},
        {set(R"({"name": "A", "type": "Value", "bindings": ["<Touchscreen>/touch10/press"]})"),
         "no control \"touch10/press\""},
        {set(R"({"name": "A", "type": "Button", "bindings": [{"path": "<Keyboard>/q", "interactions": ["hold"]}]})"),
         "unknown interaction \"hold\""},
        {set(R"({"name": "A", "type": "Value", "bindings": [{"groups": ["T"]}]})"),
         "needs either \"path\" or \"composite\""},
        {set(R"({"name": "A", "type": "Value", "bindings": [{"composite": "Dial", "parts": {}}]})"),
         "bindings[0].composite: no composite is registered as \"Dial\""},
        {set(R"({"name": "A", "type": "Value", "bindings": [{"composite": "2DVector"}]})"), "needs \"parts\""},
        {set(R"({"name": "A", "type": "Value", "bindings": [{"composite": "2DVector", "parts": {"top": "<Keyboard>/w"}}]})"),
         "parts.top: the composite \"2DVector\" has no part \"top\""},
        {set(R"({"name": "A", "type": "Value", "bindings": [{"composite": "2DVector", "parts": {"up": ["<Keyboard>/w", "w"]}}]})"),
         "parts.up[1]: \"w\" is not a control path"},
    };
    for (const Case& test : cases) {
        const InputSetResult result = InputActionSet::Load(test.Json);
        // The cases have no names, so the JSON itself is printed to tell which one failed.
        EXPECT_FALSE(result.Ok()) << test.Json;
        EXPECT_THAT(result.Error, HasSubstr(test.Error)) << test.Json;
    }
}

TEST_F(SetJson, PointerPathsAndAliasesAreAccepted) {
    std::unique_ptr<InputActionSet> set = Load(R"({"name": "S", "maps": [{"name": "M", "actions": [
        {"name": "Point", "type": "Value", "valueType": "Vector2", "bindings": ["<Pointer>/position"]},
        {"name": "Press", "type": "Button", "bindings": ["<Pointer>/press", "<Touchscreen>/touch9/press"]}]}]})");
    ASSERT_NE(set, nullptr);
    InputActionMap& map = set->Map("M");
    map.Enable();

    // A pointer path follows the pointer used last.
    Feed().MouseMoved({30, 40});
    Frame();
    EXPECT_EQ(map.Action("Point").ReadValue<Vector2>(), Vector2(30, 40));
    // The touch makes the touchscreen the pointer used last, so "Point" moves from the mouse's
    // (30, 40) to the finger's (5, 5), and the contact counts as the pointer's press.
    Feed().TouchDown(1, {5, 5});
    Frame();
    EXPECT_EQ(map.Action("Point").ReadValue<Vector2>(), Vector2(5, 5));
    EXPECT_EQ(map.Action("Press").Phase(), InputActionPhase::Performed);
    Feed().TouchUp(1, {5, 5});
    // The finger lifts and the mouse button goes down within one frame. The mouse becomes the
    // pointer again and still has its own position, (30, 40), though it has not moved since.
    // "Press" finds a pressed control when the frame ends, so it is in Performed once more.
    Feed().MouseButtonDown(MouseButton::Left);
    Frame();
    EXPECT_EQ(map.Action("Point").ReadValue<Vector2>(), Vector2(30, 40));
    EXPECT_EQ(map.Action("Press").Phase(), InputActionPhase::Performed);
}

}  // namespace
}  // namespace Mitosa::Testing
