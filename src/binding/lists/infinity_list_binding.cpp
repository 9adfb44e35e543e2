/*
 * Shows a list property as a scrolling column or row of elements of unequal size, renting rows
 * only for the items that meet the viewport. List events do little themselves: they queue items
 * for measuring, adjust the remembered indices and set dirty flags. Rebuild then does the work in
 * a fixed order: measure and sum the sizes, advance the scrolling, hold the first item on screen
 * in place, choose the window of items, match rows to it and place them. Later steps rely on the
 * height map having one entry more than the list has items.
 */
#include "binding/lists/infinity_list_binding.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "binding/lists/rect_placement.h"
#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/canvas/layout_rebuilder.h"
#include "engine/scene/scene_object.h"
#include "foundation/easing/phase.h"
#include "foundation/util/math_tools.h"
#include "foundation/util/ui_rect_extensions.h"

namespace Mitosa::Core::Bindings::Components {
namespace {

using Binding::BaseListElementData;

/// Positions closer than this (squared) count as the same.
constexpr float kSqrStill = 1e-10f;
/// Scope offset that puts every item in scope.
constexpr float kEverythingInScope = std::numeric_limits<float>::max();

}  // namespace

InfinityListBinding::InfinityListBinding() : _autoScrollController(*this) {}

// Copies the designed settings only. The pool, rows, height map and subscriptions start empty and
// are built by the copy's own Awake and Bind, and the scroll controller is tied to the new object
// rather than to the other one.
InfinityListBinding::InfinityListBinding(const InfinityListBinding& other)
    : BaseBinding(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      IScrollHandler(other),
      ElementTemplate(other.ElementTemplate),
      LayoutType(other.LayoutType),
      PreloadedElements(other.PreloadedElements),
      Content(other.Content),
      Viewport(other.Viewport),
      MovementType(other.MovementType),
      Elasticity(other.Elasticity),
      Inertia(other.Inertia),
      DecelerationRate(other.DecelerationRate),
      ScrollSensitivity(other.ScrollSensitivity),
      ScrollBar(other.ScrollBar),
      ScrollbarVisibility(other.ScrollbarVisibility),
      _autoScroll(other._autoScroll),
      _reverseMode(other._reverseMode),
      _autoScrollController(*this) {}

// The handlers capture this object, so every subscription has to end before the members go. After
// OnDestroy both collections are already empty and this does nothing.
InfinityListBinding::~InfinityListBinding() {
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    DropTrackers();
}

// Hands the designed settings to the scroll rect, checks the references and only then builds the
// pool. A missing content, viewport or template logs an error and disables the component, leaving
// _ready false so that Rebuild does nothing.
void InfinityListBinding::Awake() {
    Element* templateElement = ElementTemplate.Get();
    // A template that lives in a scene would otherwise show as a row of its own; one without a
    // scene is left as it is.
    if (templateElement && templateElement->Owner().GetScene()) templateElement->Owner().SetActive(false);
    _isVertical = LayoutType == DirectionEnum::Vertical;
    _scrollRect.Initialize(_isVertical);
    _scrollRect.Content = Content;
    _scrollRect.Viewport = Viewport;
    _scrollRect.MovementType = MovementType;
    _scrollRect.Elasticity = Elasticity;
    _scrollRect.Inertia = Inertia;
    _scrollRect.DecelerationRate = DecelerationRate;
    _scrollRect.ScrollSensitivity = ScrollSensitivity;
    _scrollRect.Bar = ScrollBar;
    _scrollRect.ScrollbarVisibility = ScrollbarVisibility;
    RectTransform* content = Content.Get();
    if (!content || !Viewport) {
        Log::Error("{}.Content || Viewport cant be null", GetFullPath());
        SetEnabled(false);
        return;
    }
    if (!templateElement) {
        Log::Error("{}.ElementTemplate cant be null", GetFullPath());
        SetEnabled(false);
        return;
    }
    const Vector3 templateScale = templateElement->Owner().LocalScale();
    _elementTargetScale = templateScale;
    // Reversing mirrors the whole list along its axis and mirrors each row again, so the order
    // turns round while the contents stay upright. With a vertical list and scales of 1, the list
    // gets y = -1 and a row y = -1, which multiply to 1.
    if (_reverseMode) {
        if (RectTransform* own = RectTransform::Of(Owner())) own->SetPivot({0.5f, 0.5f});
        Vector3 scale = Owner().LocalScale();
        const int axis = _isVertical ? 1 : 0;
        scale[axis] = -scale[axis];
        Owner().SetLocalScale(scale);
        _elementTargetScale[axis] = -_elementTargetScale[axis];
    }
    // The designed pivot must be read before it is overwritten, since PositionRows still aligns
    // short lists by it. With the pivot at the top left, row offsets run right and down from that
    // corner.
    _originalPivot = content->Pivot();
    content->SetPivot({0.0f, 1.0f});
    // A negative preload count is treated as zero.
    _pool = std::make_unique<Tools::TemplateBasketPool<Element>>(content->Owner(), *templateElement,
                                                                 std::max(PreloadedElements, 0));
    // One element is kept apart from the shown rows just for measuring. It is not in _slots, so a
    // change of window never hands it back to the pool.
    _sizeEvaluator = _pool->Rent(&content->Owner());
    if (Element* evaluator = _sizeEvaluator.Get()) evaluator->Owner().SetName("SizeEvaluator");
    // Set only after the pool and the measuring element exist, because Rebuild uses both and
    // checks this flag first.
    _ready = true;
    _scrollRect.Enable();
    BaseBinding::Awake();
}

// Events are cut off before the state they touch is cleared.
void InfinityListBinding::OnDestroy() {
    BaseBinding::OnDestroy();
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    _listEvents.clear();
    DropTrackers();
    _scrollRect.Disable();
    _slots.clear();
    _nextSlots.clear();
    _elementsWithUnknownSizes.clear();
    _waiting.clear();
}

// Each handler captures this object, so the handles are kept in _listEvents for Unbind to dispose.
// With no list as the value there is nothing to subscribe to, and Count reports zero.
void InfinityListBinding::Bind(bool total) {
    BaseBinding::Bind(total);
    Binding::IListProperty* list = List();
    if (!list) return;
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
    _listEvents.push_back(list->OnClear.Subscribe([this] { OnClear(); }));
}

// Clearing the handles as well as disposing them lets a later Bind start from an empty vector.
void InfinityListBinding::Unbind(bool total) {
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    _listEvents.clear();
    BaseBinding::Unbind(total);
}

int InfinityListBinding::Count() const {
    const Binding::IListProperty* list = List();
    return list ? list->Count() : 0;
}

float InfinityListBinding::SizeOnAxis(const BaseListElementData& item) const {
    return _isVertical ? item.Size.y : item.Size.x;
}

float InfinityListBinding::ContentPosition() const {
    const RectTransform* content = Content.Get();
    if (!content) return 0;
    // A row scrolls forward as its content moves left, so its position is the anchored x turned round.
    return _isVertical ? content->AnchoredPosition().y : -content->AnchoredPosition().x;
}

// The inverse of ContentPosition: for a horizontal list position 300 is stored as x = -300. The
// coordinate across the axis is kept.
void InfinityListBinding::SetContentPosition(float position) {
    RectTransform* content = Content.Get();
    if (!content) return;
    Vector2 anchored = content->AnchoredPosition();
    if (_isVertical) {
        anchored.y = position;
    } else {
        anchored.x = -position;
    }
    content->SetAnchoredPosition(anchored);
}

float InfinityListBinding::ViewportLength() const {
    const RectTransform* viewport = Viewport.Get();
    if (!viewport) return 0;
    return _isVertical ? viewport->Size().y : viewport->Size().x;
}

// Start offset of an item along the axis. An index equal to the item count is valid too and gives
// the total length; anything outside the map gives 0.
float InfinityListBinding::HeightAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= _heightMap.size()) return 0;
    return _heightMap[static_cast<std::size_t>(index)];
}

