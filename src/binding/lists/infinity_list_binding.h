// A list of items of different sizes in which only the items that meet the viewport have a row.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "binding/base_binding.h"
#include "binding/list_property.h"
#include "binding/lists/list_element.h"
#include "binding/lists/scroll_controller.h"
#include "engine/base/disposable.h"
#include "engine/base/enum.h"
#include "engine/canvas/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "foundation/easing/phase_time_controller.h"
#include "foundation/util/template_basket_pool.h"

namespace Mitosa::Core::Bindings::Components {

enum class DirectionEnum : std::uint8_t { Vertical, Horizontal };
REFLECT_ENUM(DirectionEnum, Vertical, Horizontal)

class InfinityListBinding;

/// Scrolls a virtualised list to an item: at once (`Time` 0), over `Time` seconds of unscaled time, or over 0.5 to
/// 1 s by the share of the list travelled (`Time` below 0). The item comes to rest with its start at the top of
/// the viewport (`ElementTargetPosition` 0) or its end at the bottom (1). An automatic order follows new items at
/// the end of a list that shows its end; it is ignored unless the list follows new items.
class ScrollToElementController {
public:
    enum class StateEnum : std::uint8_t { AwaitingLaunch, InProccess, Finished };
    enum class OrderTypeEnum : std::uint8_t { Autoscroll, UserCommand };

    explicit ScrollToElementController(InfinityListBinding& host);

    StateEnum State = StateEnum::Finished;
    OrderTypeEnum OrderType = OrderTypeEnum::UserCommand;
    int Index = 0;
    float ElementTargetPosition = 0;
    float Time = 0;

