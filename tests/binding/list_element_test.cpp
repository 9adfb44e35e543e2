/*
 * Drives single rows without a list around them: the test gives a row its item through Init, as a
 * list otherwise would. It checks which of the row and its item answers a lookup, how shows and
 * hides queue behind each other, and which items hear the buttons of a multi-click row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/lists/animated_list_element.h"
#include "binding/lists/multi_click_list_element.h"
#include "list_fixture.h"

namespace Mitosa::Testing::BindingTypes {

/// A row with a property of its own that shares a name with the item's.
struct CaptionedElement : Binding::Elements::BaseListElement {
    // The item has a Name too, so a lookup of that name shows which side is asked first.
    StringProperty Name{"own"};
    StringProperty Caption{"caption"};
    REFLECT_CLASS(CaptionedElement, (Binding::Elements::BaseListElement), (Name, Caption), (), ())
};

}  // namespace Mitosa::Testing::BindingTypes

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using Binding::Elements::BaseAnimatedListElement;
using Binding::Elements::MultiClickListElement;
using testing::ElementsAre;

class ListElementTest : public ListTest {
protected:
    ListElementTest() { SceneTypes::Current().RegisterComponent<CaptionedElement>(); }
};

TEST_F(ListElementTest, ARowAnswersFromItsOwnFieldsFirstAndFollowsEachNewItem) {
    SceneObject& row = Place(R"(<Object name="Row" active="false"><CaptionedElement/>
  <Object name="Own"><TextView Path="Caption"/></Object>
  <Object name="Height"><TextView Path="Height"/></Object>
</Object>)");
    auto& element = Get<CaptionedElement>(row, "");
    Row first = MakeRow("first", 10);
    // The row is placed inactive and gets its item before it wakes, so the bindings inside find
    // Height at their first lookup.
    element.Init(first);
    row.SetActive(true);
    EXPECT_EQ(element.GetProperty("Name"), &element.Name);
    // The element has no Height of its own, so the lookup goes on to the item.
    EXPECT_EQ(element.GetProperty("Height"), &first->Height);
    EXPECT_EQ(first->LinkedSceneObject().Get(), &row);

    // The next item re-resolves the bindings inside, and the row alone may hold the old item meanwhile.
    auto& height = Get<TextView>(row, "Height");
    EXPECT_THAT(height.Shown, ElementsAre("10"));
    first.reset();
    element.Init(MakeRow("second", 20));
    // One new entry for the new item, with no blank value in between.
    EXPECT_THAT(height.Shown, ElementsAre("10", "20"));
    EXPECT_EQ(Get<TextView>(row, "Own").Shown.back(), "caption");
}

TEST_F(ListElementTest, ShowsAndHidesWaitForEachOther) {
    SceneObject& row = Place(R"(<Object name="Row"><RectTransform/><CanvasGroup/>
  <Animator Controller="Animators/Row"/><CommonAnimatedListElement ShowDuration="0.5" HideDuration="0.5"/>
</Object>)");
    auto& element = Get<BaseAnimatedListElement>(row, "");
    auto& animator = Get<Animator>(row, "");
    Task<> shown = element.ShowAsync(false);
    EXPECT_TRUE(element.ShowInProgress());
    // A second show while one plays completes at once.
    Task<> again = element.ShowAsync(false);
    EXPECT_TRUE(again.IsCompleted());

    Task<> hidden = element.HideAsync(false);
    _engine.Step(0.1, 3);
    // At 0.3 s the 0.5 s show still plays, so the hide has not begun; at 0.6 s the show is over
    // and the hide is running.
    EXPECT_FALSE(animator.IsInState("Hiding"));
    _engine.Step(0.1, 3);
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(animator.IsInState("Hiding"));
    EXPECT_FALSE(hidden.IsCompleted());
    // The hide has its own 0.5 s, counted from the end of the show and not from the call.
    _engine.Step(0.1, 6);
    EXPECT_TRUE(hidden.IsCompleted());

    // Without the triggers both end at once.
    SceneObject& plain = Place(R"(<Object name="Plain"><CommonAnimatedListElement/></Object>)");
    EXPECT_TRUE(Get<BaseAnimatedListElement>(plain, "").HideAsync(false).IsCompleted());
}

TEST_F(ListElementTest, AMultiClickRowForwardsEachButtonOnlyToItsOwnKindOfItem) {
    SceneObject& row = Place(R"(<Object name="Row"><MultiClickListElement/></Object>)");
    auto& element = Get<MultiClickListElement>(row, "");
    std::vector<int> heard;
    auto item = std::make_shared<Binding::Data::MultiClickListElementData>();
    for (int i = 0; i < 5; ++i) {
        // Buttons count from 1 and the array from 0, so button 3 is heard at index 2.
        item->OnClicks[static_cast<std::size_t>(i)].Subscribe([&heard, i](auto&) { heard.push_back(i + 1); });
    }
    element.Init(MakeRow("plain"));
    // A plain item has no such clicks, so this press is dropped and adds no second 3 to the
    // result.
    element.Button3ClickHandler();
    element.Init(item);
    element.Button3ClickHandler();
    element.Button5ClickHandler();
    EXPECT_THAT(heard, ElementsAre(3, 5));
}

}  // namespace
}  // namespace Mitosa::Testing
