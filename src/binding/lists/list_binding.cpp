/*
 * Keeps a row for each item of a bound list property and moves, animates and scrolls those rows as
 * the list changes. With a template, list events create, insert, move and remove clones of it;
 * without one, items are shown on the child rows that already exist. `_elements` holds rows in
 * list order and may still hold rows that are playing their hide, so event indices go through
 * `Mapped` before they are used as positions. `LateUpdate` then frees the rows whose hide has
 * ended, follows a drag, steps the running scroll and tells items where they stand against the
 * viewport.
 */
#include "binding/lists/list_binding.h"

#include <algorithm>
#include <cmath>

#include "binding/lists/animated_list_element.h"
#include "binding/lists/rect_placement.h"
#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/canvas/layout_group.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/easing/phase.h"
#include "foundation/util/math_tools.h"
#include "foundation/util/scene_object_extensions.h"
#include "foundation/util/ui_rect_extensions.h"

namespace Mitosa::Core::Bindings::Components {
namespace {

// A squared distance, compared with a squared magnitude so that no root is needed: 1e-10 stands
// for a move of 0.00001 units.
constexpr float kSqrStill = 1e-10f;
// The least length in seconds of a scroll whose time follows from its distance, so that a short
// hop is still seen as a movement.
constexpr float kShortestScroll = 0.5f;
/// Seconds of scrolling per viewport length travelled, for a scroll that lets the distance decide.
constexpr float kSecondsPerViewport = 0.5f;

double UnscaledNow() {
    return FrameTime::Current().UnscaledTime;
}

/// Toward zero, held to the range of an int; not-a-number gives 0.
int Truncate(float value) {
    // This has to come first, since `std::clamp` passes not-a-number through and casting that to
    // int is undefined.
    if (std::isnan(value)) return 0;
    // 2,000,000,000 is exact as a float and fits an int. The largest int would round up to
    // 2147483648 as a float, and casting that back would overflow.
    constexpr float kLimit = 2'000'000'000.0f;
    return static_cast<int>(std::clamp(value, -kLimit, kLimit));
}

}  // namespace

ListBinding::ListBinding() : _autoScroll(&UnscaledNow, Tools::PhaseControllerWorkMode::Once, 1.0, true) {}

// Copies the settings only. Rows, subscriptions, drag state and pending hides start at their
// defaults, because the subscriptions capture `this` of the object that made them, and the timer
// is built anew rather than taken over in mid-scroll.
ListBinding::ListBinding(const ListBinding& other)
    : BaseBinding(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      ElementTemplate(other.ElementTemplate),
      Spawner(other.Spawner),
      AutoScrollPivot(other.AutoScrollPivot),
      AutoscrollEaseType(other.AutoscrollEaseType),
      DragTolerance(other.DragTolerance),
      ScrollSpeedByDrag(other.ScrollSpeedByDrag),
      NewOnTop(other.NewOnTop),
      _autoScroll(&UnscaledNow, Tools::PhaseControllerWorkMode::Once, 1.0, true) {}

// The handlers capture `this`, so none may stay subscribed once the object is gone. After
// `OnDestroy` both containers are already empty and this does nothing.
ListBinding::~ListBinding() {
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    for (const auto& [row, handles] : _rowEvents) {
        for (const DisposableHandle& handle : handles) handle.Dispose();
    }
}

// Returns the live rows in list order. A row that is still playing its hide is included while it
// remains in `_elements`; `IsHiding` tells such rows apart.
std::vector<ListBinding::Element*> ListBinding::Elements() const {
    std::vector<Element*> rows;
    for (const Handle<Element>& row : _elements) {
        if (row) rows.push_back(row.Get());
    }
    return rows;
}

bool ListBinding::IsHiding(const Element* element) const {
    return std::any_of(_hiding.begin(), _hiding.end(),
                       [element](const Removal& removal) { return removal.Row.Get() == element; });
}

// Picks the parent of new rows: the spawner if there is one, else the content, else the binding's
// own object.
SceneObject* ListBinding::RowParent() const {
    if (SceneObject* spawner = Spawner.Get()) return spawner;
    return _content ? &_content->Owner() : &Owner();
}

void ListBinding::Awake() {
    _scrollView = Owner().GetComponent<ScrollRect>();
    _dragged = {};
    _blank = {};
    _draggedSiblingIndex = -1;
    Element* templateElement = ElementTemplate.Get();
    // Both flags are read from the template once. Rows are its clones and share its type, which is
    // what lets `OnAdded` and `OnInserted` cast with `static_cast`; a template of another type set
    // later would break that.
    _canDrag = dynamic_cast<Draggable*>(templateElement) != nullptr;
    _canAnimate = dynamic_cast<Binding::Elements::BaseAnimatedListElement*>(templateElement) != nullptr;
    if (ScrollRect* view = _scrollView.Get()) {
        if (!view->Content) {
            Log::Error("{}: the scroll view's content must be set", GetFullPath());
            // Leaving here keeps `_ready` false, so `Bind`, `OnValueUpdated` and `LateUpdate` all
            // return early and the binding stays inert.
            return;
        }
        _content = view->Content;
        // A scroll view without a viewport of its own is seen through its own rectangle.
        _viewport = view->Viewport ? view->Viewport : Handle<RectTransform>(RectTransform::Of(Owner()));
    } else {
        _content = RectTransform::Of(Owner());
        _viewport = _content;
    }
    if (_content) {
        // The layout group decides the scroll axis; without one both direction flags keep the
        // values they had.
        if (auto* group = _content->Owner().GetComponent<LayoutGroup>()) {
            _vertical = group->Vertical;
            _horizontal = !group->Vertical;
        }
    }
    // A template that stands in a scene would otherwise be visible as a row of its own. One that
    // belongs to no scene is left as it is.
    if (templateElement && templateElement->Owner().GetScene()) templateElement->Owner().SetActive(false);
    // Set before the base `Awake`, since `Bind` and `OnValueUpdated` do nothing while it is false
    // and a call made from there would be lost.
    _ready = true;
    BaseBinding::Awake();
    if (!List() || TemplateMode()) return;
    // Rows placed by hand without an item get one each.
    bool grabbed = false;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        Element* row = Owner().Child(i)->GetComponent<Element>();
        if (!row || row->Data()) continue;
        Configure(*row, List()->AllocateNew());
        grabbed = true;
    }
    if (grabbed) RefreshOffScreen(true);
}

void ListBinding::OnDestroy() {
    // At the end of the engine everything goes anyway; otherwise a row held up by a drag goes back to its place.
    if (World::Current().IsShuttingDown()) {
        _dragged = {};
        _blank = {};
    } else {
        CancelDrag();
    }
    BaseBinding::OnDestroy();
    // Clearing after disposal leaves nothing for the destructor to dispose a second time.
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    _listEvents.clear();
    for (const auto& [row, handles] : _rowEvents) {
        for (const DisposableHandle& handle : handles) handle.Dispose();
    }
    _rowEvents.clear();
    // Rows still hiding go with their parent, or stay under a spawner elsewhere; nothing resumes on them.
    _hiding.clear();
}

// Subscribes to the list's events, with one set of handlers per mode. The handles collect in
// `_listEvents`, which `Unbind` disposes; binding twice without it would run each handler twice
// per change.
void ListBinding::Bind(bool total) {
    BaseBinding::Bind(total);
    Binding::IListProperty* list = List();
    if (!list || !_ready) return;
    if (!TemplateMode()) {
        // Without a template there is nothing to create: each change shows the items on the rows there are.
        _listEvents.push_back(list->OnElementAdded.Subscribe([this](const Item&) { RebuildFixed(); }));
        _listEvents.push_back(list->OnElementInserted.Subscribe([this](int, const Item&) { RebuildFixed(); }));
        _listEvents.push_back(list->OnElementRemoved.Subscribe([this](int) { RebuildFixed(); }));
        _listEvents.push_back(list->OnElementChanged.Subscribe([this](int, const Item&) { RebuildFixed(); }));
        _listEvents.push_back(list->OnElementMoved.Subscribe([this](int, int) { RebuildFixed(); }));
        _listEvents.push_back(list->OnFullReorder.Subscribe([this] { RebuildFixed(); }));
        _listEvents.push_back(list->OnScrollToElement.Subscribe(
            [this](int index, int time) { ScrollToElement(index, static_cast<float>(time)); }));
        return;
    }
    _listEvents.push_back(list->OnElementAdded.Subscribe([this](const Item& item) { OnAdded(item); }));
    _listEvents.push_back(
        list->OnElementInserted.Subscribe([this](int index, const Item& item) { OnInserted(index, item); }));
    _listEvents.push_back(list->OnElementRemoved.Subscribe([this](int index) { OnRemoved(index); }));
    _listEvents.push_back(
        list->OnElementChanged.Subscribe([this](int index, const Item& item) { OnChanged(index, item); }));
    _listEvents.push_back(
        list->OnElementMoved.Subscribe([this](int index, int position) { OnMoved(index, position); }));
    _listEvents.push_back(list->OnScrollToElement.Subscribe(
        [this](int index, int time) { ScrollToElement(index, static_cast<float>(time)); }));
    _listEvents.push_back(list->OnFullReorder.Subscribe([this] { OnFullReorder(); }));
}

void ListBinding::Unbind(bool total) {
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    _listEvents.clear();
    BaseBinding::Unbind(total);
}

void ListBinding::OnValueUpdated() {
    if (!_ready) return;
    if (TemplateMode()) {
        RebuildTemplate();
    } else {
        RebuildFixed();
    }
}

// Pairs item i with child i, up to the shorter of the two. A child without an `Element` still uses
// up its index, and a row that already shows its item is not configured again.
void ListBinding::RebuildFixed() {
    const Binding::IListProperty* list = List();
    if (!list) return;
    const auto items = list->Elements();
    for (std::size_t i = 0; i < items.size() && i < Owner().ChildCount(); ++i) {
        if (Element* row = Owner().Child(i)->GetComponent<Element>()) {
            if (row->Data() != items[i]) Configure(*row, items[i]);
        }
    }
}

// Brings the rows in line with the list in one forward pass, where `p` is the position of the next
// old row to compare. A match is kept; otherwise a new row goes in front of the old one, which is
// noted for removal. There is no search ahead: from [A,B] to [X,A,B], X displaces A, a new A
// displaces B and a new B is appended, so all three rows are new.
void ListBinding::RebuildTemplate() {
    const Binding::IListProperty* list = List();
    if (!list) return;
    std::vector<int> displaced;
    std::size_t p = 0;
    for (const Item& item : list->Elements()) {
        while (p < _elements.size() && IsHiding(_elements[p].Get())) ++p;
        if (p < _elements.size() && _elements[p] && _elements[p]->Data() == item) {
            ++p;
            continue;
        }
        Element* row = Instantiate(item);
        if (!row) continue;
        if (p >= _elements.size()) {
            _elements.emplace_back(row);
            PlaceSibling(static_cast<int>(_elements.size()) - 1);
            ++p;
        } else {
            _elements.insert(_elements.begin() + static_cast<std::ptrdiff_t>(p), Handle<Element>(row));
            // In its place among the siblings, not last: [A,B,C] to [A,X,C] shows A, X, C.
            PlaceSibling(static_cast<int>(p));
            // The old row now stands one past the new one. Later insertions happen further on, so
            // this position stays valid; `p` then steps over both rows.
            displaced.push_back(static_cast<int>(p) + 1);
            p += 2;
        }
    }
    // Old rows from `p` on have no item left. Both removal loops run from back to front, because
    // each call erases at most the row at its own position and so leaves the smaller positions
    // valid. In [A,X,B,C], with B displaced at 2, this loop finds nothing and the next one removes
    // B.
    for (int position = static_cast<int>(_elements.size()) - 1; position >= static_cast<int>(p); --position) {
        RemoveAtPosition(position);
    }
    for (auto it = displaced.rbegin(); it != displaced.rend(); ++it) RemoveAtPosition(*it);
    OnElementsCountChanged.Raise();
    RefreshOffScreen(true);
}

ListBinding::Element* ListBinding::Instantiate(const Item& item) {
    SceneObject* parent = RowParent();
    auto* row = Tools::SceneObjectExtensions::Spawn<Element>(ElementTemplate.Get(), parent, false);
    if (!row) return nullptr;
    Configure(*row, item);
    return row;
}

// Gives the row its item before activating it, then subscribes to its drag events if rows can be
// dragged.
void ListBinding::Configure(Element& element, const Item& item) {
    element.Init(item);
    element.Owner().SetActive(true);
    if (!_canDrag) return;
    auto* draggable = dynamic_cast<Draggable*>(&element);
    if (!draggable) return;
    auto& handles = _rowEvents[&element];
    // A row can be configured again with another item, as `RebuildFixed` does; without dropping
    // the old handles one press would be reported twice.
    for (const DisposableHandle& handle : handles) handle.Dispose();
    handles.clear();
    handles.push_back(draggable->OnPressed.Subscribe([this](Draggable& row) { OnPressed(row); }));
    handles.push_back(draggable->OnCanStartDragging.Subscribe([this](Draggable& row) { OnCanStartDragging(row); }));
    handles.push_back(draggable->OnCanEndDragging.Subscribe([this](Draggable& row) { OnCanEndDragging(row); }));
}

void ListBinding::DestroyRow(Element& element) {
    // The drag must end while the row still exists.
    if (_dragged.Get() == &element) CancelDrag();
    if (const auto found = _rowEvents.find(&element); found != _rowEvents.end()) {
        for (const DisposableHandle& handle : found->second) handle.Dispose();
        // The map is keyed by the row's address, so the entry has to go along with the row.
        _rowEvents.erase(found);
    }
    Destroy(element.Owner());
}

// Moves the row at this position of `_elements` to its place among its siblings, relative to the
// nearest row in list order. Call it after the row has been put into `_elements`.
void ListBinding::PlaceSibling(int position) {
    SceneObject& object = _elements[static_cast<std::size_t>(position)]->Owner();
    SceneObject* parent = object.Parent();
    // Walks outwards from the row in steps of +1 or -1 to the nearest live row under the same
    // parent. Rows that hang elsewhere are passed over, as their sibling index means nothing here.
    const auto neighbour = [&](int step) -> SceneObject* {
        for (int i = position + step; i >= 0 && i < static_cast<int>(_elements.size()); i += step) {
            Element* row = _elements[static_cast<std::size_t>(i)].Get();
            if (row && row->Owner().Parent() == parent) return &row->Owner();
        }
        return nullptr;
    };
    const auto before = [&](SceneObject& other) {
        const int mine = object.SiblingIndex();
        const int theirs = other.SiblingIndex();
        // Taking the object out first shifts later siblings down by one. From index 1 to before
        // index 4 the result is 3; from 4 to before 1 it is 1.
        object.SetSiblingIndex(mine < theirs ? theirs - 1 : theirs);
    };
    const auto after = [&](SceneObject& other) {
        const int mine = object.SiblingIndex();
        const int theirs = other.SiblingIndex();
        object.SetSiblingIndex(mine < theirs ? theirs : theirs + 1);
    };
    // Rows stand in the list's order among their siblings, or in the reverse order when new ones go on top.
    SceneObject* next = neighbour(1);
    SceneObject* previous = neighbour(-1);
    if (!NewOnTop) {
        if (next) {
            before(*next);
        } else if (previous) {
            after(*previous);
        } else {
            object.SetAsLastSibling();
        }
    } else {
        if (next) {
            // In reverse order the next item stands earlier among the siblings. With siblings C,
            // B, A for the list [A,B,C], an X inserted between A and B has B as its next row and
            // goes after it: C, B, X, A.
            after(*next);
        } else if (previous) {
            before(*previous);
        } else {
            object.SetAsFirstSibling();
        }
    }
}

// Turns a list index into a position in `_elements` by counting only rows that are not hiding, or
// gives -1 if there is none. The list has already dropped the items of hiding rows: with rows [A,
// B hiding, C], index 1 means C and gives 2.
int ListBinding::Mapped(int index) const {
    if (index < 0) return -1;
    if (_hiding.empty()) return index < static_cast<int>(_elements.size()) ? index : -1;
    int seen = 0;
    for (std::size_t position = 0; position < _elements.size(); ++position) {
        if (IsHiding(_elements[position].Get())) continue;
        if (seen == index) return static_cast<int>(position);
        ++seen;
    }
    return -1;
}

// Takes a position in `_elements`, not a list index. A row with a hide to play stays in
// `_elements` and is handed to `_hiding`, to be freed later by `FinishRemovals`; other rows are
// erased and destroyed here.
void ListBinding::RemoveAtPosition(int position) {
    if (position < 0 || position >= static_cast<int>(_elements.size())) return;
    Element* row = _elements[static_cast<std::size_t>(position)].Get();
    if (!row) {
        _elements.erase(_elements.begin() + position);
        return;
    }
    // Already on its way out: a second hide would end at once and free the row under the first.
    if (IsHiding(row)) return;
    auto* animated = _canAnimate ? dynamic_cast<Binding::Elements::BaseAnimatedListElement*>(row) : nullptr;
    if (!animated) {
        _elements.erase(_elements.begin() + position);
        DestroyRow(*row);
        return;
    }
    if (_dragged.Get() == row) CancelDrag();
    Task<> hide = animated->HideAsync(false);
    if (hide.IsCompleted()) {
        // Nothing to play: it goes at once, like a row without animation. Only this row: the positions of the
        // others may still be in use by the caller.
        OnElementsCountChanged.Raise();
        _elements.erase(_elements.begin() + position);
        DestroyRow(*row);
        return;
    }
    _hiding.push_back({Handle<Element>(row), std::move(hide)});
    OnElementsCountChanged.Raise();
}

// Frees the rows whose hide has ended, and drops entries whose row was destroyed by something else
// in the meantime.
void ListBinding::FinishRemovals() {
    for (std::size_t i = 0; i < _hiding.size();) {
        Removal& removal = _hiding[i];
        if (removal.Row && !removal.Hide.IsCompleted()) {
            ++i;
            continue;
        }
        // A copy of the handle, because erasing the entry invalidates the `removal` reference. The
        // index is not advanced after an erase, as the next entry moves into this slot.
        const Handle<Element> row = removal.Row;
        _hiding.erase(_hiding.begin() + static_cast<std::ptrdiff_t>(i));
        std::erase(_elements, row);
        std::erase_if(_elements, [](const Handle<Element>& element) { return !element; });
        // Destroyed last, once neither `_hiding` nor `_elements` refers to it.
        if (Element* gone = row.Get()) DestroyRow(*gone);
    }
}

void ListBinding::OnAdded(const Item& item) {
    Element* row = Instantiate(item);
    if (!row) return;
    _elements.emplace_back(row);
    PlaceSibling(static_cast<int>(_elements.size()) - 1);
    if (_canAnimate) {
        // Nobody waits for the show: the row plays it on its own.
        (void)static_cast<Binding::Elements::BaseAnimatedListElement*>(row)->ShowAsync(false);
    }
    OnElementsCountChanged.Raise();
}

void ListBinding::OnInserted(int index, const Item& item) {
    // The new row goes in front of the one that holds this index now. With [A, B hiding, C], an
    // insertion at 1 lands at position 2, between B and C.
    int position = Mapped(index);
    // An insertion past the last row that is not hiding goes to the end.
    if (position < 0) position = static_cast<int>(_elements.size());
    Element* row = Instantiate(item);
    if (!row) return;
    _elements.insert(_elements.begin() + position, Handle<Element>(row));
    PlaceSibling(position);
    if (_canAnimate) (void)static_cast<Binding::Elements::BaseAnimatedListElement*>(row)->ShowAsync(false);
    OnElementsCountChanged.Raise();
}

void ListBinding::OnRemoved(int index) {
    RemoveAtPosition(Mapped(index));
}

void ListBinding::OnChanged(int index, const Item& item) {
    const int position = Mapped(index);
    if (position < 0) return;
    if (Element* row = _elements[static_cast<std::size_t>(position)].Get()) row->Init(item);
}

void ListBinding::OnMoved(int index, int position) {
    const int from = Mapped(index);
    // Both positions are taken before the erase, and the target is where the row ends up: moving 0
    // to 2 in [A,B,C] leaves [B,C] and then gives [B,C,A]. The insertion point can equal the
    // shortened size, which is still valid.
    const int to = Mapped(position);
    if (from < 0 || to < 0) return;
    Handle<Element> row = _elements[static_cast<std::size_t>(from)];
    _elements.erase(_elements.begin() + from);
    _elements.insert(_elements.begin() + to, row);
    // A row being dragged changes its place in `_elements` only; its sibling position is left
    // alone.
    if (row && row.Get() != static_cast<Element*>(_dragged.Get())) PlaceSibling(to);
}

// Rebuilds the order by looking up the row of each item, reusing the rows. The search is linear
// per item, so the cost grows with the square of the list's length.
void ListBinding::OnFullReorder() {
    const Binding::IListProperty* list = List();
    if (!list) return;
    std::vector<Handle<Element>> rows;
    rows.reserve(_elements.size());
    std::vector<bool> used(_elements.size(), false);
    for (const Item& item : list->Elements()) {
        for (std::size_t i = 0; i < _elements.size(); ++i) {
            Element* row = _elements[i].Get();
            // `used` gives each row to one item only, so an item that occurs twice in the list
            // takes two different rows.
            if (used[i] || !row || IsHiding(row) || row->Data() != item) continue;
            used[i] = true;
            rows.push_back(_elements[i]);
            if (NewOnTop) {
                // Each row in turn is sent to the front, so the last item ends up first; sending
                // each to the back instead gives the list's own order.
                row->Owner().SetAsFirstSibling();
            } else {
                row->Owner().SetAsLastSibling();
            }
            break;
        }
    }
    // Rows still hiding leave the order and go when their hide ends.
    _elements = std::move(rows);
}

// The order matters: ended hides are freed before anything walks the rows, and the scroll step
// runs before the off-screen refresh so that items learn of the new position in the same frame.
void ListBinding::LateUpdate() {
    if (!_ready) return;
    FinishRemovals();
    if (_dragged) FollowDrag();
    if (_scrollView) {
        AutoScrollStep();
        RefreshOffScreen(false);
    }
}

// Tells each item where its row lies against the viewport, along the scroll axis in world space.
// Unforced calls do nothing while the content rests and the number of rows is unchanged, so a
// change that alters neither, such as one row replaced by another, needs `force`.
void ListBinding::RefreshOffScreen(bool force) {
    if (!_content || !_viewport) return;
    const Vector2 position = _content->AnchoredPosition();
    const int count = static_cast<int>(_elements.size());
    // The comparison is with the position of the last refresh, not of the last frame, so slow
    // movement adds up until it counts.
    if (!force && SqrMagnitude(position - _lastRefreshPosition) < kSqrStill && count == _lastRefreshCount) return;
    const Lists::Extent view = Lists::WorldExtent(*_viewport, Axis());
    for (const Handle<Element>& handle : _elements) {
        Element* row = handle.Get();
        RectTransform* rect = row ? RectTransform::Of(row->Owner()) : nullptr;
        if (!rect || !row->Data()) continue;
        const Lists::Extent extent = Lists::WorldExtent(*rect, Axis());
        row->Data()->UpdateOffScreen(view.Min, view.Max, extent.Min, extent.Max, 0);
    }
    _lastRefreshPosition = position;
    _lastRefreshCount = count;
}

// Scrolls so that the item's position meets the viewport edge or centre chosen by
// `AutoScrollPivot`. A `time` of 0 jumps, a positive one is the length in seconds, and a negative
// one lets the distance decide. Does nothing without a scroll view.
void ListBinding::ScrollToElement(int index, float time) {
    ScrollRect* view = _scrollView.Get();
    if (!view || !_content || !_viewport) return;
    // The sizes and row positions read below must already include rows added or removed since the
    // last layout.
    Tools::UIRectExtensions::RebuildNearestLayout(*_content);
    const int a = Axis();
    const float contentSize = _content->Size()[a];
    const float viewportSize = _viewport->Size()[a];
    const int position = Mapped(index);
    // The first item, an index without a row and content that fits the viewport all lead to the
    // start at once, whatever `time` was asked for.
    if (index < 1 || contentSize <= viewportSize || position < 0) {
        _target = 0;
        time = 0;
    } else {
        _targetReached = false;
        _source = Truncate(_content->AnchoredPosition()[a]);
        float offset = 0;
        if (AutoScrollPivot == AutoScrollPivotTypeEnum::RightOrBottom) offset = viewportSize;
        if (AutoScrollPivot == AutoScrollPivotTypeEnum::Center) offset = viewportSize * 0.5f;
        const Vector2 q =
            _content->WorldToLocal(_elements[static_cast<std::size_t>(position)]->Owner().WorldPosition());
        // Content moves up to show lower items and left to show items further right, so the two
        // axes have opposite signs. With a viewport of 400 and the right or bottom pivot, an item
        // at y -900 gives 900 - 400 = 500, and one at x 900 gives 400 - 900 = -500.
        const float target = _vertical ? -q.y - offset : offset - q.x;
        const int hidden = Truncate(contentSize - viewportSize);
        _target = Truncate(target);
        // Keeps the content from being scrolled past either end. The check above ensures that the
        // content is longer than the viewport, so `hidden` is not negative and the bounds are in
        // order.
        _target = _vertical ? std::clamp(_target, 0, hidden) : std::clamp(_target, -hidden, 0);
    }
    if (Tools::MathTools::IsZero(time)) {
        Vector2 anchored = _content->AnchoredPosition();
        anchored[a] = static_cast<float>(_target);
        _content->SetAnchoredPosition(anchored);
        // If an earlier scroll is still running, this makes the next `AutoScrollStep` stop it
        // instead of pulling the content away again.
        _targetReached = true;
        // Left-over inertia would carry the content away from the target.
        view->SetVelocity(Vector2(0.0f));
        RefreshOffScreen(true);
        return;
    }
    if (time < 0) {
        // Half a second per viewport length, but at least 0.5 s: with a viewport of 400, a
        // distance of 1200 takes 1.5 s, while 200 would take 0.25 s and is raised to 0.5 s. The
        // size check avoids a division by zero.
        time = viewportSize > 0
                   ? std::max(std::abs(static_cast<float>(_target - _source) * kSecondsPerViewport / viewportSize),
                              kShortestScroll)
                   : kShortestScroll;
    }
    _autoScroll.SetLength(time);
    // A scroll ordered during another one starts over from `_source`, which was read from the
    // content's current position, so there is no jump.
    _autoScroll.Reset();
    _autoScroll.Play();
    view->SetVelocity(Vector2(0.0f));
}

// Moves the content one frame along the running scroll. The user's drag takes precedence: it ends
// the scroll if the view can move along either axis.
void ListBinding::AutoScrollStep() {
    if (!_autoScroll.IsActive() || !_content) return;
    ScrollRect* view = _scrollView.Get();
    if (_targetReached || (_userDragging && view && (view->Horizontal || view->Vertical))) {
        _targetReached = _canBeInterrupted;
        _autoScroll.Reset();
        return;
    }
    Vector2 anchored = _content->AnchoredPosition();
    const float eased = Tools::Phase::Ease(_autoScroll.GetPhase(), AutoscrollEaseType);
    // The position is computed from the fixed end points, not added to the last one, so no error
    // builds up: from 100 to 500 at an eased phase of 0.25 it is 200.
    anchored[Axis()] = static_cast<float>(_source) + static_cast<float>(_target - _source) * eased;
    _content->SetAnchoredPosition(anchored);
    _canBeInterrupted = true;
}

void ListBinding::OnBeginDrag(PointerEventData& data) {
    // Read by `AutoScrollStep`, which gives up a running scroll while this is set; `OnEndDrag`
    // clears it.
    _userDragging = true;
    _pointer = data.Position;
    _pointerCamera = data.PressCamera;
}

void ListBinding::OnDrag(PointerEventData& data) {
    _pointer = data.Position;
    _pointerCamera = data.PressCamera;
}

void ListBinding::OnEndDrag(PointerEventData&) {
    _userDragging = false;
}

}  // namespace Mitosa::Core::Bindings::Components