// The slot counts from the start of the window, not of the list: slot 2 of a window that begins at
// item 10 shows item 12.
InfinityListBinding::Element* InfinityListBinding::SlotElement(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= _slots.size()) return nullptr;
    return _slots[static_cast<std::size_t>(slot)].Row.Get();
}

// Puts an item in line for measuring once, however often it is reported. _waiting mirrors the
// vector by address, so the two must be cleared together; an address left behind would make this
// refuse an item that is no longer in line.
void InfinityListBinding::Queue(const Item& item) {
    if (!item || !_waiting.insert(item.get()).second) return;
    _elementsWithUnknownSizes.push_back(item);
}

// Watches the properties that can change an item's size. They are read from the measuring element,
// so it must be initialised with this very item when this is called. An item already tracked is
// not subscribed again.
void InfinityListBinding::Track(const Item& item) {
    if (_elementSizeTrackers.contains(item.get())) return;
    Element* evaluator = _sizeEvaluator.Get();
    if (!evaluator) return;
    Tracker& tracker = _elementSizeTrackers[item.get()];
    const std::weak_ptr<BaseListElementData> weak = item;
    for (BaseBindingCore* affector : evaluator->SizeAffectorBindings()) {
        IProperty* property = affector->Property();
        if (!property) continue;
        tracker.Subscriptions.push_back(property->SubscribeOnValueChanged([this, weak] {
            const Item tracked = weak.lock();
            if (!tracked) return;
            // A zero size is the mark for "not measured"; without the reset the measuring loop
            // would skip the item. The filled queue alone is enough to make the next rebuild renew
            // the height map.
            tracked->Size = Vector2(0.0f);
            Queue(tracked);
        }));
    }
    // The raw pointer serves only as a lookup key and is not dereferenced, so this handler does
    // not keep the item alive.
    const BaseListElementData* key = item.get();
    tracker.Subscriptions.push_back(item->OnRemove.Subscribe([this, key](BaseListElementData&) {
        // The event keeps this handler alive while it runs, so the tracker may go at once.
        const auto found = _elementSizeTrackers.find(key);
        if (found == _elementSizeTrackers.end()) return;
        const Tracker gone = std::move(found->second);
        _elementSizeTrackers.erase(found);
        gone.Dispose();
    }));
}

