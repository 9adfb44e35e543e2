// Reordering a list by hand: a row held still long enough is lifted out of its column, follows the pointer with a
// blank where it would land, scrolls the list at its edges, and moves its item where it is let go.
#include "binding/lists/list_binding.h"

#include "engine/base/frame_time.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::Core::Bindings::Components {

// Keeps where the content stood at the press, so that OnCanStartDragging can tell a held row from
// one that was pressed to scroll the list.
void ListBinding::OnPressed(Draggable& element) {
    if (_content) _pressContentPosition = _content->AnchoredPosition();
    _pointer = element.PressPointer();
}

void ListBinding::OnCanStartDragging(Draggable& element) {
    // One row is dragged at a time: a second row's request is dropped while _dragged is still set.
    if (!_content || !_viewport || _dragged) return;
    // Content that moved this far since the press means the user is scrolling. With a tolerance of
    // 5, a shift of (3, 4) has length 5 and already refuses the drag.
    if (Magnitude(_content->AnchoredPosition() - _pressContentPosition) >= DragTolerance) return;
    SceneObject& object = element.Owner();
    _dragged = &element;
    // Read before the row changes parent, because afterwards the index would count the viewport's
    // children. The blank takes this index, and CancelDrag needs it to put the row back.
    _draggedSiblingIndex = object.SiblingIndex();
    SceneObject* parent = object.Parent();
    object.SetParent(&_viewport->Owner(), true);
    const RectTransform* rect = RectTransform::Of(object);
    SceneObject& blank =
        parent ? parent->CreateChild("DraggableElementBlank") : _content->Owner().CreateChild("DraggableElementBlank");
    RectTransform& blankRect = blank.AddComponent<RectTransform>();
    // The blank copies the row's anchors, pivot and size, so the column keeps a gap as large as
    // the row that left it.
    if (rect) {
        blankRect.SetAnchors(rect->AnchorMin(), rect->AnchorMax());
        blankRect.SetPivot(rect->Pivot());
        blankRect.SetSizeDelta(rect->SizeDelta());
    }
    blank.SetSiblingIndex(_draggedSiblingIndex);
    _blank = &blank;
    element.StartDrag();
    if (ScrollRect* view = _scrollView.Get()) {
        // With both axes off, the pointer moves only the row. OnCanEndDragging and CancelDrag
        // restore the axes from _horizontal and _vertical.
        view->Horizontal = false;
        view->Vertical = false;
    }
}

void ListBinding::FollowDrag() {
    Draggable* element = _dragged.Get();
    SceneObject* blank = _blank.Get();
    // If the row, its blank or the scroll rectangles went away during the drag, it ends here
    // without a move, which also gives the scroll view its axes back.
    if (!element || !blank || !_content || !_viewport) {
        CancelDrag();
        return;
    }
    SceneObject& object = element->Owner();
    const Vector2 world = _pointerCamera ? _pointerCamera->ScreenToWorld(_pointer) : _pointer;
    const Vector3 at = object.WorldPosition();
    // The row follows the pointer along the list's axis only and keeps its other coordinate.
    object.SetWorldPosition(_vertical ? Vector3(at.x, world.y, 0) : Vector3(world.x, at.y, 0));
    if (!_vertical) return;

    // The blank goes where the dragged row would land among the rows that stay.
    SceneObject* parent = blank->Parent();
    const float y = object.WorldPosition().y;
    const int b = blank->SiblingIndex();
    const auto top = [](const RectTransform& rect) {
        return rect.Owner().WorldPosition().y + (1.0f - rect.Pivot().y) * rect.Size().y;
    };
    const auto bottom = [](const RectTransform& rect) {
        return rect.Owner().WorldPosition().y - rect.Pivot().y * rect.Size().y;
    };
    const int children = static_cast<int>(parent->ChildCount());
    for (int i = 0; i < children; ++i) {
        // The template and other switched-off children take no place in the column.
        if (i == b || !parent->Child(static_cast<std::size_t>(i))->ActiveSelf()) continue;
        const float c = parent->Child(static_cast<std::size_t>(i))->WorldPosition().y;
        // World y grows upwards, so a later row has a smaller y. After the last child the lower
        // limit is the content's bottom edge, which lets the row land at the end.
        const float n =
            i + 1 < children ? parent->Child(static_cast<std::size_t>(i) + 1)->WorldPosition().y : bottom(*_content);
        if (i == 0 && y > c && y < top(*_content)) {
            blank->SetSiblingIndex(0);
            break;
        }
        if (c > y && y > n) {
            // Taking the blank out shifts the children behind it down by one. With the blank at 1
            // and the row below child 3, index 3 is right, since child 3 becomes 2; with the blank
            // at 4 and the row below child 1, it goes to 2.
            blank->SetSiblingIndex(b > i ? i + 1 : i);
            break;
        }
    }

    const float step = ScrollSpeedByDrag * static_cast<float>(FrameTime::Current().DeltaTime);
    // The length of content that does not fit the view, and so the largest anchored y to scroll
    // to: content of 1000 in a view of 400 stops at 600.
    const float hidden = _content->Size().y - _viewport->Size().y;
    Vector3 content = _content->Owner().WorldPosition();
    // Past the top edge the content moves down while something is still hidden above; past the
    // bottom edge it moves up until the end of the list shows. At a speed of 100, a frame of 0.02
    // seconds moves it by 2.
    if (y > top(*_viewport) && _content->AnchoredPosition().y > 0) {
        content.y -= step;
    } else if (y < bottom(*_viewport) && _content->AnchoredPosition().y < hidden) {
        content.y += step;
    } else {
        return;
    }
    content.z = 0;
    _content->Owner().SetWorldPosition(content);
}

