/*
 * Shows a long list through a small pool of elements that are reused as the content scrolls. List
 * events mostly just set `_dirty`; `LateUpdate` then rebuilds the pool and content size, advances
 * an automatic scroll and tells the items where they lie relative to the viewport. Code that needs
 * current indices earlier calls `RunPendingRebuild` first. `_elementsPerIndices` maps item indices
 * to pooled elements, and `CurrentIndex` derives the start of that window from the scroll
 * position. Layout and scrolling do nothing until `Awake` has set `_ready`.
 */
#include "binding/lists/infinity_grid_list_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "binding/lists/rect_placement.h"
#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/easing/phase.h"
#include "foundation/util/math_tools.h"
#include "foundation/util/scene_object_extensions.h"
#include "foundation/util/ui_rect_extensions.h"

namespace Mitosa::Core::Bindings::Components {
namespace {

// Compared with a squared distance, so moves shorter than 0.00001 units count as standing still.
constexpr float kSqrStill = 1e-10f;
constexpr float kShortestScroll = 0.5f;

// Unscaled time keeps an automatic scroll running while game time is slowed or stopped.
double UnscaledNow() {
    return FrameTime::Current().UnscaledTime;
}

// Rounds down for negative values too, so -5 by 110 gives -1. A divisor that is zero, negative or
// NaN gives 0. The result stays within half the int range, which leaves callers room to add to it.
int FloorDiv(float value, float by) {
    if (!(by > 0)) return 0;
    const double quotient = std::floor(static_cast<double>(value) / by);
    if (std::isnan(quotient)) return 0;
    return static_cast<int>(std::clamp(quotient, static_cast<double>(std::numeric_limits<int>::min() / 2),
                                       static_cast<double>(std::numeric_limits<int>::max() / 2)));
}

}  // namespace

InfinityGridListBinding::InfinityGridListBinding()
    : _autoScroll(&UnscaledNow, Tools::PhaseControllerWorkMode::Once, 1.0, true) {}

// Copies the settings only. Sharing the subscription handles would let the copy's destructor end
// the original's subscriptions, and the pooled elements belong to the original's content.
InfinityGridListBinding::InfinityGridListBinding(const InfinityGridListBinding& other)
    : BaseBinding(other),
      IBeginDragHandler(other),
      IEndDragHandler(other),
      ElementTemplate(other.ElementTemplate),
      LayoutType(other.LayoutType),
      CellSize(other.CellSize),
      IgnoreElementPivot(other.IgnoreElementPivot),
      ResizeElement(other.ResizeElement),
      PaddingLeft(other.PaddingLeft),
      PaddingRight(other.PaddingRight),
      PaddingTop(other.PaddingTop),
      PaddingBottom(other.PaddingBottom),
      Spacing(other.Spacing),
      PreloadLines(other.PreloadLines),
      Columns(other.Columns),
      Rows(other.Rows),
      AutoScrollPivot(other.AutoScrollPivot),
      AutoscrollEaseType(other.AutoscrollEaseType),
      _autoScroll(&UnscaledNow, Tools::PhaseControllerWorkMode::Once, 1.0, true) {}

InfinityGridListBinding::~InfinityGridListBinding() {
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    _scrollChanged.Dispose();
}

int InfinityGridListBinding::PerLine() const {
    // A line of no cells would divide by zero.
    return std::max(Vertical() ? Columns : Rows, 1);
}

InfinityGridListBinding::Element* InfinityGridListBinding::PoolElement(int i) const {
    if (i < 0 || i >= static_cast<int>(_pool.size())) return nullptr;
    return _pool[static_cast<std::size_t>(i)].Get();
}

// Null both for an index without an element and for an element that has been destroyed.
InfinityGridListBinding::Element* InfinityGridListBinding::ElementFor(int index) const {
    const auto found = _elementsPerIndices.find(index);
    return found == _elementsPerIndices.end() ? nullptr : found->second.Get();
}

int InfinityGridListBinding::Count() const {
    const Binding::IListProperty* list = TypedProperty();
    return list ? list->Count() : 0;
}

float InfinityGridListBinding::ViewportLength() const {
    if (!_viewport) return 0;
    return Vertical() ? Tools::UIRectExtensions::GetHeight(*_viewport) : Tools::UIRectExtensions::GetWidth(*_viewport);
}

float InfinityGridListBinding::ContentLength() const {
    if (!_content) return 0;
    return Vertical() ? _content->Size().y : _content->Size().x;
}

// Grows as the user scrolls forward in either layout. Horizontal content moves towards negative x,
// hence the sign: x of -300 gives 300.
float InfinityGridListBinding::MainPosition() const {
    if (!_content) return 0;
    return Vertical() ? _content->AnchoredPosition().y : -_content->AnchoredPosition().x;
}

void InfinityGridListBinding::Awake() {
    _scrollView = Owner().GetComponent<ScrollRect>();
    if (ScrollRect* view = _scrollView.Get()) {
        if (!view->Content) {
            Log::Error("{}: the scroll view's content must be set", GetFullPath());
            // Leaves `_ready` false, so later layout and scroll calls return early.
            return;
        }
        _content = view->Content;
        _viewport = view->Viewport ? view->Viewport : Handle<RectTransform>(RectTransform::Of(Owner()));
        _scrollsHorizontally = view->Horizontal;
        _scrollsVertically = view->Vertical;
    } else {
        // Without a scroll view the grid's own rectangle serves as both content and viewport.
        _content = RectTransform::Of(Owner());
        _viewport = _content;
    }
    Element* templateElement = ElementTemplate.Get();
    if (!templateElement || !_content) {
        Log::Error("{}.ElementTemplate cant be null", GetFullPath());
        return;
    }
    if (const RectTransform* rect = RectTransform::Of(templateElement->Owner())) {
        // A cell side left at zero takes the template's size.
        if (CellSize.x == 0) CellSize.x = std::max(rect->Size().x, 1.0f);
        if (CellSize.y == 0) CellSize.y = std::max(rect->Size().y, 1.0f);
    }
    CellSize = glm::max(CellSize, Vector2(1.0f));
    // A template standing in a scene would show up beside its copies; one outside a scene is left
    // as it is.
    if (templateElement->Owner().GetScene()) templateElement->Owner().SetActive(false);
    // Raised before the base call because `Bind` subscribes to nothing while it is false.
    _ready = true;
    BaseBinding::Awake();
    if (ScrollRect* view = _scrollView.Get()) {
        _scrollChanged = view->Changed.Subscribe([this](Vector2 position) { OnScrollChange(position); });
    }
}

void InfinityGridListBinding::OnDestroy() {
    BaseBinding::OnDestroy();
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    _listEvents.clear();
    _scrollChanged.Dispose();
    _scrollChanged = {};
}

void InfinityGridListBinding::Bind(bool total) {
    BaseBinding::Bind(total);
    Binding::IListProperty* list = TypedProperty();
    if (!list || !_ready) return;
    // Edits only mark the grid, so several in one frame can share a single rebuild. The count
    // event still goes out at once.
    const auto countChanged = [this] {
        _dirty = true;
        OnElementsCountChanged.Raise();
    };
    _listEvents.push_back(list->OnElementAdded.Subscribe([countChanged](const Item&) { countChanged(); }));
    _listEvents.push_back(list->OnElementRemoved.Subscribe([countChanged](int) { countChanged(); }));
    _listEvents.push_back(list->OnElementChanged.Subscribe([this](int index, const Item&) {
        // An earlier edit may have shifted the items, so the map must be brought up to date before
        // this index is looked up in it.
        RunPendingRebuild();
        const int first = CurrentIndex();
        if (index < first || index >= first + static_cast<int>(_pool.size())) return;
        if (Element* element = ElementFor(index)) UpdateElement(*element, index);
    }));
    _listEvents.push_back(list->OnElementMoved.Subscribe([this](int, int) { _dirty = true; }));
    _listEvents.push_back(list->OnScrollToElement.Subscribe(
        [this](int index, int time) { ScrollToElement(index, static_cast<float>(time)); }));
    _listEvents.push_back(list->OnFullReorder.Subscribe([this] { _dirty = true; }));
}

void InfinityGridListBinding::Unbind(bool total) {
    for (const DisposableHandle& subscription : _listEvents) subscription.Dispose();
    _listEvents.clear();
    BaseBinding::Unbind(total);
}

void InfinityGridListBinding::OnEnable() {
    // A viewport resized while the grid was away told nobody.
    if (_viewport && _viewport->Size() != _laidOutSize) _dirty = true;
}

void InfinityGridListBinding::LateUpdate() {
    if (!_ready) return;
    if (_dirty) {
        // Cleared before the call, because `Rebuild` sets it again when the viewport has no usable
        // size yet and the layout must be retried next frame.
        _dirty = false;
        Rebuild();
    }
    AutoScrollStep();
    RefreshOffScreen(false);
}

void InfinityGridListBinding::RunPendingRebuild() {
    if (!_dirty || !_ready) return;
    _dirty = false;
    Rebuild();
}

// Sizes the pool to the viewport and the content to the list, then assigns every pooled element an
// index from the first visible line on. The pool depends on the viewport, not on the list length.
void InfinityGridListBinding::Rebuild() {
    if (!_viewport || !_content) return;
    const Vector2 viewSize = _viewport->Size();
    if (viewSize.x < 0 || viewSize.y < 0) {
        _dirty = true;
        return;
    }
    if (viewSize.y == 0) {
        // The height may be zero just because layout has not run yet, so it is forced once before
        // giving up until the next frame.
        Tools::UIRectExtensions::RebuildNearestLayout(*_viewport);
        if (_viewport->Size().y == 0) {
            _dirty = true;
            return;
        }
    }
    _laidOutSize = _viewport->Size();
    const int perLine = PerLine();
    const float cell = CellOnAxis();
    // A template asking for absurdly many cells gets a pool that still fits in memory.
    constexpr std::int64_t kMostElements = 10'000;
    // Two extra lines cover those cut by the viewport's edges. A viewport of 550 with cells of 100
    // scrolled by 99 touches 7 lines, which is 5 + 2; with 3 cells per line that makes 21
    // elements. The product is taken in 64 bits so that it cannot overflow before the limit
    // applies.
    const int size = static_cast<int>(std::min<std::int64_t>(
        (static_cast<std::int64_t>(FloorDiv(ViewportLength(), cell)) + 2) * perLine, kMostElements));
    while (static_cast<int>(_pool.size()) > size) {
        if (Element* element = _pool.back().Get()) Destroy(element->Owner());
        _pool.pop_back();
    }
    while (static_cast<int>(_pool.size()) < size) {
        auto* element = Tools::SceneObjectExtensions::Spawn<Element>(ElementTemplate.Get(), &_content->Owner(), false);
        // A failed spawn ends the loop, which would otherwise not finish; the pool just stays
        // smaller.
        if (!element) break;
        if (ResizeElement) {
            if (RectTransform* rect = RectTransform::Of(element->Owner())) {
                Tools::UIRectExtensions::SetSize(*rect, CellSize);
            }
        }
        _pool.emplace_back(element);
    }
    const int count = Count();
    // Rounds up: 10 items at 3 per line need 4 lines.
    const int lines = (count + perLine - 1) / perLine;
    const float spacing = SpacingOnAxis();
    // 4 lines of 100 with spacing 10 are 430 long, plus paddings. The `max` keeps an empty list
    // from counting -1 gaps.
    const float length =
        std::floor(cell * static_cast<float>(lines) + spacing * static_cast<float>(std::max(lines - 1, 0))) +
        StartPadding() + EndPadding();
    Vector2 anchored = _content->AnchoredPosition();
    if (Vertical()) {
        Tools::UIRectExtensions::SetHeight(*_content, length);
        // Keeps a list that has shrunk from staying scrolled beyond its content. The horizontal
        // case mirrors this with negative positions.
        anchored.y = std::clamp(anchored.y, 0.0f, length);
    } else {
        Tools::UIRectExtensions::SetWidth(*_content, length);
        anchored.x = std::clamp(anchored.x, -length, 0.0f);
    }
    _content->SetAnchoredPosition(anchored);
    // Read only now, since it depends on the pool size and on the position just clamped.
    const int first = CurrentIndex();
    _lastScrollIndex = first;
    _elementsPerIndices.clear();
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        Element* element = _pool[i].Get();
        if (!element) continue;
        element->Owner().SetParent(&_content->Owner(), false);
        element->Owner().SetLocalScale(Vector3(1.0f));
        UpdateElement(*element, first + static_cast<int>(i));
        _elementsPerIndices[first + static_cast<int>(i)] = element;
    }
    OnElementsCountChanged.Raise();
    // Forced because the items may have changed places although the content did not move.
    RefreshOffScreen(true);
}

