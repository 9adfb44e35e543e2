#include <gtest/gtest.h>

#include "engine/canvas/input_field.h"
#include "engine/input/clipboard.h"
#include "engine/scene/scene_object.h"
#include "event_fixture.h"

namespace Mitosa {
namespace {

using Testing::EventTest;

class InputFieldTest : public EventTest {
protected:
    InputFieldTest() {
        Canvas& canvas = MakeHitCanvas();
        UIImage& background = ImageBox(canvas.Owner(), {0, 0}, {300, 40}, "Field");
        _field = &background.Owner().AddComponent<InputField>();
        _field->TargetGraphic = &background;
        _label = &Box(background.Owner(), {0, 0}, {280, 30}, "Text").AddComponent<Label>();
        _label->RaycastTarget = false;
        _field->TextComponent = _label;
        _field->Changed.Subscribe([this](const std::string& text) { _changes.push_back(text); });
        _field->Submitted.Subscribe([this](const std::string& text) { _submitted.push_back(text); });
        Frame();
    }

    void Type(std::string_view text) {
        Feed().TextInput(text);
        Frame();
    }
    void Keys(std::initializer_list<Key> keys) {
        for (const Key key : keys) {
            Feed().KeyDown(key);
            Feed().KeyUp(key);
        }
        Frame();
    }

    InputField* _field;
    Label* _label;
    std::vector<std::string> _changes;
    std::vector<std::string> _submitted;
};

TEST_F(InputFieldTest, TypesAndEditsCyrillicWholeCharactersAtATime) {
    Type("ignored before focus");
    EXPECT_EQ(_field->Text(), "");

    Click({640, 360});
    ASSERT_TRUE(_field->IsFocused());
    Type("Привет");
    Keys({Key::Backspace});
    EXPECT_EQ(_field->Text(), "Приве");
    Keys({Key::Home, Key::RightArrow, Key::Delete});
    EXPECT_EQ(_field->Text(), "Пиве");
    Type("é\n");  // a line break is not kept
    EXPECT_EQ(_field->Text(), "Пéиве");
    EXPECT_EQ(_label->Text(), "Пéиве");
    EXPECT_EQ(_changes, (std::vector<std::string>{"Привет", "Приве", "Пиве", "Пéиве"}));

    Keys({Key::Enter});
    EXPECT_EQ(_submitted, std::vector<std::string>{"Пéиве"});
    EXPECT_FALSE(_field->IsFocused());
}

TEST_F(InputFieldTest, CopiesItsTextAndPastesAtTheCaretWithinTheLimit) {
    _field->CharacterLimit = 8;
    _field->ActivateInputField();
    Type("ёж");
    Feed().KeyDown(Key::LeftCtrl);
    Keys({Key::C});
    EXPECT_EQ(Clipboard::Current().Text(), "ёж");

    Clipboard::Current().SetText("Дом\nи сад");
    Keys({Key::Home, Key::V});
    Feed().KeyUp(Key::LeftCtrl);
    EXPECT_EQ(_field->Text(), "Доми сёж") << "a line break is left out and the limit holds";
    Keys({Key::V});
    EXPECT_EQ(_field->Text(), "Доми сёж") << "without Ctrl, V is only a key";
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndCodeRaisesOnlyRealChanges) {
    _field->CharacterLimit = 4;
    _field->ActivateInputField();
    Type("ab😀cd");  // the emoji takes two units: "ab😀" fills the field
    EXPECT_EQ(_field->Text(), "ab😀");
    Keys({Key::Backspace});
    EXPECT_EQ(_field->Text(), "ab");

    _field->SetText("ab");
    _field->SetTextWithoutNotify("xyz");
    _field->SetText("too long for it");
    EXPECT_EQ(_field->Text(), "too ");
    EXPECT_EQ(_changes, (std::vector<std::string>{"ab😀", "ab", "too "}));
}

TEST_F(InputFieldTest, APressElsewhereLetsGoOfTheKeyboard) {
    int selected = 0, deselected = 0;
    _field->SelectedEvent.Subscribe([&](const std::string&) { ++selected; });
    _field->Deselected.Subscribe([&](const std::string&) { ++deselected; });
    Click({640, 360});
    Click({100, 100});
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(deselected, 1);
    EXPECT_FALSE(_field->IsFocused());
    Type("lost");
    EXPECT_EQ(_field->Text(), "");

    // A field that is not interactable does not take the keyboard.
    _field->SetInteractable(false);
    Click({640, 360});
    EXPECT_FALSE(_field->IsFocused());
}

}  // namespace
}  // namespace Mitosa
