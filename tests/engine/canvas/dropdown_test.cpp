/*
 * Drives a dropdown with real clicks and with calls from code, and checks its value, its caption
 * and the changes it reports. The fixture builds the control with a switched-off list as a
 * template; opening shows a copy of that list with a row per option, and picking a row closes it
 * and removes the copy. Changes land in one list that the tests compare as a whole, so an extra
 * report fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "engine/canvas/dropdown.h"
#include "engine/canvas/layout_element.h"
#include "engine/canvas/layout_group.h"
#include "engine/scene/scene_object.h"
#include "event_fixture.h"

namespace Mitosa {
namespace {

using Testing::EventTest;

class DropdownTest : public EventTest {
protected:
    /// A 200x40 dropdown at the centre whose list opens below it, one 40-high row per option.
    DropdownTest() {
        Canvas& canvas = MakeHitCanvas();
        UIImage& background = ImageBox(canvas.Owner(), {0, 0}, {200, 40}, "Dropdown");
        _dropdown = &background.Owner().AddComponent<Dropdown>();
        _dropdown->TargetGraphic = &background;
        Label& caption = Box(background.Owner(), {0, 0}, {180, 30}, "Caption").AddComponent<Label>();
        // The caption lies over the background and would otherwise be a graphic that takes hits
        // itself.
        caption.RaycastTarget = false;
        _dropdown->CaptionText = &caption;

        // The list is 160 high around y = -100, so its top is at -20, the bottom edge of the
        // 40-high dropdown.
        SceneObject& list = Box(background.Owner(), {0, -100}, {200, 160}, "Template");
        list.AddComponent<VerticalLayoutGroup>().ChildForceExpandHeight = false;
        SceneObject& row = ImageBox(list, {0, 0}, {200, 40}, "Item").Owner();
        row.AddComponent<LayoutElement>().PreferredHeight = 40;
        Toggle& check = row.AddComponent<Toggle>();
        DropdownItem& item = row.AddComponent<DropdownItem>();
        item.Check = &check;
        item.Text = &Box(row, {0, 0}, {180, 30}, "Text").AddComponent<Label>();
        item.Text->RaycastTarget = false;
        // Switched off, the template is neither drawn nor clickable; it only serves to be copied.
        list.SetActive(false);
        _dropdown->Template = &list;

        _dropdown->SetOptions({{"English"}, {"Русский"}, {"Français"}});
        // Subscribed after the options are set, so nothing the setup reports can reach _changes.
        _dropdown->Changed.Subscribe([this](int value) { _changes.push_back(value); });
        Frame();
    }

    std::string Caption() const { return _dropdown->CaptionText->Text(); }

    Dropdown* _dropdown;
    std::vector<int> _changes;
};

TEST_F(DropdownTest, OpensItsListAndPicksTheRowClicked) {
    EXPECT_EQ(Caption(), "English");
    Click({640, 360});
    ASSERT_TRUE(_dropdown->IsExpanded());
    const std::vector<DropdownItem*> items = _dropdown->Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1]->Text->Text(), "Русский");
    EXPECT_TRUE(items[0]->Check->IsOn());

    // The list starts at the dropdown's bottom edge, 20 below its centre; the second row is centred 60 lower.
    Click({640, 360 - 20 - 60});
    EXPECT_FALSE(_dropdown->IsExpanded());
    EXPECT_EQ(_dropdown->Value(), 1);
    EXPECT_EQ(Caption(), "Русский");
    EXPECT_EQ(_changes, std::vector<int>{1});
    Frame();
    // The caption and the template are the two children that stay. The copy is counted out only
    // after a frame has run since the closing.
    EXPECT_EQ(_dropdown->Owner().ChildCount(), 2u);  // the copy of the list is gone
}

// The value starts at 0, so the first -1 is a change and the second is not. New options leave -1
// alone, and setting 0 without notifying updates the caption but adds nothing to the list.
TEST_F(DropdownTest, HoldsMinusOneAndReportsOnlyRealChanges) {
    _dropdown->SetValue(-1);
    EXPECT_EQ(_dropdown->Value(), -1);
    EXPECT_EQ(Caption(), "");
    _dropdown->SetValue(-1);
    _dropdown->SetOptions({{"Deutsch"}});
    EXPECT_EQ(_dropdown->Value(), -1);
    _dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(Caption(), "Deutsch");
    EXPECT_EQ(_changes, std::vector<int>{-1});

    _dropdown->RemoveAllListeners();
    // With no listener left, whatever becomes of a value beyond the single option, nothing more is
    // recorded.
    _dropdown->SetValue(5);
    EXPECT_EQ(_changes, std::vector<int>{-1});
}

}  // namespace
}  // namespace Mitosa
