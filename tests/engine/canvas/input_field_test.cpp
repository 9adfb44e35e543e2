#include <gtest/gtest.h>

#include <optional>

#include "engine/canvas/button.h"
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/input_field.h"
#include "engine/input/clipboard.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene_object.h"
#include "event_fixture.h"

namespace Mitosa {
namespace {

using Testing::EventTest;

/// Every character is 10 wide, whatever its script, and a line is 20 high.
class CharacterWidthLayout : public ILabelLayout {
public:
    static constexpr float kAdvance = 10, kLine = 20;

    // Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx.
    // "ёж" is 4 bytes but 2 characters, so it measures 20 by 20. An empty text is 0 wide and still
    // one line high.
    Vector2 Measure(std::string_view text, const LabelStyle&, float) const override {
        const auto characters = std::ranges::count_if(text, [](char c) { return (c & 0xC0) != 0x80; });
        return {float(characters) * kAdvance, kLine};
    }
    // Draws nothing and only notes where the text would have gone. The clip is copied because the
    // draw data merely points to it, and a test reads it after the call; with no clip the note is
    // empty.
    void Emit(std::string_view, const LabelStyle&, const Rect& area, const UiDraw& draw) const override {
        LastArea = area;
        LastClip = draw.Clip ? std::optional<Rect>(*draw.Clip) : std::nullopt;
    }

    // Mutable because Emit is const in the interface.
    mutable Rect LastArea;
    mutable std::optional<Rect> LastClip;
};

class InputFieldTest : public EventTest {
protected:
    // The layouts hold a pointer to _layout. This body runs before the members are destroyed, so
    // the pointer is withdrawn while it is still valid.
    ~InputFieldTest() override { LabelLayouts::Current().Use(nullptr); }

    InputFieldTest() {
        // Comes before the field is made, so the label is never measured with another layout.
        LabelLayouts::Current().Use(&_layout);
        _field = &AddField(MakeHitCanvas().Owner(), {0, 0});
        _label = _field->TextComponent.Get();
        _field->Changed.Subscribe([this](const std::string& text) { _changes.push_back(text); });
        _field->Submitted.Subscribe([this](const std::string& text) { _submitted.push_back(text); });
        Frame();
    }

    /// A field 300 by 40 around `position` from the canvas's centre, its label 280 wide.
    InputField& AddField(SceneObject& parent, Vector2 position) {
        UIImage& background = ImageBox(parent, position, {300, 40}, "Field");
        InputField& field = background.Owner().AddComponent<InputField>();
        field.TargetGraphic = &background;
        Label& label = Box(background.Owner(), {0, 0}, {280, 30}, "Text").AddComponent<Label>();
        // With the label out of the way a press lands on the background, whose object holds the
        // field.
        label.RaycastTarget = false;
        field.TextComponent = &label;
        return field;
    }

    void Type(std::string_view text) {
        Feed().TextInput(text);
        Frame();
    }
    // The keys go down and up one after the other within a single frame. With endFrame false they
    // stay queued, and more input can join them in the same frame.
    void Keys(std::initializer_list<Key> keys, bool endFrame = true) {
        for (const Key key : keys) {
            Feed().KeyDown(key);
            Feed().KeyUp(key);
        }
        if (endFrame) Frame();
    }

    // Presses any key together with Ctrl, not just the one for copying. The release of Ctrl comes
    // after the frame and is seen in the next one.
    void Copy(Key key) {
        Feed().KeyDown(Key::LeftCtrl);
        Keys({key});
        Feed().KeyUp(Key::LeftCtrl);
    }
    /// On the screen, the boundary before the character `index` of the field's one line: the label is 280 wide
    /// around the screen's centre and sets its text from its left edge.
    static Vector2 AtCharacter(int index) { return {500.0f + float(index) * CharacterWidthLayout::kAdvance, 360}; }