int InfinityGridListBinding::CurrentIndex() {
    const int perLine = PerLine();
    const int line = FloorDiv(MainPosition() - StartPadding(), CellOnAxis() + SpacingOnAxis());
    const int n = static_cast<int>(_pool.size());
    const int lastFirstLine = (std::max(0, Count() - n) + perLine - 1) / perLine;
    const std::int64_t index = static_cast<std::int64_t>(perLine) * line;
    return static_cast<int>(std::clamp<std::int64_t>(index, 0, static_cast<std::int64_t>(perLine) * lastFirstLine));
}

Vector2 InfinityGridListBinding::CellPosition(const Element& element, int index) const {
    const int perLine = PerLine();
    const int j = index % perLine;
    const int l = index / perLine;
    Vector2 position;
    if (Vertical()) {
        position = {(CellSize.x + Spacing.x) * static_cast<float>(j) + static_cast<float>(PaddingLeft),
                    -(CellSize.y + Spacing.y) * static_cast<float>(l) - static_cast<float>(PaddingTop)};
    } else {
        position = {(CellSize.x + Spacing.x) * static_cast<float>(l) + static_cast<float>(PaddingLeft),
                    -(CellSize.y + Spacing.y) * static_cast<float>(j) - static_cast<float>(PaddingTop)};
    }
    if (IgnoreElementPivot) {
        if (const RectTransform* rect = RectTransform::Of(element.Owner())) {
            // Shifts the pivot so that the element's top-left corner meets the cell's: a centred
            // pivot on a 100 by 100 element adds (50, -50).
            position += Vector2(rect->Pivot().x * rect->Size().x, (rect->Pivot().y - 1.0f) * rect->Size().y);
        }
    }
    return position;
}