// The map is emptied before the subscriptions are disposed, so code that runs during disposal
// finds no half-removed trackers.
void InfinityListBinding::DropTrackers() {
    auto trackers = std::move(_elementSizeTrackers);
    _elementSizeTrackers.clear();
    for (const auto& [item, tracker] : trackers) tracker.Dispose();
}

// Measures queued items, then stores the running sum of sizes, so an item spans from its own entry
// to the next. Sizes 40, 60 and 50 give 0, 40, 100, 150, the last being the total length. Returns
// false when nothing was dirty or queued, and otherwise also raises _heightMapRebuilt, which
// Rebuild consumes.
bool InfinityListBinding::MeasureAndBuildHeightMap() {
    if (!_isHeightMapDirty && _elementsWithUnknownSizes.empty()) return false;
    _isHeightMapDirty = false;
    bool measured = false;
    if (!_elementsWithUnknownSizes.empty()) {
        // Measuring runs the row's bindings, which may queue items again: those wait for the next rebuild.
        _measuring.swap(_elementsWithUnknownSizes);
        _elementsWithUnknownSizes.clear();
        _waiting.clear();
        // The set of present items costs a pass over the whole list, so it is built only when a
        // removal or replacement happened while items were waiting.
        if (std::exchange(_waitingMayHaveLeft, false)) {
            // Items that left the list before they were measured are not measured, nor kept alive here.
            std::unordered_set<const BaseListElementData*> present;
            for (const Item& item : List()->Elements()) present.insert(item.get());
            std::erase_if(_measuring, [&present](const Item& item) { return !present.contains(item.get()); });
        }
        Element* evaluator = _sizeEvaluator.Get();
        if (evaluator) {
            SceneObject& object = evaluator->Owner();
            RectTransform* rect = RectTransform::Of(object);
            const bool tracks = !evaluator->SizeAffectors.empty();
            try {
                for (const Item& item : _measuring) {
                    // An item that already has a size keeps it: it is neither measured nor
                    // tracked.
                    if (item->Size != Vector2(0.0f)) continue;
                    evaluator->Init(item);
                    // On only once it has an item, so that its bindings first wake against one.
                    object.SetActive(true);
                    if (rect) {
                        // Layout has to run now, because the size is read on the next line and
                        // would otherwise still be that of the element's previous state.
                        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
                        item->Size = Tools::UIRectExtensions::GetSize(*rect);
                    } else {
                        // Without a rect there is nothing to measure; any size other than zero
                        // marks the item as done.
                        item->Size = Vector2(1.0f);
                    }
                    if (tracks) Track(item);
                    measured = true;
                }
            } catch (...) {
                Log::Exception();
            }
            // Outside the try block, so the measuring element is switched off after an exception
            // as well.
            object.SetActive(false);
        }
        _measuring.clear();
    }
    const int count = Count();
    _heightMap.resize(static_cast<std::size_t>(count) + 1);
    float sum = 0;
    const Binding::IListProperty* list = List();
    for (int i = 0; i < count; ++i) {
        _heightMap[static_cast<std::size_t>(i)] = sum;
        sum += SizeOnAxis(*list->Elements()[static_cast<std::size_t>(i)]);
    }
    _heightMap[static_cast<std::size_t>(count)] = sum;
    _totalHeight = sum;
    _heightMapRebuilt = true;
    // The content is as long as all items together, although only a few rows exist in it.
    if (RectTransform* content = Content.Get()) {
        if (_isVertical) {
            Tools::UIRectExtensions::SetHeight(*content, sum);
        } else {
            Tools::UIRectExtensions::SetWidth(*content, sum);
        }
    }
    (void)measured;
    return true;
}

