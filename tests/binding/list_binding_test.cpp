/*
 * Changes a model's list and checks that the rows of a ListBinding follow it, through rebuilds,
 * hiding, dragging and scrolling. Three orders are compared: the items in the model, the binding's
 * own elements, and the siblings under the content object, which may differ while a row hides or
 * is dragged, or when new rows go on top. Time moves only through the engine's steps, so holds,
 * hides and scrolls are measured in exact numbers of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "binding/lists/animated_list_element.h"
#include "binding/lists/draggable_list_element.h"
#include "list_fixture.h"
#include "support/log_watch.h"

namespace Mitosa::Testing::BindingTypes {

/// A model whose list object can be replaced, as a model that reloads its rows would.
struct SwapListModel : Base::BaseBindingBehaviourTarget {
    // Held by pointer so that a test can put another list object under the same name; the binding
    // learns of it through ForceUpdateProperties.
    std::unique_ptr<ListProperty<SizedRow>> Rows = std::make_unique<ListProperty<SizedRow>>();
    REFLECT_CLASS(SwapListModel, (Base::BaseBindingBehaviourTarget), (Rows), (), ())
};

}  // namespace Mitosa::Testing::BindingTypes

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;
using Binding::Elements::BaseDraggableListElement;
using Binding::Elements::BaseListElement;
using testing::ElementsAre;

class ListBindingTest : public ListTest {
protected:
    ListBindingTest() { SceneTypes::Current().RegisterComponent<SwapListModel>(); }

    // Reads the order in the scene, not the binding's. Inactive children and those without a list
    // element, such as a blank that holds a place, are left out.
    static std::vector<std::string> SiblingNames(const SceneObject& content) {
        std::vector<const BaseListElement*> rows;
        for (std::size_t i = 0; i < content.ChildCount(); ++i) {
            const SceneObject& child = *content.Child(i);
            if (const auto* row = child.GetComponent<BaseListElement>(); row && child.ActiveSelf()) rows.push_back(row);
        }
        return Names(rows);
    }
};

TEST_F(ListBindingTest, ARebuildKeepsRowsWhoseItemStandsStillAndPlacesNewOnesInTheirPlace) {
    SceneObject& root =
        Place(fmt::format(R"(<Object name="Root"><RectTransform/><SwapListModel/>{}</Object>)", PlainListObject()));
    auto& model = Get<SwapListModel>(root, "");
    auto& list = Get<ListBinding>(root, "List");
    const Row a = MakeRow("A"), b = MakeRow("B"), c = MakeRow("C");
    model.Rows->SetValue({a, b, c});
    // Pointers to the rows, not their texts, so that a row made anew for the same item would be
    // noticed.
    const std::vector<BaseListElement*> before = list.Elements();
    ASSERT_EQ(before.size(), 3U);

    // The same items in the same order: nothing made, nothing destroyed.
    auto same = std::make_unique<ListProperty<SizedRow>>();
    same->SetValue({a, b, c});
    // The old list object is destroyed here, so the forced update has to follow before the rows
    // are used again.
    model.Rows = std::move(same);
    model.ForceUpdateProperties();
    EXPECT_EQ(list.Elements(), before);

    // [A, B, C] to [A, X, C]: A stays; X goes where B stood, not to the end.
    auto next = std::make_unique<ListProperty<SizedRow>>();
    next->SetValue({a, MakeRow("X"), c});
    model.Rows = std::move(next);
    model.ForceUpdateProperties();
    Frame();
    EXPECT_THAT(Names(list.Elements()), ElementsAre("A", "X", "C"));
    EXPECT_THAT(SiblingNames(*root.Find("List/Viewport/Content")), ElementsAre("A", "X", "C"));
    // A's row is the same object as before both replacements.
    EXPECT_EQ(list.Elements()[0], before[0]);

    // The old list is not followed any more; the new one is.
    model.Rows->Add(MakeRow("D"));
    EXPECT_THAT(Names(list.Elements()), ElementsAre("A", "X", "C", "D"));
}

TEST_F(ListBindingTest, AHidingRowIsSkippedByIndicesAndGoesWhenItsHideEnds) {
    SceneObject& root = Place(ListScreen(PlainListObject("List", "CommonAnimatedListElement", "", kAnimatedRow)));
    auto& rows = Get<ListsModel>(root, "").Rows;
    auto& list = Get<ListBinding>(root, "List");
    for (const char* name : {"A", "B", "C"}) rows.Add(MakeRow(name));
    // One second for the shows to end: a hide waits for a show still playing, which would shift
    // the times below.
    _engine.Step(0.1, 10);
    BaseListElement* hiding = list.Elements()[1];
    int counted = 0;
    const DisposableHandle counting = list.OnElementsCountChanged.Subscribe([&] { ++counted; });

    rows.RemoveAt(1);
    // The row has left Elements but its object lives on until the hide ends; the count changes at
    // the removal, not at that end.
    EXPECT_TRUE(list.IsHiding(hiding));
    EXPECT_EQ(counted, 1);
    // The change of index 1 reaches C's row, not the hiding one.
    rows.Set(1, MakeRow("D"));
    EXPECT_THAT(Names(list.Elements()), ElementsAre("A", "B", "D"));

    // A rebuild while it hides leaves it to its hide.
    rows.SetValue({});
    rows.SetValue({MakeRow("E")});
    _engine.Step(0.1, 3);
    // B hides since RemoveAt, and the emptied list added the rows of A and D. After 0.3 s none has
    // finished; after 0.7 s all have, and only E is left.
    EXPECT_EQ(list.HidingCount(), 3);
    _engine.Step(0.1, 4);
    EXPECT_EQ(list.HidingCount(), 0);
    EXPECT_THAT(Names(list.Elements()), ElementsAre("E"));
    // The handler refers to a local variable while the list outlives this function, so it is
    // detached first.
    counting.Dispose();
}

TEST_F(ListBindingTest, ANewRowOnTopComesFirstAmongItsSiblings) {
    SceneObject& root = Place(ListScreen(PlainListObject("List", "CommonListElement", R"(NewOnTop="true")")));
    auto& rows = Get<ListsModel>(root, "").Rows;
    auto& list = Get<ListBinding>(root, "List");
    rows.Add(MakeRow("A"));
    rows.Add(MakeRow("B"));
    rows.Insert(1, MakeRow("C"));
    EXPECT_THAT(Names(list.Elements()), ElementsAre("A", "C", "B"));
    // Elements follow the items, while the siblings run the other way: inserting C between A and B
    // puts it between them in both orders.
    EXPECT_THAT(SiblingNames(*root.Find("List/Viewport/Content")), ElementsAre("B", "C", "A"));
}

TEST_F(ListBindingTest, WithoutATemplateTheRowsAlreadyThereShowTheItems) {
    SceneObject& root = Place(ListScreen(R"(<Object name="List">
    <RectTransform/>
    <ListBinding Path="Rows"/>
    <Object name="First"><RectTransform/><CommonListElement/><Object name="L"><TextView Path="Name"/></Object></Object>
    <Object name="Second"><RectTransform/><CommonListElement/><Object name="L"><TextView Path="Name"/></Object></Object>
  </Object>)"));
    auto& rows = Get<ListsModel>(root, "").Rows;
    // Each row placed by hand was given an item.
    ASSERT_EQ(rows.Count(), 2);
    rows.Set(1, MakeRow("X"));
    // The second row still belongs to index 1, so it takes the replaced item.
    EXPECT_EQ(Get<BaseListElement>(root, "List/Second").Data(), rows.At(1));
    EXPECT_EQ(Get<TextView>(root, "List/Second/L").Shown.back(), "X");
    // More items than rows: the extra ones have no row, and nothing breaks.
    rows.Add(MakeRow("Y"));
    // The items go from three to X and Y. The rows placed by hand stay, and the first one now
    // shows X.
    rows.RemoveAt(0);
    EXPECT_EQ(Get<BaseListElement>(root, "List/First").Data(), rows.At(0));
}

// Adds a list of draggable rows and the pointer events to work them. Build must run first, as the
// pointers are null until then.
class DraggableListTest : public ListBindingTest {
protected:
    // The element text is pasted into the template as a tag, so it may carry attributes after the
    // name.
    void Build(int count = 6, std::string_view element = "CommonDraggableListElement") {
        _root = &Place(ListScreen(PlainListObject("List", element)));
        _rows = &Get<ListsModel>(*_root, "").Rows;
        _list = &Get<ListBinding>(*_root, "List");
        for (int i = 0; i < count; ++i) {
            Row row = MakeRow(std::string(1, static_cast<char>('A' + i)));
            // All items share one counter, so a click on a wrong row would be counted too.
            row->OnClick.Subscribe([this](Binding::BaseListElementData&) { ++_clicks; });
            _rows->Add(row);
        }
        Frame();
    }
    // Looks up the row that stands at the index now. Tests that move a row keep the reference,
    // since the same index may give another row later.
    BaseDraggableListElement& RowAt(int index) {
        return *dynamic_cast<BaseDraggableListElement*>(_list->Elements()[static_cast<std::size_t>(index)]);
    }
    void Press(BaseDraggableListElement& row) {
        PointerEventData data;
        row.OnPointerDown(data);
    }
    void Release(BaseDraggableListElement& row) {
        PointerEventData data;
        row.OnPointerUp(data);
    }

    SceneObject* _root = nullptr;
    ListProperty<SizedRow>* _rows = nullptr;
    ListBinding* _list = nullptr;
    int _clicks = 0;
};

TEST_F(DraggableListTest, AShortStillPressClicksAndALongOneStartsADragThatDropsInPlace) {
    Build();
    BaseDraggableListElement& row = RowAt(2);
    Press(row);
    // 0.9 s is still a click under the default hold time, while the 1.1 s below is long enough to
    // start a drag.
    _engine.Step(0.1, 9);
    Release(row);
    EXPECT_EQ(_clicks, 1);

    // Taken before the drag, which moves the row out of the content into the viewport and leaves a
    // blank in its place.
    const int sibling = row.Owner().SiblingIndex();
    Press(row);
    _engine.Step(0.1, 11);
    EXPECT_EQ(_list->DraggedElement(), &row);
    EXPECT_EQ(row.Owner().Parent(), _root->Find("List/Viewport"));
    EXPECT_NE(_root->Find("List/Viewport/Content/DraggableElementBlank"), nullptr);
    Release(row);
    Frame();
    // The release that ends a drag is not a click, so the count stays at 1.
    EXPECT_EQ(_clicks, 1);
    EXPECT_EQ(_list->DraggedElement(), nullptr);
    EXPECT_EQ(row.Owner().SiblingIndex(), sibling);
    EXPECT_EQ(_root->Find("List/Viewport/Content/DraggableElementBlank"), nullptr);
    EXPECT_THAT(ModelNames(*_rows), ElementsAre("A", "B", "C", "D", "E", "F"));
}

TEST_F(DraggableListTest, TheTemplateSetsHowLongAPressLastsBeforeItDrags) {
    Build(6, R"(CommonDraggableListElement _dragInitiationTime="0.5")");
    BaseDraggableListElement& row = RowAt(2);
    Press(row);
    _engine.Step(0.1, 4);
    // 0.4 s is short of the 0.5 s set in the template; two more steps make 0.6 s and pass it.
    EXPECT_EQ(_list->DraggedElement(), nullptr);
    _engine.Step(0.1, 2);
    EXPECT_EQ(_list->DraggedElement(), &row);
    Release(row);
    Frame();
    EXPECT_EQ(_clicks, 0);
}

TEST_F(DraggableListTest, ADraggedRowDroppedLowerDownMovesItsItemThere) {
    Build();
    BaseDraggableListElement& first = RowAt(0);
    Press(first);
    _engine.Step(0.1, 11);
    ASSERT_EQ(_list->DraggedElement(), &first);
    // Rows are 40 high from the viewport's top at 100: y 0 is in the middle of C.
    PointerEventData drag;
    // A covers 100 to 60, B 60 to 20 and C 20 to -20, so 0 falls on C and A should land in the
    // third place.
    drag.Position = {0, 0};
    // The drag events go to the list, not to the row that was pressed.
    _list->OnBeginDrag(drag);
    _list->OnDrag(drag);
    _engine.Step(0.02, 3);
    EXPECT_FLOAT_EQ(first.Owner().WorldPosition().y, 0);
    Release(first);
    Frame();
    // The model, the binding's elements and the siblings must all agree once the drop is done.
    EXPECT_THAT(ModelNames(*_rows), ElementsAre("B", "C", "A", "D", "E", "F"));
    EXPECT_THAT(Names(_list->Elements()), ElementsAre("B", "C", "A", "D", "E", "F"));
    EXPECT_THAT(SiblingNames(*_root->Find("List/Viewport/Content")), ElementsAre("B", "C", "A", "D", "E", "F"));
}

TEST_F(DraggableListTest, AListDestroyedMidDragTakesItsRowsWithIt) {
    Build();
    Press(RowAt(1));
    _engine.Step(0.1, 11);
    ASSERT_NE(_list->DraggedElement(), nullptr);
    // The dragged row hangs under the viewport, outside the content, and has to go with the rest.
    // Getting through the next frame is the whole check.
    Destroy(*_root);
    Frame();
}

TEST_F(DraggableListTest, AnEngineThatEndsMidDragEndsCleanly) {
    Build();
    Press(RowAt(1));
    _engine.Step(0.1, 11);
    // The drag is left running on purpose, so that the fixture's engine is destroyed in the middle
    // of it.
    EXPECT_NE(_list->DraggedElement(), nullptr);
}

TEST_F(DraggableListTest, APressAfterWhichTheListScrolledNeitherDragsNorClicks) {
    Build();
    BaseDraggableListElement& row = RowAt(1);
    Press(row);
    RectTransform& content = *RectTransform::Of(*_root->Find("List/Viewport/Content"));
    // Moving the content by 5 units, far less than a row, is enough to make the press count as a
    // scroll.
    content.SetAnchoredPosition(content.AnchoredPosition() + Vector2(0, 5));
    _engine.Step(0.1, 11);
    EXPECT_EQ(_list->DraggedElement(), nullptr);
    Release(row);
    EXPECT_EQ(_clicks, 0);
}

TEST_F(DraggableListTest, ARowRemovedWhileDraggedEndsTheDrag) {
    Build();
    Press(RowAt(3));
    _engine.Step(0.1, 11);
    ASSERT_NE(_list->DraggedElement(), nullptr);
    // Takes out D, the item of the row being dragged; its blank must go as well.
    _rows->RemoveAt(3);
    Frame();
    EXPECT_EQ(_list->DraggedElement(), nullptr);
    EXPECT_EQ(_root->Find("List/Viewport/Content/DraggableElementBlank"), nullptr);
    EXPECT_THAT(Names(_list->Elements()), ElementsAre("A", "B", "C", "E", "F"));
    Frame();
}

TEST_F(ListBindingTest, ScrollingToARowJumpsOrEasesAndTellsEachItemWhetherItIsInView) {
    SceneObject& root = Place(ListScreen(PlainListObject()));
    auto& rows = Get<ListsModel>(root, "").Rows;
    auto& list = Get<ListBinding>(root, "List");
    for (int i = 0; i < 10; ++i) rows.Add(MakeRow(std::to_string(i)));
    Frame();
    RectTransform& content = *RectTransform::Of(*root.Find("List/Viewport/Content"));

    list.ScrollToElement(5, 0);
    // Five rows of 40 lie above row 5, so the content moves by 200 and rows 0 to 4 leave the view.
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 200);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(rows.At(i)->Visible(), i >= 5) << i;

    // To the first row at once, whatever time is asked for.
    list.ScrollToElement(0, 3);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);

    // Half a second a viewport, at least half a second: 80 units take 0.5 s.
    list.ScrollToElement(2, -1);
    // 0.2 s is inside the 0.5 s scroll, so the content is on its way; four more steps pass the end
    // and leave it at exactly two rows, 80.
    _engine.Step(0.1, 2);
    EXPECT_GT(content.AnchoredPosition().y, 0);
    EXPECT_LT(content.AnchoredPosition().y, 80);
    _engine.Step(0.1, 4);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 80);
}

}  // namespace
}  // namespace Mitosa::Testing