void InfinityGridListBinding::UpdateElement(Element& element, int index) {
    // Cell positions are in the content's space measured from its top-left corner.
    const Vector2 fromTopLeft = CellPosition(element, index);
    if (RectTransform* rect = RectTransform::Of(element.Owner())) {
        const Rect content = _content->GetRect();
        Lists::PlaceAt(*rect, fromTopLeft + Vector2(content.X, content.Y + content.Height));
    }
    const Binding::IListProperty* list = TypedProperty();
    if (list && index >= 0 && index < list->Count()) {
        // The item is set before the element is activated, so a reused one does not come up with
        // its former item.
        element.Init(list->At(index));
        element.Owner().SetActive(true);
    } else {
        element.Owner().SetActive(false);
    }
}

// Reassigns the whole pool from `first` on, for when moving single lines is not enough.
void InfinityGridListBinding::MapAll(int first) {
    _elementsPerIndices.clear();
    for (std::size_t i = 0; i < _pool.size(); ++i) {
        Element* element = _pool[i].Get();
        if (!element) continue;
        _elementsPerIndices[first + static_cast<int>(i)] = element;
        UpdateElement(*element, first + static_cast<int>(i));
    }
}

void InfinityGridListBinding::OnScrollChange(Vector2) {
    if (!_ready || Count() == 0) return;
    RunPendingRebuild();
    const int k = CurrentIndex();
    if (k == _lastScrollIndex) return;
    _lastScrollIndex = k;
    const int perLine = PerLine();
    const int n = static_cast<int>(_pool.size());
    const int count = Count();
    const Binding::IListProperty* list = TypedProperty();
    // Cells that stay in the window after a one-line scroll must already hold the right items. A
    // longer jump leaves gaps here, and a changed list shows other data; both lead to a full
    // remap.
    for (int index = k + perLine; index <= k + n - perLine - 1 && index < count; ++index) {
        Element* element = ElementFor(index);
        if (!element || element->Data() != list->At(index)) {
            // Near the end the window is pulled back so that no element is wasted beyond the list:
            // 100 items, 21 elements and a start of 81 give 79. Positions follow from the index,
            // so the start need not begin a line.
            MapAll(count < k + n ? std::max(count - n, 0) : k);
            return;
        }
    }
    const auto move = [this](int from, int to) {
        Handle<Element> element = _elementsPerIndices[from];
        _elementsPerIndices.erase(from);
        _elementsPerIndices[to] = element;
        if (element) UpdateElement(*element, to);
    };
    // Scrolling back: the new first line takes its elements from the line that dropped off the far
    // end. With 21 elements and a start going from 15 to 12, indices 33 to 35 become 12 to 14.
    for (int q = k; q < k + perLine; ++q) {
        if (!ElementFor(q) && ElementFor(q + n)) move(q + n, q);
    }
    // Scrolling forward: the line before the window moves to its far end, 12 to 14 becoming 33 to
    // 35.
    for (int q = std::max(k - perLine, 0); q < k; ++q) {
        if (!ElementFor(q)) continue;
        // No item is left to show there, so the element keeps its old index, ready for scrolling
        // back.
        if (q + n > count - 1) break;
        if (!ElementFor(q + n)) move(q, q + n);
    }
}