// Finds the inclusive range of items that meet the viewport; an empty range is 0 to -1. With ten
// items of 100, a viewport of 250 and position 120, the view spans 120 to 370 and the result is 1
// to 3. An item that ends exactly at the viewport's start is still included, while one that starts
// exactly at its end is not.
void InfinityListBinding::ComputeWindow(int& from, int& to) const {
    const int count = Count();
    from = 0;
    to = -1;
    // A map of another length belongs to an older state of the list, and indexing it by the
    // present items could run past its end.
    if (count == 0 || _heightMap.size() != static_cast<std::size_t>(count) + 1) return;
    const float view = ViewportLength();
    // When everything fits, all items are shown whatever the scroll position is.
    if (view > _totalHeight) {
        to = count - 1;
        return;
    }
    const float p = ContentPosition();
    const auto at = [this](int i) { return _heightMap[static_cast<std::size_t>(i)]; };
    // Searched from the last window: a frame of scrolling moves a few steps.
    int first = std::clamp(_rentedFrom, 0, count - 1);
    while (first > 0 && at(first) >= p) --first;
    while (first < count - 1 && at(first + 1) < p) ++first;
    int last = std::clamp(std::min(_rentedTo, count - 1), 0, count - 1);
    while (last > 0 && p + view <= at(last)) --last;
    while (last < count - 1 && p + view > at(last + 1)) ++last;
    from = first;
    to = std::max(first, last);
}