    CharacterWidthLayout _layout;
    InputField* _field;
    Label* _label;
    std::vector<std::string> _changes;
    std::vector<std::string> _submitted;
};

TEST_F(InputFieldTest, TypesAndEditsCyrillicWholeCharactersAtATime) {
    // Without focus the text is dropped, not kept for later.
    Type("ignored before focus");
    EXPECT_EQ(_field->Text(), "");

    Click({640, 360});
    ASSERT_TRUE(_field->IsFocused());
    Type("Привет");
    Keys({Key::Backspace});
    EXPECT_EQ(_field->Text(), "Приве");
    // Home and one step right put the caret after "П", so Delete takes the "р". The letter typed
    // next goes in at the same place.
    Keys({Key::Home, Key::RightArrow, Key::Delete});
    EXPECT_EQ(_field->Text(), "Пиве");
    Type("é\n");  // a line break is not kept
    EXPECT_EQ(_field->Text(), "Пéиве");
    EXPECT_EQ(_label->Text(), "Пéиве");
    // The three keys before "Пиве" count as one change, since moving the caret changes no text.
    EXPECT_EQ(_changes, (std::vector<std::string>{"Привет", "Приве", "Пиве", "Пéиве"}));

    Keys({Key::Enter});
    EXPECT_EQ(_submitted, std::vector<std::string>{"Пéиве"});
    EXPECT_FALSE(_field->IsFocused());
}

TEST_F(InputFieldTest, TheKeyboardSelectsAndTheSelectionIsTypedOverCopiedCutAndPasted) {
    _field->ActivateInputField();
    Type("Привет мир");
    Feed().KeyDown(Key::LeftShift);
    Keys({Key::LeftArrow, Key::LeftArrow, Key::LeftArrow});
    Feed().KeyUp(Key::LeftShift);
    EXPECT_EQ(_field->SelectedText(), "мир");
    Copy(Key::C);
    EXPECT_EQ(Clipboard::Current().Text(), "мир");
    // Typing over the selection is reported once, as "Привет дом", with no step in between where
    // "мир" is merely gone.
    Type("дом");
    EXPECT_EQ(_field->Text(), "Привет дом");

    Copy(Key::A);
    Copy(Key::X);
    EXPECT_EQ(Clipboard::Current().Text(), "Привет дом");
    EXPECT_EQ(_field->Text(), "");
    Copy(Key::C);
    EXPECT_EQ(Clipboard::Current().Text(), "Привет дом") << "nothing selected, nothing copied";
    Copy(Key::V);
    Copy(Key::V);
    EXPECT_EQ(_field->Text(), "Привет домПривет дом");

    // An arrow without Shift folds the selection; Backspace takes a selection whole.
    Keys({Key::Home});
    Feed().KeyDown(Key::LeftShift);
    Keys({Key::RightArrow, Key::RightArrow, Key::End});
    Feed().KeyUp(Key::LeftShift);
    Keys({Key::LeftArrow});
    // The selection ran from the start to the end, and the left arrow folds it to its left edge
    // instead of moving one character from the right one.
    EXPECT_EQ(_field->Caret(), 0u);
    EXPECT_EQ(_field->SelectedText(), "");
    Feed().KeyDown(Key::LeftShift);
    Keys({Key::RightArrow, Key::RightArrow});
    Feed().KeyUp(Key::LeftShift);
    Keys({Key::Backspace});
    EXPECT_EQ(_field->Text(), "ивет домПривет дом");
    EXPECT_EQ(_changes, (std::vector<std::string>{"Привет мир", "Привет дом", "", "Привет дом", "Привет домПривет дом",
                                                  "ивет домПривет дом"}));
}

TEST_F(InputFieldTest, KeysAndTextOfOneFrameApplyInTheOrderTheyCame) {
    _field->ActivateInputField();
    Type("cell42");
    // At machine speed a shortcut and the typing after it, or typing and an erase, fall into one frame.
    Feed().KeyDown(Key::LeftCtrl);
    Feed().KeyDown(Key::A);
    Feed().KeyUp(Key::A);
    Feed().KeyUp(Key::LeftCtrl);
    Feed().TextInput("zoe");
    Frame();
    EXPECT_EQ(_field->Text(), "zoe") << "select all, then type over it";
    Feed().TextInput("ёж");
    Feed().KeyDown(Key::Backspace);
    Feed().KeyUp(Key::Backspace);
    Feed().TextInput("!");
    Frame();
    // Order matters here: with the erase applied before all the text the result would be "zoёж!",
    // and after all of it "zoeёж".
    EXPECT_EQ(_field->Text(), "zoeё!");
}

TEST_F(InputFieldTest, WhatIsTypedBeforeAClickIsInTheFieldWhenTheClickIsHandled) {
    UIImage& panel = ImageBox(*_field->Owner().Parent(), {0, -200}, {200, 60}, "Play");
    Button& play = panel.Owner().AddComponent<Button>();
    play.TargetGraphic = &panel;
    std::string read;
    play.Clicked.Subscribe([&] { read = _field->Text(); });
    Click({640, 360});
    // At machine speed the last letters and the press on the button fall into one frame.
    Feed().TextInput("zoe");
    // The button is centred 200 below the field, at y = 160. Its click comes with the release a
    // frame later, and by then the field must hold the letters queued before the press.
    Feed().MouseMoved({640, 160});
    Feed().MouseButtonDown(MouseButton::Left);
    Frame();
    Release();
    EXPECT_EQ(read, "zoe");
}

TEST_F(InputFieldTest, TextAndKeysAroundAPressInOneFrameGoToTheFieldSelectedWhenTheyCame) {
    InputField& second = AddField(*_field->Owner().Parent(), {0, -100});
    constexpr Vector2 kFirst{640, 360}, kSecond{640, 260}, kNowhere{100, 100};
    struct Case {
        const char* Name;
        Vector2 PressAt;
        bool ByTouch;
        /// The frame ends with the press, and what follows comes in the next one.
        bool EndsTheFrame;
        std::string First, Second;
    };
    // At machine speed the end of one field's text, a click on the next field and the start of its text fall
    // into one frame: "Zoe" and a Backspace before the press, "Wild" and a Backspace after it.
    const Case cases[] = {
        {"a click on the other field", kSecond, false, false, "Zo", "Wil"},
        {"a click on the other field that ends the frame", kSecond, false, true, "Zo", "Wil"},
        {"a touch on the other field", kSecond, true, false, "Zo", "Wil"},
        {"a click on nothing", kNowhere, false, false, "Zo", ""},
        {"a click at the start of the same field", AtCharacter(0), false, false, "WilZo", ""},
    };
    // In the last row the press puts the caret before "Zo": "Wild" makes it "WildZo", and
    // Backspace takes the "d". In the row that clicks on nothing, neither field is selected any
    // more, so "Wild" is lost.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        _field->SetText("");
        second.SetText("");
        // Selects the first field again, whatever the previous case left selected.
        Click(kFirst);
        Feed().TextInput("Zoe");
        // The frame is held open so that the press and the text after it can follow in it.
        Keys({Key::Backspace}, false);
        if (test.ByTouch) {
            Feed().TouchDown(1, test.PressAt);
            Feed().TouchUp(1, test.PressAt);
        } else {
            Feed().MouseMoved(test.PressAt);
            Feed().MouseButtonDown(MouseButton::Left);
            Feed().MouseButtonUp(MouseButton::Left);
        }
        if (test.EndsTheFrame) Frame();
        Feed().TextInput("Wild");
        Keys({Key::Backspace});
        EXPECT_EQ(_field->Text(), test.First);
        EXPECT_EQ(second.Text(), test.Second);
    }
}

TEST_F(InputFieldTest, PastingStaysWithinTheLimitAndKeepsNoLineBreak) {
    _field->CharacterLimit = 8;
    _field->ActivateInputField();
    Type("ёж");
    Clipboard::Current().SetText("Дом\nи сад");
    Keys({Key::Home});
    Copy(Key::V);
    // Two of the 8 characters are used, so 6 fit: "Доми с". The line break is dropped before the
    // limit is applied; had it counted, only "Доми " would have fitted. The cut falls on the
    // pasted text, and "ёж" after the caret stays.
    EXPECT_EQ(_field->Text(), "Доми сёж");
    Keys({Key::V});
    EXPECT_EQ(_field->Text(), "Доми сёж") << "without Ctrl, V is only a key";
}

TEST_F(InputFieldTest, APressPlacesTheCaretADragSelectsAndADoublePressTakesAWord) {
    _field->SetText("ёжик в тумане");
    Click(AtCharacter(2));
    ASSERT_TRUE(_field->IsFocused());
    // The caret is an offset in bytes: two Cyrillic characters put it at 4.
    EXPECT_EQ(_field->Caret(), std::string("ёж").size());
    EXPECT_TRUE(_label->ShowsEditMarks());

    Press(AtCharacter(0));
    // Six characters are 60 units to the right, and the selection runs from the press to the
    // pointer.
    MoveTo(AtCharacter(6));
    Release();
    EXPECT_EQ(_field->SelectedText(), "ёжик в");

    Click(AtCharacter(9));
    // The second press in the same place takes the word around character 9, which is characters 7
    // to 12.
    Click(AtCharacter(9));
    EXPECT_EQ(_field->SelectedText(), "тумане");

    Click(AtCharacter(1));
    Feed().KeyDown(Key::LeftShift);
    // With Shift held, a press keeps the other end of the selection at character 1 and moves only
    // the caret to 4.
    Click(AtCharacter(4));
    Feed().KeyUp(Key::LeftShift);
    EXPECT_EQ(_field->SelectedText(), "жик");
    Type("Ж");
    EXPECT_EQ(_field->Text(), "ёЖ в тумане");

    Keys({Key::Enter});
    EXPECT_FALSE(_label->ShowsEditMarks());
}

TEST_F(InputFieldTest, ALineWiderThanTheFieldFollowsTheCaretAndIsCutAtTheFieldsEdges) {
    _field->ActivateInputField();
    Type(std::string(40, 'w'));  // 400 wide on a label of 280
    const Rect area = RectTransform::Of(_label->Owner())->GetRect();
    // The caret needs room after the last character, so the line moves by 400 - 280 = 120 plus the
    // caret's width.
    const float overflow = 400 + TextGraphic::kCaretWidth - area.Width;
    EXPECT_NEAR(_label->LineShift(), overflow, 1e-3f);
    EXPECT_NEAR(_label->OffsetToX(_field->Caret()), area.Max().x - TextGraphic::kCaretWidth, 1e-3f);

    // The text is drawn moved by as much and cut to the label, with room for the caret.
    DrawList list;
    // The label is drawn by hand into a list of the test's own, so that the layout notes its area
    // and clip for this very call.
    UiDraw draw;
    draw.ToWorld = _label->Owner().LocalToWorld();
    draw.List = &list;
    _label->Populate(draw);
    EXPECT_NEAR(_layout.LastArea.X, area.X - overflow, 1e-3f);
    ASSERT_TRUE(_layout.LastClip);
    const Rect bounds = RectTransform::Of(_label->Owner())->WorldBounds();
    // The clip is in world units while the caret's width is in the label's own, hence the scale
    // taken from the matrix.
    const float room = TextGraphic::kCaretWidth * 0.5f * draw.ToWorld[0][0];
    EXPECT_NEAR(_layout.LastClip->X, bounds.X - room, 1e-3f);
    EXPECT_NEAR(_layout.LastClip->Width, bounds.Width + 2 * room, 1e-3f);

    // A press reads the moved line; the line moves only as far as the caret needs.
    Click(AtCharacter(0));
    // The line is moved left by 120 and a caret's width, so the label's left edge lies just past
    // the boundary at 12 * 10 = 120, and that boundary is the nearest. Showing the caret there
    // then needs a shift of exactly 120.
    EXPECT_EQ(_field->Caret(), 12u);
    EXPECT_NEAR(_label->LineShift(), 120, 1e-3f);
    Keys({Key::Home});
    EXPECT_EQ(_label->LineShift(), 0);
    Keys({Key::End, Key::Backspace});
    EXPECT_NEAR(_label->LineShift(), overflow - CharacterWidthLayout::kAdvance, 1e-3f);
    // Let go, the field shows its start.
    Keys({Key::Enter});
    EXPECT_EQ(_label->LineShift(), 0);
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndCodeRaisesOnlyRealChanges) {
    _field->CharacterLimit = 4;
    _field->ActivateInputField();
    Type("ab😀cd");  // the emoji takes two units: "ab😀" fills the field
    EXPECT_EQ(_field->Text(), "ab😀");
    // The emoji goes as one character, though it takes two units of the limit.
    Keys({Key::Backspace});
    EXPECT_EQ(_field->Text(), "ab");

    _field->SetText("ab");
    _field->SetTextWithoutNotify("xyz");
    _field->SetText("too long for it");
    EXPECT_EQ(_field->Text(), "too ");
    // Setting the text it already holds reports nothing, and neither does "xyz". The long text is
    // cut to four units, the space included, and reported as cut.
    EXPECT_EQ(_changes, (std::vector<std::string>{"ab😀", "ab", "too "}));
}

TEST_F(InputFieldTest, APressElsewhereLetsGoOfTheKeyboard) {
    int selected = 0, deselected = 0;
    _field->SelectedEvent.Subscribe([&](const std::string&) { ++selected; });
    _field->Deselected.Subscribe([&](const std::string&) { ++deselected; });
    Click({640, 360});
    // Nothing lies at this point, and a press there is enough to end the selection.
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

TEST_F(InputFieldTest, AFieldThatStopsBeingInteractableWhileTypedIntoLetsTheKeyboardGo) {
    for (const bool byGroup : {false, true}) {
        _field->SetText("");
        _field->ActivateInputField();
        Type("ок");
        // The second pass gets the group that the first one added, so there is never more than one
        // on the field.
        CanvasGroup& group = _field->Owner().GetOrAddComponent<CanvasGroup>();
        if (byGroup) {
            group.Interactable = false;
        } else {
            _field->SetInteractable(false);
        }
        // Besides the text, this runs the frame in which the field gives up the keyboard.
        Type("!");
        EXPECT_EQ(_field->Text(), "ок") << (byGroup ? "blocked by a group" : "switched off");
        EXPECT_FALSE(_field->IsFocused());
        EXPECT_EQ(EventSystem::Current().Selected(), nullptr);
        // Both switches are turned back on, so that each pass blocks the field in one way only.
        group.Interactable = true;
        _field->SetInteractable(true);
    }
}

}  // namespace
}  // namespace Mitosa