    void Launch(OrderTypeEnum type, int index, float elementTargetPosition, float time);
    /// Starts an order that waits; an index outside the list, or a scrollbar held by the user, drops it.
    void LaunchAwaiting();
    /// The animation step of every rebuild.
    void UpdateScrollPosition();
    void Stop();
    void CancelSnap() { _bottomSnapped = false; }
    /// Whether the list shows its end (within a unit); once true it stays so until `Stop` or `CancelSnap`.
    bool IsBottomSnapped();

private:
    InfinityListBinding& _host;
    Tools::PhaseTimeController _timer;
    float _source = 0;
    float _target = 0;
    bool _targetReached = false;
    bool _canBeInterrupted = false;
    bool _bottomSnapped = false;
};

/// Shows a list property (`Path`) of items of different sizes along one axis (`LayoutType`). Each item is measured
/// once by laying out a hidden evaluator row with it, and again when it changes or when a property that one of the
/// row's `SizeAffectors` shows changes. A map of running sums turns the scroll position into the range of items
/// that meet the viewport; only those have rows, taken from a pool of clones of `ElementTemplate` and given back
/// when their items leave. Rows follow their items, not their indices, so a row keeps its item across insertions,
/// moves and sorts. The first item on screen stays where it is when items above it change size or come and go.
/// With `_autoScroll` a list that shows its end follows new items there; `_reverseMode` mirrors the list so that
/// the first item stands at the far end. The scroll settings are those of its `ScrollController`; it rebuilds after
/// each frame's updates.
class InfinityListBinding : public BaseBinding<Binding::IListProperty>,
                            public IInitializePotentialDragHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler,
                            public IScrollHandler {
public:
    using Item = std::shared_ptr<Binding::BaseListElementData>;
    using Element = Binding::Elements::BaseListElement;

    Handle<Element> ElementTemplate;
    DirectionEnum LayoutType = DirectionEnum::Vertical;
    int PreloadedElements = -1;
    // The scroll controller's settings.
    Handle<RectTransform> Content;
    Handle<RectTransform> Viewport;
    Scroll::MovementTypeEnum MovementType = Scroll::MovementTypeEnum::Elastic;
    float Elasticity = 0.1f;
    bool Inertia = true;
    float DecelerationRate = 0.135f;
    float ScrollSensitivity = 1.0f;
    Handle<Scrollbar> ScrollBar;
    Scroll::ScrollbarVisibilityEnum ScrollbarVisibility = Scroll::ScrollbarVisibilityEnum::Permanent;

    InfinityListBinding();
    InfinityListBinding(const InfinityListBinding& other);
    InfinityListBinding& operator=(const InfinityListBinding&) = delete;
    ~InfinityListBinding() override;

    bool IsVertical() const { return _isVertical; }
    bool AutoScroll() const { return _autoScroll; }
    /// How far the list is scrolled along its axis: 0 at its start, growing towards its end.
    float ContentPosition() const;
    void SetContentPosition(float position);
    /// The viewport's length along the axis.
    float ViewportLength() const;
    float TotalHeight() const { return _totalHeight; }
    /// Start of item i along the axis, for i up to the count; 0 outside the map.
    float HeightAt(int index) const;

    Scroll::ScrollController& ScrollRect() { return _scrollRect; }
    ScrollToElementController& AutoScrollController() { return _autoScrollController; }
    /// Scrolls to the item, as the list's scroll-to-element event does.
    void ScrollToElement(int index, float time) {
        _autoScrollController.Launch(ScrollToElementController::OrderTypeEnum::UserCommand, index, 1, time);
    }

    /// The window of items that have rows; empty when `RentedTo` < `RentedFrom`.
    int RentedFrom() const { return _rentedFrom; }
    int RentedTo() const { return _rentedTo; }
    /// The row that shows item `RentedFrom` + `slot`, or null.
    Element* SlotElement(int slot) const;
    Element* SizeEvaluator() const { return _sizeEvaluator.Get(); }

    /// The rebuild that runs after every frame's updates.
    void Rebuild();

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    REFLECT_CLASS(InfinityListBinding, (BaseBinding<Binding::IListProperty>),
                  (ElementTemplate, LayoutType, PreloadedElements, Content, Viewport, MovementType, Elasticity, Inertia,
                   DecelerationRate, ScrollSensitivity, ScrollBar, ScrollbarVisibility),
                  (), (_autoScroll, _reverseMode))

protected:
    void Awake() override;
    void OnEnable() override { _scrollRect.Enable(); }
    void OnDisable() override { _scrollRect.Disable(); }
    void LateUpdate() override { Rebuild(); }
    void OnDestroy() override;
    /// The list's whole value changed: every item is measured and shown anew.
    void OnValueUpdated() override;
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    friend class ScrollToElementController;

    struct Slot {
        Item Shown;
        Handle<Element> Row;
    };
    struct Tracker {
        std::vector<DisposableHandle> Subscriptions;
        void Dispose() const {
            for (const DisposableHandle& subscription : Subscriptions) subscription.Dispose();
        }
    };

    Binding::IListProperty* List() const { return TypedProperty(); }
    int Count() const;
    float SizeOnAxis(const Binding::BaseListElementData& item) const;
    void Queue(const Item& item);
    void Track(const Item& item);
    void DropTrackers();
    /// Measures what waits and rebuilds the map of running sums when needed; whether the map was rebuilt.
    bool MeasureAndBuildHeightMap();
    void ComputeWindow(int& from, int& to) const;
    bool UpdateWindow();
    void ReturnAllRows();
    void PositionRows();
    void RefreshOffScreen(bool full);
    /// Keeps the first item on screen pointing at the same item after an insertion or removal before it.
    void ShiftSnap(int index, int by);
    /// Jumps to the position at once, rebuilding unless a rebuild is under way.
    void Jump(float position);

    void OnAdded(const Item& item);
    void OnInserted(int index, const Item& item);
    void OnRemoved(int index);
    void OnChanged(int index, const Item& item);
    void OnMoved(int index, int position);
    void OnFullReorder();
    void OnClear();

    bool _autoScroll = false;
    bool _reverseMode = false;

    bool _isVertical = true;
    bool _ready = false;
    bool _rebuilding = false;
    Scroll::ScrollController _scrollRect;
    ScrollToElementController _autoScrollController;
    std::unique_ptr<Tools::TemplateBasketPool<Element>> _pool;
    Handle<Element> _sizeEvaluator;
    std::vector<Item> _elementsWithUnknownSizes;
    std::unordered_set<const Binding::BaseListElementData*> _waiting;
    /// An item may have left the list while it waited to be measured.
    bool _waitingMayHaveLeft = false;
    std::vector<Item> _measuring;
    std::unordered_map<const Binding::BaseListElementData*, Tracker> _elementSizeTrackers;
    std::vector<float> _heightMap;
    float _totalHeight = 0;
    bool _isHeightMapDirty = false;
    bool _heightMapRebuilt = false;
    bool _isRentPoolDirty = false;
    int _snapedIndex = -1;
    float _snapedOffset = 0;
    /// The axis position at the end of the last rebuild.
    float _snapedPosition = 0;
    int _rentedFrom = 0;
    int _rentedTo = -1;
    std::vector<Slot> _slots;
    std::vector<Slot> _nextSlots;
    Vector2 _prevPos{0.0f};
    bool _offScreenValid = false;
    int _offScreenFrom = 0;
    int _offScreenTo = -1;
    int _offScreenCount = 0;
    Vector2 _originalPivot{0.0f, 1.0f};
    Vector3 _elementTargetScale{1.0f};
    std::vector<DisposableHandle> _listEvents;
};

}  // namespace Mitosa::Core::Bindings::Components