// Moves rows from the old window to the new one by item and rents only for items that have none.
// The dirty flag forces this even when the range is the same, since other items may now stand at
// those indices. Returns whether rows may need placing.
bool InfinityListBinding::UpdateWindow() {
    int from = 0;
    int to = -1;
    ComputeWindow(from, to);
    if (!_isRentPoolDirty && from == _rentedFrom && to == _rentedTo) return false;
    _isRentPoolDirty = false;
    const Binding::IListProperty* list = List();
    _nextSlots.clear();
    for (int i = from; i <= to; ++i) _nextSlots.push_back({list->At(i), {}});
    // A row stays with its item wherever the item went; the others go back to the pool.
    for (std::size_t k = 0; k < _slots.size(); ++k) {
        Slot& old = _slots[k];
        if (!old.Row) continue;
        // Where the item sits if the list merely scrolled. From window 4 to 7 to window 6 to 9,
        // old slot 3 (item 7) gives 4 + 3 - 6 = 1, which is item 7 again. If the guess fails, the
        // loop below searches the whole new window.
        const int hint = _rentedFrom + static_cast<int>(k) - from;
        Slot* target = nullptr;
        if (hint >= 0 && hint < static_cast<int>(_nextSlots.size())) {
            Slot& candidate = _nextSlots[static_cast<std::size_t>(hint)];
            // A slot that already has a row is passed over, so an item that occurs twice in the
            // window gets two rows.
            if (!candidate.Row && candidate.Shown == old.Shown) target = &candidate;
        }
        for (std::size_t j = 0; !target && j < _nextSlots.size(); ++j) {
            if (!_nextSlots[j].Row && _nextSlots[j].Shown == old.Shown) target = &_nextSlots[j];
        }
        if (target) {
            target->Row = std::move(old.Row);
        } else {
            _pool->Return(old.Row.Get());
        }
    }
    _slots.swap(_nextSlots);
    _nextSlots.clear();
    _rentedFrom = from;
    _rentedTo = to;
    RectTransform* content = Content.Get();
    for (Slot& slot : _slots) {
        // Slots that kept their row need no initialising, and a null item gets no row at all.
        if (slot.Row || !slot.Shown) continue;
        Element* row = _pool->Rent(&content->Owner());
        if (!row) continue;
        SceneObject& object = row->Owner();
        // Scale and pivot are set on each rental, so a row does not depend on what its last use
        // left behind.
        object.SetLocalScale(_elementTargetScale);
        if (RectTransform* rect = RectTransform::Of(object)) rect->SetPivot({0.5f, 0.5f});
        row->Init(slot.Shown);
        object.SetActive(true);
        slot.Row = row;
    }
    return true;
}

// Also resets the window to the empty range, which must agree with the empty slots. The pool is
// null until Awake has built it.
void InfinityListBinding::ReturnAllRows() {
    for (Slot& slot : _slots) {
        if (slot.Row && _pool) _pool->Return(slot.Row.Get());
    }
    _slots.clear();
    _rentedFrom = 0;
    _rentedTo = -1;
}

// Places each row from the height map. The offset is first worked out for the row's top left
// corner, with y falling as the list goes on.
void InfinityListBinding::PositionRows() {
    const RectTransform* viewport = Viewport.Get();
    if (!viewport) return;
    const Vector2 view = viewport->Size();
    const float length = ViewportLength();
    const float total = _totalHeight;
    for (std::size_t k = 0; k < _slots.size(); ++k) {
        Element* row = _slots[k].Row.Get();
        if (!row || !_slots[k].Shown) continue;
        const float start = HeightAt(_rentedFrom + static_cast<int>(k));
        const Vector2 size = _slots[k].Shown->Size;
        Vector2 local(0.0f);
        // A list shorter than its viewport is aligned by the content's designed pivot, and each row across the
        // axis likewise.
        if (_isVertical) {
            local.x = (view.x - size.x) * _originalPivot.x;
            // With a viewport of 300, a total of 200 and a designed pivot of 0.5, the shift is 100
            // * -0.5 = -50, which centres the list; a pivot of 1 gives no shift and 0 puts it at
            // the bottom.
            local.y = -start + (length > total ? (view.y - total) * (_originalPivot.y - 1.0f) : 0.0f);
        } else {
            local.x = start + (length > total ? (view.x - total) * _originalPivot.x : 0.0f);
            local.y = (view.y - size.y) * (_originalPivot.y - 1.0f);
        }
        if (RectTransform* rect = RectTransform::Of(row->Owner())) {
            const Vector2 pivot = rect->Pivot();
            // Goes from the top left corner to the row's pivot: a row of 100 by 40 with a centred
            // pivot moves by 50 and -20.
            local += Vector2(size.x * pivot.x, size.y * (pivot.y - 1.0f));
            Lists::PlaceAt(*rect, local);
        } else {
            const Vector3 old = row->Owner().LocalPosition();
            row->Owner().SetLocalPosition({local, old.z});
        }
    }
}