void InfinityGridListBinding::ScrollToElement(int index, float time) {
    ScrollRect* view = _scrollView.Get();
    if (!view || !_content || !_viewport) return;
    // The content length used below must already reflect pending edits.
    RunPendingRebuild();
    const float viewLength = ViewportLength();
    const float contentLength = ContentLength();
    if (contentLength <= viewLength) return;
    _targetReached = false;
    const int line = std::max(index, 0) / PerLine();
    const float p = AutoScrollPivot;
    const float step = CellOnAxis() + SpacingOnAxis();
    const float hidden = contentLength - viewLength;
    if (Vertical()) {
        _target = std::clamp(step * (static_cast<float>(line) + 1.0f - p) - p * viewLength, 0.0f, hidden);
        _source = _content->AnchoredPosition().y;
    } else {
        _target = std::clamp(p * viewLength - step * (static_cast<float>(line) + 1.0f - p), -hidden, 0.0f);
        _source = _content->AnchoredPosition().x;
    }
    if (Tools::MathTools::IsZero(time)) {
        // Makes the next `AutoScrollStep` drop an animation that is still running, which would
        // otherwise pull the content away again.
        _targetReached = true;
        Vector2 anchored = _content->AnchoredPosition();
        anchored[Vertical() ? 1 : 0] = _target;
        _content->SetAnchoredPosition(anchored);
        // Leftover inertia would carry the content off the target.
        view->SetVelocity(Vector2(0.0f));
        OnScrollChange(anchored);
        RefreshOffScreen(true);
        return;
    }
    if (time < 0) {
        // A negative time asks for a duration by distance, one unit per viewport length, held
        // between 0.5 and 1: in a viewport of 500, a distance of 100 takes 0.5, 400 takes 0.8 and
        // 1000 takes 1.
        const float share = viewLength > 0 ? std::min(std::abs(_target - _source) / viewLength, 1.0f) : 1.0f;
        time = std::max(share, kShortestScroll);
    }
    _autoScroll.SetLength(time);
    _autoScroll.Reset();
    _autoScroll.Play();
    view->SetVelocity(Vector2(0.0f));
}

