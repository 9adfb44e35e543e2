// Shows a list property as one row per item, all of them at once.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "binding/base_binding.h"
#include "binding/list_property.h"
#include "binding/lists/draggable_list_element.h"
#include "binding/lists/list_element.h"
#include "engine/base/disposable.h"
#include "engine/base/enum.h"
#include "engine/base/event.h"
#include "engine/base/task.h"
#include "engine/canvas/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "foundation/easing/ease_type.h"
#include "foundation/easing/phase_time_controller.h"

namespace Mitosa::Core::Bindings::Components {

/// Where a scrolled-to row comes to rest in the viewport.
enum class AutoScrollPivotTypeEnum : std::uint8_t { LeftOrTop, RightOrBottom, Center };
REFLECT_ENUM(AutoScrollPivotTypeEnum, LeftOrTop, RightOrBottom, Center)

/// Shows a list property (`Path`) as one row per item. With `ElementTemplate` every item gets a clone of it under
/// `Spawner` (or the content of the scroll view on the same object); rows follow the list's events, and a rebuild
/// keeps every row whose item stands where it stood. An animated template hides a removed row before it goes,
/// meanwhile the row is skipped by the list's indices. Without a template the rows are the children already under
/// the binding's object, child i showing item i. The binding keeps every item's on-screen state current, scrolls to
/// a row with an eased animation, and with a draggable template lets the user reorder the list by a long press and
/// a drag. `NewOnTop` puts a new row first among its siblings.
class ListBinding : public BaseBinding<Binding::IListProperty>,
                    public IBeginDragHandler,
                    public IDragHandler,
                    public IEndDragHandler {
public:
    using Element = Binding::Elements::BaseListElement;
    using Draggable = Binding::Elements::BaseDraggableListElement;
    using Item = std::shared_ptr<Binding::BaseListElementData>;

    Handle<Element> ElementTemplate;
    Handle<SceneObject> Spawner;
    AutoScrollPivotTypeEnum AutoScrollPivot = AutoScrollPivotTypeEnum::LeftOrTop;
    Tools::EaseType AutoscrollEaseType = Tools::EaseType::Lerp;
    float DragTolerance = 5;
    float ScrollSpeedByDrag = 100;
    bool NewOnTop = false;

    /// Raised after a row is added or inserted, when a row begins to hide, and after every rebuild.
    Event<> OnElementsCountChanged;

    ListBinding();
    ListBinding(const ListBinding& other);
    ListBinding& operator=(const ListBinding&) = delete;
    ~ListBinding() override;

    Element* GetElementTemplate() const { return ElementTemplate.Get(); }
    /// The rows in the list's order, with those still hiding.
    std::vector<Element*> Elements() const;
    bool IsHiding(const Element* element) const;
    int HidingCount() const { return static_cast<int>(_hiding.size()); }
    Draggable* DraggedElement() const { return _dragged.Get(); }

    /// Scrolls the row of the item at `index` to the pivot over `time` seconds (0 jumps; below 0 half a second per
    /// viewport travelled, at least half a second).
    void ScrollToElement(int index, float time);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    REFLECT_CLASS(ListBinding, (BaseBinding<Binding::IListProperty>),
                  (ElementTemplate, Spawner, AutoScrollPivot, AutoscrollEaseType, DragTolerance, ScrollSpeedByDrag,
                   NewOnTop),
                  (), ())

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    /// The list's whole value changed: rebuild.
    void OnValueUpdated() override;
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    struct Removal {
        Handle<Element> Row;
        Task<> Hide;
    };

    Binding::IListProperty* List() const { return TypedProperty(); }
    bool TemplateMode() const { return static_cast<bool>(ElementTemplate); }
    int Axis() const { return _vertical ? 1 : 0; }
    SceneObject* RowParent() const;

    void RebuildFixed();
    void RebuildTemplate();
    Element* Instantiate(const Item& item);
    void Configure(Element& element, const Item& item);
    void DestroyRow(Element& element);
    /// Puts the row at `position` of `_elements` among its siblings next to its neighbours in the list.
    void PlaceSibling(int position);
    /// The position in `_elements` of the index-th row that is not hiding; -1 when there is none.
    int Mapped(int index) const;
    void RemoveAtPosition(int position);
    void FinishRemovals();

    void OnAdded(const Item& item);
    void OnInserted(int index, const Item& item);
    void OnRemoved(int index);
    void OnChanged(int index, const Item& item);
    void OnMoved(int index, int position);
    void OnFullReorder();

    void RefreshOffScreen(bool force);
    void AutoScrollStep();

    void OnPressed(Draggable& element);
    void OnCanStartDragging(Draggable& element);
    void OnCanEndDragging(Draggable& element);
    void FollowDrag();
    /// Ends a drag without a move: its row went away or the binding did.
    void CancelDrag();

    std::vector<Handle<Element>> _elements;
    std::vector<Removal> _hiding;
    Handle<ScrollRect> _scrollView;
    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _canDrag = false;
    bool _canAnimate = false;
    bool _vertical = false;
    bool _horizontal = false;
    bool _ready = false;
    bool _userDragging = false;

    Handle<Draggable> _dragged;
    Handle<SceneObject> _blank;
    Vector2 _pressContentPosition{0.0f};
    int _draggedSiblingIndex = -1;
    Vector2 _pointer{0.0f};
    const Camera* _pointerCamera = nullptr;

    Tools::PhaseTimeController _autoScroll;
    bool _targetReached = false;
    bool _canBeInterrupted = false;
    int _source = 0;
    int _target = 0;

    Vector2 _lastRefreshPosition{0.0f};
    int _lastRefreshCount = -1;
    std::vector<DisposableHandle> _listEvents;
    /// The drag handlers on each draggable row, so that a row is never subscribed twice.
    std::unordered_map<const Element*, std::vector<DisposableHandle>> _rowEvents;
};

}  // namespace Mitosa::Core::Bindings::Components