// Tells items where they lie relative to the viewport. It is skipped while neither position nor
// count has changed, unless the caller asks for a full pass because the items' borders themselves
// moved.
void InfinityListBinding::RefreshOffScreen(bool full) {
    const RectTransform* content = Content.Get();
    if (!content) return;
    const Vector2 position = content->AnchoredPosition();
    const int count = Count();
    const bool moved = SqrMagnitude(position - _prevPos) >= kSqrStill;
    if (!full && !moved && count == _offScreenCount) return;
    const Binding::IListProperty* list = List();
    if (!list || _heightMap.size() != static_cast<std::size_t>(count) + 1) return;
    const float start = ContentPosition();
    // The viewport, not the whole list: an item below it is not visible.
    const float end = start + ViewportLength();
    int from = 0;
    int to = count - 1;
    // Going from window 4 to 7 to window 6 to 9 updates items 4 to 9. The shortcut holds only
    // while the count is the same and a previous pass is valid; otherwise the whole list is
    // visited.
    if (!full && _offScreenValid && count == _offScreenCount && _rentedTo >= _rentedFrom) {
        // Only items between the last window and this one can have crossed a border of the viewport.
        from = std::max(0, std::min(_offScreenFrom, _rentedFrom));
        to = std::min(count - 1, std::max(_offScreenTo, _rentedTo));
    }
    for (int i = from; i <= to; ++i) {
        list->Elements()[static_cast<std::size_t>(i)]->UpdateOffScreen(
            start, end, _heightMap[static_cast<std::size_t>(i)], _heightMap[static_cast<std::size_t>(i) + 1],
            kEverythingInScope);
    }
    _prevPos = position;
    _offScreenValid = true;
    _offScreenFrom = _rentedFrom;
    _offScreenTo = _rentedTo;
    _offScreenCount = count;
}

// Brings rows and position in line with the list. The steps depend on their order: positions need
// fresh heights, the window needs the final position, and the anchor for the next call is taken
// last. A call made while one is running returns at once.
void InfinityListBinding::Rebuild() {
    if (!_ready || !List() || _rebuilding) return;
    _rebuilding = true;
    // Resets the flag on every way out, including the early returns and exceptions; a flag left
    // set would block all later rebuilds.
    struct Done {
        bool& Flag;
        ~Done() { Flag = false; }
    } done{_rebuilding};

    RectTransform* viewport = Viewport.Get();
    if (!viewport || !Content) return;
    // A zero height may only mean that layout has not run yet, so it is forced once. If the height
    // stays zero the dirty flags are untouched and a later call does the work.
    if (viewport->Size().y == 0) {
        Tools::UIRectExtensions::RebuildNearestLayout(*viewport);
        if (viewport->Size().y == 0) return;
    }
    MeasureAndBuildHeightMap();
    // Also a map rebuilt since the last rebuild, before a jump.
    const bool rebuilt = std::exchange(_heightMapRebuilt, false);
    // A hand on the scrollbar wins over an automatic scroll.
    if (_scrollRect.IsScrollbarDragged()) _autoScrollController.Stop();
    _autoScrollController.UpdateScrollPosition();
    _scrollRect.UpdateScrollbar(static_cast<float>(FrameTime::Current().UnscaledDeltaTime));
    const int count = Count();
    if ((rebuilt || !_scrollRect.IsScrollbarDragged()) && _snapedIndex >= 0 && _snapedIndex < count) {
        // The first item of the last window stays where it was on screen, moved only by the scrolling since then
        // (this frame's, and any position set from outside meanwhile).
        const float moved = ContentPosition() - _snapedPosition;
        // Say item 5 began at 500 with the position at 520, an offset of 20. After a row of 100 is
        // inserted above, it is item 6 and begins at 600, so the position becomes 620, or 630 if
        // the list also scrolled by 10. With unchanged heights the sum equals the present
        // position.
        SetContentPosition(moved + _snapedOffset + HeightAt(_snapedIndex));
    }
    // Launched after the heights are renewed and the position corrected, so a scroll to a new item
    // starts from up-to-date values.
    _autoScrollController.LaunchAwaiting();
    const bool windowChanged = UpdateWindow();
    // Rows are children of the content and travel with it, so plain scrolling inside the same
    // window needs no placing.
    if (rebuilt || windowChanged) PositionRows();
    if (_rentedTo < _rentedFrom) {
        _snapedIndex = -1;
    } else {
        _snapedIndex = _rentedFrom;
        _snapedOffset = ContentPosition() - HeightAt(_rentedFrom);
    }
    _snapedPosition = ContentPosition();
    RefreshOffScreen(rebuilt);
}