void InfinityGridListBinding::AutoScrollStep() {
    if (!_scrollView || !_autoScroll.IsActive() || !_content) return;
    RunPendingRebuild();
    // A user drag wins over the animation, provided the scroll view can scroll at all.
    if (_targetReached || (_userDragging && (_scrollsHorizontally || _scrollsVertically))) {
        _targetReached = _canBeInterrupted;
        _autoScroll.Reset();
        return;
    }
    Vector2 anchored = _content->AnchoredPosition();
    // Interpolates from the start position rather than the current one, so rounding does not add
    // up: from 0 to 400, an eased phase of 0.25 gives 100.
    anchored[Vertical() ? 1 : 0] =
        _source + (_target - _source) * Tools::Phase::Ease(_autoScroll.GetPhase(), AutoscrollEaseType);
    _content->SetAnchoredPosition(anchored);
    _canBeInterrupted = true;
    OnScrollChange(anchored);
}

// Tells items where they lie relative to the viewport. `force` skips the movement check and visits
// the whole list.
void InfinityGridListBinding::RefreshOffScreen(bool force) {
    if (!_scrollView || !_content) return;
    const Vector2 position = _content->AnchoredPosition();
    if (!force && SqrMagnitude(position - _lastRefreshPosition) < kSqrStill) return;
    const Binding::IListProperty* list = TypedProperty();
    if (!list) return;
    const float step = CellOnAxis() + SpacingOnAxis();
    // A negative `PreloadLines` makes the scope practically unlimited.
    const float scope = PreloadLines < 0 ? std::numeric_limits<float>::max() : step * static_cast<float>(PreloadLines);
    const float m = MainPosition();
    const float from = m - StartPadding();
    const float to = from + ViewportLength() + EndPadding();
    const int perLine = PerLine();
    const auto items = list->Elements();
    const int count = static_cast<int>(items.size());
    const int first = CurrentIndex();
    const int end = first + static_cast<int>(_pool.size());
    int low = 0;
    int high = count;
    // The remembered window is usable only while the item count is unchanged.
    if (!force && _offScreenValid && count == _offScreenCount) {
        // Only items between the last window and this one, or within the preloaded lines around them, can have
        // crossed a border: a frame of scrolling costs the same however long the list is.
        const int margin = std::max(PreloadLines, 0) * perLine;
        // Spans the former and the present window: with 21 and 24 as starts, 42 and 45 as ends and
        // a margin of 3, items 18 to 47 are visited.
        low = std::max(std::min(_offScreenFirst, first) - margin, 0);
        high = std::min(std::max(_offScreenEnd, end) + margin, count);
    }
    for (int i = low; i < high; ++i) {
        // Leaves out the start padding, which `from` has already subtracted.
        const float start = step * static_cast<float>(i / perLine);
        items[static_cast<std::size_t>(i)]->UpdateOffScreen(from, to, start, start + CellOnAxis(), scope);
    }
    _offScreenValid = true;
    _offScreenFirst = first;
    _offScreenEnd = end;
    _offScreenCount = count;
    _lastRefreshPosition = position;
}

}  // namespace Mitosa::Core::Bindings::Components
