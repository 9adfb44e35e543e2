/*
 * Drives one model list through seeded random edits and scrolls and, after each engine frame,
 * compares the views bound to it with the model. Build places the screen and keeps raw pointers
 * into it, so it comes before everything else in a test. Each step then edits, scrolls, runs one
 * frame and only after that reads the views. The expected picture is worked out from the model
 * alone. The random choices draw from one shared generator, so an extra draw anywhere changes the
 * rest of the run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "binding/lists/animated_list_element.h"
#include "list_fixture.h"

namespace Mitosa::Testing {
namespace {

using namespace BindingTypes;

/// Random edits of one model list, mixed with scrolling and with hides that are cut short or run out, must leave
/// the plain list and the virtualised list showing exactly the model's items in order after every step.
class ListSeededTest : public ListTest {
protected:
    void Build(bool withPlain = true) {
        const std::string plain =
            withPlain ? PlainListObject("Plain", "CommonAnimatedListElement", "", kAnimatedRow) : std::string();
        SceneObject& root = Place(ListScreen(plain + InfiniteListObject("Virtual")));
        _root = &root;
        _model = &Get<ListsModel>(root, "");
        _plain = withPlain ? &Get<ListBinding>(root, "Plain") : nullptr;
        _virtual = &Get<InfinityListBinding>(root, "Virtual");
    }

    /// Only when the virtualised list is the one view of the items: each view writes the items' on-screen state.
    void ExpectVisibleExactlyInView() {
        const ListProperty<SizedRow>& rows = _model->Rows;
        const float p = _virtual->ContentPosition();
        const float view = _virtual->ViewportLength();
        float start = 0;
        for (int i = 0; i < rows.Count(); ++i) {
            const float end = start + static_cast<float>(rows[i]->Height.Value());
            // Both comparisons are strict, so a row that only touches an edge of the view counts
            // as out of it. With heights 40 and 30, a position of 40 and a view of 100, the first
            // row ends at 40 and is off; the second spans 40 to 70 and is on.
            ASSERT_EQ(rows.At(i)->Visible(), end > p && start < p + view) << "item " << i << " at " << start;
            start = end;
        }
    }

    Row NewRow() { return MakeRow("R" + std::to_string(_made++), std::uniform_int_distribution(10, 90)(_random)); }
    // An empty list gives 0, because the distribution needs a lower bound no greater than its
    // upper one. The remove and move cases below pass that 0 on as it is; the set and height cases
    // test the count first.
    int Pick(int count) { return std::uniform_int_distribution(0, std::max(count - 1, 0))(_random); }

    void Edit() {
        ListProperty<SizedRow>& rows = _model->Rows;
        const int count = rows.Count();
        switch (std::uniform_int_distribution(0, 11)(_random)) {
            case 0:
            case 1:
                rows.Add(NewRow());
                break;
            case 2:
                // The upper bound is count itself, not count - 1, so inserting behind the last row
                // is drawn too.
                rows.Insert(std::uniform_int_distribution(0, count)(_random), NewRow());
                break;
            case 3:
            case 4:
                rows.RemoveAt(Pick(count));
                break;
            case 5:
                rows.Move(Pick(count), Pick(count));
                break;
            case 6:
                rows.Sort([](const SizedRow& a, const SizedRow& b) { return a.Height.Value() < b.Height.Value(); });
                break;
            case 7:
                if (std::uniform_int_distribution(0, 4)(_random) == 0) rows.Clear();
                break;
            case 8:
                if (count > 0) rows.Set(Pick(count), NewRow());
                break;
            case 9: {
                // A whole new sequence: some items kept, some new, in another order.
                std::vector<Row> next;
                for (const auto& item : rows.Elements()) {
                    if (std::uniform_int_distribution(0, 2)(_random) > 0) {
                        next.push_back(std::static_pointer_cast<SizedRow>(item));
                    }
                }
                std::shuffle(next.begin(), next.end(), _random);
                // New rows go in after the shuffle and so stand at the end. With none kept and a
                // draw of 0 the new sequence is empty.
                for (int i = std::uniform_int_distribution(0, 3)(_random); i > 0; --i) next.push_back(NewRow());
                rows.SetValue(next);
                break;
            }
            case 10:
                if (count > 0) rows[Pick(count)]->Height.SetValue(std::uniform_int_distribution(10, 90)(_random));
                break;
            default:
                break;
        }
    }

    void Scroll() {
        // Content shorter than the view would give a negative end, which the distribution below
        // cannot take: 120 of content in a view of 300 gives -180 and becomes 0.
        const float end = std::max(_virtual->TotalHeight() - _virtual->ViewportLength(), 0.0f);
        switch (std::uniform_int_distribution(0, 3)(_random)) {
            case 0:
                _virtual->SetContentPosition(std::uniform_real_distribution(0.0f, end)(_random));
                break;
            case 1:
                _virtual->ScrollRect().SetVelocity({0, std::uniform_real_distribution(-900.0f, 900.0f)(_random)});
                break;
            case 2:
                if (_model->Rows.Count() > 0) _virtual->ScrollToElement(Pick(_model->Rows.Count()), 0);
                break;
            default:
                break;
        }
    }

    void ExpectPlainShowsModel() {
        std::vector<Element*> shown;
        for (auto* row : _plain->Elements()) {
            // Rows whose hide still runs stay among the elements after their items have left the
            // model, so they are passed over before comparing.
            if (!_plain->IsHiding(row)) shown.push_back(row);
        }
        ASSERT_EQ(Names(shown), ModelNames(_model->Rows));
        // Hiding rows may stand between the shown ones, so the sibling indexes need only rise,
        // gaps allowed. Writing i + 1 < size keeps an empty list from wrapping the unsigned size
        // below zero.
        for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
            ASSERT_LT(shown[i]->Owner().SiblingIndex(), shown[i + 1]->Owner().SiblingIndex()) << "row " << i;
        }
        for (auto* row : shown) ASSERT_TRUE(row->Owner().ActiveSelf());
    }

    void ExpectVirtualShowsModel() {
        const ListProperty<SizedRow>& rows = _model->Rows;
        const int count = rows.Count();
        const int from = _virtual->RentedFrom();
        const int to = _virtual->RentedTo();
        const float p = _virtual->ContentPosition();
        const float view = _virtual->ViewportLength();
        // Starts from the model's own heights.
        std::vector<float> starts{0};
        // Ends up one longer than the list: entry i is where item i starts, entry i + 1 where it
        // ends, and the last is the total. Heights 30, 50 and 20 give 0, 30, 80, 100.
        for (const auto& item : rows.Elements()) {
            starts.push_back(starts.back() + static_cast<float>(static_cast<const SizedRow&>(*item).Height.Value()));
        }
        ASSERT_FLOAT_EQ(_virtual->TotalHeight(), starts.back());
        if (count == 0) {
            ASSERT_LT(to, from);
        } else {
            ASSERT_GE(from, 0);
            ASSERT_LT(to, count);
            // The window covers the part of the list in view and no more.
            const float shownStart = std::max(p, 0.0f);
            const float shownEnd = std::min(p + view, starts.back());
            // Nothing is in view when the position lies past the content: at 500 with a total of
            // 300 the part would run from 500 to 300, and there is nothing to cover.
            if (shownEnd > shownStart) {
                ASSERT_LE(starts[static_cast<std::size_t>(from)], shownStart);
                ASSERT_GE(starts[static_cast<std::size_t>(to) + 1], shownEnd);
            }
        }
        std::vector<Element*> slots;
        for (int i = from; i <= to; ++i) {
            Element* row = _virtual->SlotElement(i - from);
            ASSERT_NE(row, nullptr) << "item " << i;
            ASSERT_EQ(row->Data(), rows.At(i)) << "item " << i;
            ASSERT_TRUE(row->Owner().ActiveSelf());
            // Its top edge stands at the item's start.
            const RectTransform& rect = *RectTransform::Of(row->Owner());
            // The local position is that of the pivot, so the part of the height above the pivot
            // is added. A pivot of 0.5, a height of 40 and y at -50 give a top of -30, the place
            // of an item that starts at 30, since y falls as the list goes down.
            const float top = row->Owner().LocalPosition().y + (1.0f - rect.Pivot().y) * rect.Size().y;
            ASSERT_NEAR(top, -starts[static_cast<std::size_t>(i)], 0.01f) << "item " << i;
            slots.push_back(row);
        }
        // No other row is on.
        int active = 0;
        const SceneObject& contentObject = *_root->Find("Virtual/Viewport/Content");
        for (std::size_t i = 0; i < contentObject.ChildCount(); ++i) {
            if (contentObject.Child(i)->ActiveSelf()) ++active;
        }
        ASSERT_EQ(active, static_cast<int>(slots.size()));
    }

    using Element = Binding::Elements::BaseListElement;

    // The seed fixes what the generator gives, but the standard leaves the distributions and the
    // shuffle to the library, so another standard library may play another run from it.
    std::mt19937 _random{20261229};
    int _made = 0;
    SceneObject* _root = nullptr;
    ListsModel* _model = nullptr;
    ListBinding* _plain = nullptr;
    InfinityListBinding* _virtual = nullptr;
};

TEST_F(ListSeededTest, RandomEditsScrollingAndHidesKeepBothListsShowingTheModel) {
    Build();
    for (int i = 0; i < 12; ++i) _model->Rows.Add(NewRow());
    Frame();
    int framesWithHides = 0;
    int framesScrolledIn = 0;
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE(step);
        for (int edits = std::uniform_int_distribution(1, 3)(_random); edits > 0; --edits) Edit();
        Scroll();
        // Some frames are short, so that hides overlap the next edits; some let them run out.
        const double seconds = std::uniform_int_distribution(0, 3)(_random) == 0 ? 0.3 : 0.02;
        _engine.Step(seconds, 1);
        // A failed ASSERT in a helper leaves only that helper; the wrapper also ends the test, so
        // the run stops at the first bad step.
        ASSERT_NO_FATAL_FAILURE(ExpectPlainShowsModel());
        ASSERT_NO_FATAL_FAILURE(ExpectVirtualShowsModel());
        if (_plain->HidingCount() > 0) ++framesWithHides;
        if (_virtual->ContentPosition() > 0 && _virtual->RentedFrom() > 0) ++framesScrolledIn;
    }
    // The run did what it claims: rows were hiding while the list changed, and the window left the top.
    EXPECT_GT(framesWithHides, 20);
    EXPECT_GT(framesScrolledIn, 20);
}

TEST_F(ListSeededTest, RandomEditsAndScrollingKeepEachItemsOnScreenStateTrue) {
    Build(false);
    for (int i = 0; i < 30; ++i) _model->Rows.Add(NewRow());
    Frame();
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        if (std::uniform_int_distribution(0, 2)(_random) == 0) Edit();
        Scroll();
        _engine.Step(0.02, 1);
        ASSERT_NO_FATAL_FAILURE(ExpectVirtualShowsModel());
        ASSERT_NO_FATAL_FAILURE(ExpectVisibleExactlyInView());
    }
}

}  // namespace
}  // namespace Mitosa::Testing