// Sets the position and lays out at once. During a rebuild it does not start another; the dirty
// flag makes the next UpdateWindow go through in full.
void InfinityListBinding::Jump(float position) {
    // The jump decides the position: the first item on screen is not held where it was.
    _snapedIndex = -1;
    SetContentPosition(position);
    _isRentPoolDirty = true;
    if (!_rebuilding) Rebuild();
}

// Keeps the anchor on the same item when the list changes before it. With the anchor at 5, an
// insertion at 2 makes it 6 and a removal at 2 makes it 4. A change at 5 itself drops the anchor,
// and -1 means there is none.
void InfinityListBinding::ShiftSnap(int index, int by) {
    if (_snapedIndex < 0) return;
    if (index == _snapedIndex) {
        _snapedIndex = -1;
    } else if (index < _snapedIndex) {
        _snapedIndex += by;
    }
}

void InfinityListBinding::OnValueUpdated() {
    // A whole new value: every item is measured and shown anew.
    ReturnAllRows();
    _snapedIndex = -1;
    _elementsWithUnknownSizes.clear();
    _waiting.clear();
    if (const Binding::IListProperty* list = List()) {
        // Items that bring a size along are queued too, but the measuring loop passes over them.
        for (const Item& item : list->Elements()) Queue(item);
    }
    _isHeightMapDirty = true;
    _isRentPoolDirty = true;
    _offScreenValid = false;
}

// The new item is only queued here; its size and place are settled by the next rebuild.
void InfinityListBinding::OnAdded(const Item& item) {
    Queue(item);
    _isHeightMapDirty = true;
    _isRentPoolDirty = true;
    if (_autoScroll && _autoScrollController.IsBottomSnapped()) {
        // The scroll waits for Rebuild because the new item may have no measured size yet, and its
        // place would be unknown now.
        _autoScrollController.State = ScrollToElementController::StateEnum::AwaitingLaunch;
        _autoScrollController.OrderType = ScrollToElementController::OrderTypeEnum::Autoscroll;
        _autoScrollController.Index = Count() - 1;
        _autoScrollController.ElementTargetPosition = 1;
        _autoScrollController.Time = 1;
    }
}

void InfinityListBinding::OnInserted(int index, const Item& item) {
    ShiftSnap(index, 1);
    Queue(item);
    _isHeightMapDirty = true;
    _isRentPoolDirty = true;
    // The window follows its items: 4 to 7 becomes 5 to 8 after an insertion at 2. This keeps the
    // slot guess in UpdateWindow right, so rows stay with their items without a search.
    if (index < _rentedFrom) {
        ++_rentedFrom;
        ++_rentedTo;
    }
    // Only an insertion at the very end counts as an addition to be followed.
    if (index == Count() - 1 && _autoScroll && _autoScrollController.IsBottomSnapped()) {
        _autoScrollController.State = ScrollToElementController::StateEnum::AwaitingLaunch;
        _autoScrollController.OrderType = ScrollToElementController::OrderTypeEnum::Autoscroll;
        _autoScrollController.Index = index;
        _autoScrollController.ElementTargetPosition = 1;
        _autoScrollController.Time = 1;
    }
}

