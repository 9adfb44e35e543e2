// A grid of equal cells in a scroll view with a fixed set of elements that wrap round as the list scrolls.
#pragma once

#include <unordered_map>
#include <vector>

#include "binding/base_binding.h"
#include "binding/list_property.h"
#include "binding/lists/infinity_list_binding.h"
#include "binding/lists/list_element.h"
#include "engine/base/disposable.h"
#include "engine/base/event.h"
#include "engine/canvas/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/scroll_rect.h"
#include "foundation/easing/ease_type.h"
#include "foundation/easing/phase_time_controller.h"

namespace Mitosa::Core::Bindings::Components {

/// Shows a list property (`Path`) as a grid of `CellSize` cells, `Columns` to a line of a vertical grid or `Rows`
/// to a line of a horizontal one (at least one either way), inside the scroll view on the same object. It keeps just
/// enough elements to cover the viewport plus two lines; as the list scrolls, the line that leaves one end moves to
/// the other and is handed the items that come into view. Elements past the list's end are switched off. A scroll to
/// an item brings its line to `AutoScrollPivot` of the viewport (0.5 centres it). An insertion is not followed on its
/// own: it shows once anything else lays the grid out again (an addition, removal, move, sort or a new value). A
/// viewport of another size, seen at once or when the grid comes back, lays it out again too.
class InfinityGridListBinding : public BaseBinding<Binding::IListProperty>,
                                public IBeginDragHandler,
                                public IEndDragHandler {
public:
    using Element = Binding::Elements::BaseListElement;
    using Item = std::shared_ptr<Binding::BaseListElementData>;

    Handle<Element> ElementTemplate;
    DirectionEnum LayoutType = DirectionEnum::Vertical;
    Vector2 CellSize{100.0f, 100.0f};
    bool IgnoreElementPivot = true;
    bool ResizeElement = false;
    int PaddingLeft = 0;
    int PaddingRight = 0;
    int PaddingTop = 0;
    int PaddingBottom = 0;
    Vector2 Spacing{0.0f};
    int PreloadLines = -1;
    int Columns = 5;
    int Rows = 5;
    float AutoScrollPivot = 0.5f;
    Tools::EaseType AutoscrollEaseType = Tools::EaseType::Lerp;

    Event<> OnElementsCountChanged;

    InfinityGridListBinding();
    InfinityGridListBinding(const InfinityGridListBinding& other);
    InfinityGridListBinding& operator=(const InfinityGridListBinding&) = delete;
    ~InfinityGridListBinding() override;

    int PoolSize() const { return static_cast<int>(_pool.size()); }
    Element* PoolElement(int i) const;
    /// The element that shows item `index`, or null.
    Element* ElementFor(int index) const;
    /// Cells per line.
    int PerLine() const;

    void ScrollToElement(int index, float time);
    void OnScrollChange(Vector2 position);

    void OnBeginDrag(PointerEventData&) override { _userDragging = true; }
    void OnEndDrag(PointerEventData&) override { _userDragging = false; }

    REFLECT_CLASS(InfinityGridListBinding, (BaseBinding<Binding::IListProperty>),
                  (ElementTemplate, LayoutType, CellSize, IgnoreElementPivot, ResizeElement, PaddingLeft, PaddingRight,
                   PaddingTop, PaddingBottom, Spacing, PreloadLines, Columns, Rows, AutoScrollPivot,
                   AutoscrollEaseType),
                  (), ())

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnRectSizeChanged() override { _dirty = true; }
    void OnValueUpdated() override { _dirty = true; }
    void Bind(bool total) override;
    void Unbind(bool total) override;

private:
    bool Vertical() const { return LayoutType == DirectionEnum::Vertical; }
    int Count() const;
    float CellOnAxis() const { return Vertical() ? CellSize.y : CellSize.x; }
    float SpacingOnAxis() const { return Vertical() ? Spacing.y : Spacing.x; }
    float StartPadding() const { return static_cast<float>(Vertical() ? PaddingTop : PaddingLeft); }
    float EndPadding() const { return static_cast<float>(Vertical() ? PaddingBottom : PaddingRight); }
    float ViewportLength() const;
    float ContentLength() const;
    /// How far the grid is scrolled on its main axis.
    float MainPosition() const;
    void RunPendingRebuild();
    void Rebuild();
    int CurrentIndex();
    void UpdateElement(Element& element, int index);
    Vector2 CellPosition(const Element& element, int index) const;
    void MapAll(int first);
    void AutoScrollStep();
    void RefreshOffScreen(bool force);

    std::vector<Handle<Element>> _pool;
    std::unordered_map<int, Handle<Element>> _elementsPerIndices;
    Tools::PhaseTimeController _autoScroll;
    float _source = 0;
    float _target = 0;
    bool _targetReached = false;
    bool _canBeInterrupted = false;
    Handle<ScrollRect> _scrollView;
    Handle<RectTransform> _content;
    Handle<RectTransform> _viewport;
    bool _scrollsHorizontally = false;
    bool _scrollsVertically = false;
    int _lastScrollIndex = 0;
    Vector2 _lastRefreshPosition{0.0f};
    /// The viewport's size at the last layout.
    Vector2 _laidOutSize{-1.0f};
    bool _offScreenValid = false;
    int _offScreenFirst = 0;
    int _offScreenEnd = 0;
    int _offScreenCount = 0;
    bool _dirty = false;
    bool _userDragging = false;
    bool _ready = false;
    std::vector<DisposableHandle> _listEvents;
    DisposableHandle _scrollChanged;
};

}  // namespace Mitosa::Core::Bindings::Components