void ListBinding::OnCanEndDragging(Draggable& element) {
    if (_dragged.Get() != &element) return;
    SceneObject* blank = _blank.Get();
    // Position and parent are taken from the blank before it is detached, as it marks the landing
    // place.
    const int position = blank ? blank->SiblingIndex() : _draggedSiblingIndex;
    SceneObject* parent = blank ? blank->Parent() : RowParent();
    if (blank) {
        // Gone at once, so that it does not count among the siblings any more.
        blank->SetParent(nullptr, false);
        Destroy(*blank);
    }
    _blank = {};
    element.Owner().SetParent(parent, true);
    // The drag state is cleared before the list is told to move, so whatever reacts to that move
    // finds no dragged row.
    _dragged = {};
    _draggedSiblingIndex = -1;
    // The row's sibling index is its place among the rows, as the list counts them.
    int index = 0;
    for (int i = 0; i < position && parent && i < static_cast<int>(parent->ChildCount()); ++i) {
        Element* row = parent->Child(static_cast<std::size_t>(i))->GetComponent<Element>();
        // Siblings that are not items of the list must not count. With the template at 0, a row at
        // 1, a hiding row at 2 and a row at 3, sibling position 4 becomes list index 2.
        if (row && row != &element && !IsHiding(row) && row != ElementTemplate.Get()) ++index;
    }
    element.Owner().SetSiblingIndex(position);
    if (Binding::IListProperty* list = List(); list && element.Data()) list->Move(element.Data().get(), index);
    element.EndDrag();
    if (ScrollRect* view = _scrollView.Get()) {
        view->Horizontal = _horizontal;
        view->Vertical = _vertical;
    }
}

void ListBinding::CancelDrag() {
    Draggable* element = _dragged.Get();
    SceneObject* blank = _blank.Get();
    // Without a drag there is nothing to undo, and the scroll view's axes stay as they are.
    if (!_dragged && !blank) return;
    SceneObject* parent = blank ? blank->Parent() : RowParent();
    // A row or parent that is already being destroyed is left where it is; the blank and the drag
    // state are still cleared. The list gets no Move here, so its items keep their order.
    if (element && parent && !element->IsDestroying() && !parent->IsDestroying()) {
        element->Owner().SetParent(parent, true);
        if (_draggedSiblingIndex >= 0) element->Owner().SetSiblingIndex(_draggedSiblingIndex);
        element->EndDrag();
    }
    if (blank) {
        blank->SetParent(nullptr, false);
        Destroy(*blank);
    }
    _blank = {};
    _dragged = {};
    _draggedSiblingIndex = -1;
    if (ScrollRect* view = _scrollView.Get()) {
        view->Horizontal = _horizontal;
        view->Vertical = _vertical;
    }
}

}  // namespace Mitosa::Core::Bindings::Components