void InfinityListBinding::OnRemoved(int index) {
    ShiftSnap(index, -1);
    // The removed item may be among those waiting; the next measuring sorts that out in one pass
    // instead of searching the queue here.
    if (!_elementsWithUnknownSizes.empty()) _waitingMayHaveLeft = true;
    _isHeightMapDirty = true;
    _isRentPoolDirty = true;
    // Both ends move, so the window stays as long as its rows.
    if (index < _rentedFrom) {
        --_rentedFrom;
        --_rentedTo;
    }
    if (_autoScrollController.IsBottomSnapped()) {
        _autoScrollController.Launch(ScrollToElementController::OrderTypeEnum::Autoscroll, Count() - 1, 1, 0);
    }
}

// Both the old item and the new one matter: the old one may still be waiting to be measured, and
// the new one loses any size it had so that it is measured again. The anchor is dropped if its own
// item was replaced.
void InfinityListBinding::OnChanged(int index, const Item& item) {
    if (index == _snapedIndex) _snapedIndex = -1;
    if (!_elementsWithUnknownSizes.empty()) _waitingMayHaveLeft = true;
    if (item) {
        item->Size = Vector2(0.0f);
        Queue(item);
    }
    _isHeightMapDirty = true;
    _isRentPoolDirty = true;
}

// Only a move across the anchor shifts it. With the anchor at 5, moving 2 to 8 makes it 4 and
// moving 8 to 5 makes it 6, while moving item 5 itself drops it.
void InfinityListBinding::OnMoved(int index, int position) {
    if (_snapedIndex >= 0) {
        if (_snapedIndex == index) {
            _snapedIndex = -1;
        } else if (index < _snapedIndex && position >= _snapedIndex) {
            --_snapedIndex;
        } else if (index > _snapedIndex && position <= _snapedIndex) {
            ++_snapedIndex;
        }
    }
    _isHeightMapDirty = true;
    _isRentPoolDirty = true;
}

// Sizes belong to the items and stay valid; only the offsets and the choice of rows have to be
// worked out again.
void InfinityListBinding::OnFullReorder() {
    _snapedIndex = -1;
    _isHeightMapDirty = true;
    _isRentPoolDirty = true;
}

// Returns the rows at once instead of leaving them to the next rebuild, and drops the queue so
// that cleared items are neither measured nor kept alive by it.
void InfinityListBinding::OnClear() {
    _heightMap.clear();
    _totalHeight = 0;
    ReturnAllRows();
    _snapedIndex = -1;
    _elementsWithUnknownSizes.clear();
    _waiting.clear();
    _autoScrollController.Stop();
    _offScreenValid = false;
    SetContentPosition(0);
    _isHeightMapDirty = true;
}

void InfinityListBinding::OnInitializePotentialDrag(PointerEventData&) {
    _scrollRect.StopMovement();
}

// An automatic scroll must end first, or it would go on setting the position against the drag.
void InfinityListBinding::OnBeginDrag(PointerEventData& data) {
    _autoScrollController.Stop();
    _scrollRect.OnBeginDrag(data);
}

void InfinityListBinding::OnDrag(PointerEventData& data) {
    _scrollRect.OnDrag(data);
}

void InfinityListBinding::OnEndDrag(PointerEventData& data) {
    _scrollRect.OnEndDrag(data);
}

void InfinityListBinding::OnScroll(PointerEventData& data) {
    _scrollRect.OnScroll(data);
}

}  // namespace Mitosa::Core::Bindings::Components
