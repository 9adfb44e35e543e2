/*
 * Remembers which branches need a new layout and works through them in RebuildMarked, while the
 * immediate calls go straight to Rebuild. Rebuild calculates and then places the widths, and only
 * then does the same for the heights. Both walks go down only through objects that take part in
 * the layout, and marking climbs only through parents with a live group.
 */
#include "engine/canvas/layout_rebuilder.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/layout_interfaces.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

// Asks by dynamic_cast because the layout interfaces are not components themselves; a disabled
// component does not count.
template <class T>
bool HasLive(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        if (dynamic_cast<const T*>(&component) && component.IsActiveAndEnabled()) return true;
    }
    return false;
}

bool IsLiveRect(const RectTransform& rect) {
    return rect.IsActiveAndEnabled();
}

/// Children first, so that a group reads sizes its children have just worked out.
void CalculateInput(RectTransform& rect, int axis) {
    SceneObject& owner = rect.Owner();
    // An object with neither an element nor a group ends the walk, so a group below it is not
    // reached from above and needs a mark of its own.
    if (!IsLiveRect(rect) || !(HasLive<ILayoutElement>(owner) || HasLive<ILayoutGroup>(owner))) return;
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        if (RectTransform* child = RectTransform::Of(*owner.Child(i))) CalculateInput(*child, axis);
    }
    for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
        Component& component = owner.ComponentAt(i);
        auto* element = dynamic_cast<ILayoutElement*>(&component);
        if (element && component.IsActiveAndEnabled()) CallGuarded([&] { element->CalculateLayoutInput(axis); });
    }
}

/// Parents first, and on one object the controllers of its own size before those that place its children.
void Control(RectTransform& rect, int axis) {
    SceneObject& owner = rect.Owner();
    if (!IsLiveRect(rect) || !HasLive<ILayoutController>(owner)) return;
    // The object's own size has to be settled first, because a group divides that size among the
    // children.
    for (const bool selfPass : {true, false}) {
        for (std::size_t i = 0; i < owner.ComponentCount(); ++i) {
            Component& component = owner.ComponentAt(i);
            auto* controller = dynamic_cast<ILayoutController*>(&component);
            if (!controller || !component.IsActiveAndEnabled()) continue;
            if ((dynamic_cast<ILayoutSelfController*>(controller) != nullptr) != selfPass) continue;
            CallGuarded([&] { controller->SetLayout(axis); });
        }
    }
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        if (RectTransform* child = RectTransform::Of(*owner.Child(i))) Control(*child, axis);
    }
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* above = object.Parent(); above; above = above->Parent()) ++depth;
    return depth;
}

}  // namespace

LayoutRebuilder& LayoutRebuilder::Current() {
    // The canvas system runs the layout step, so a layout used without a canvas is still laid out.
    Services::Get<CanvasSystem>();
    return Services::Get<LayoutRebuilder>();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    LayoutRebuilder& self = Current();
    if (self._rebuilding) return;
    RectTransform* root = &rect;
    // The first parent without a live group ends the climb, even if another group stands higher
    // up.
    for (RectTransform* parent = rect.ParentRect(); parent && HasLive<ILayoutGroup>(parent->Owner());
         parent = parent->ParentRect()) {
        root = parent;
    }
    // A lone LayoutElement with no group above it, for example, leaves no mark, since nothing
    // would act on its sizes.
    if (!HasLive<ILayoutController>(root->Owner())) return;
    // Many changes in one branch end in a single mark and so a single rebuild.
    for (const Handle<RectTransform>& marked : self._marked) {
        if (marked.Get() == root) return;
    }
    self._marked.emplace_back(root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Current().Rebuild(rect);
}

// Unlike marking, this stops at the first object that takes part, so a group around it is not laid
// out again.
void LayoutRebuilder::RebuildNearestLayout(RectTransform& rect) {
    for (RectTransform* at = &rect; at; at = at->ParentRect()) {
        if (HasLive<ILayoutElement>(at->Owner()) || HasLive<ILayoutController>(at->Owner())) {
            Current().Rebuild(*at);
            return;
        }
    }
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
    // A controller may force a rebuild from inside a pass. Putting the earlier value back, rather
    // than false, keeps the outer pass dropping marks.
    const bool wasRebuilding = _rebuilding;
    _rebuilding = true;
    ++_rebuilds;
    // Heights come second because they may depend on the widths just set, as with wrapped text.
    for (const int axis : {0, 1}) {
        CalculateInput(root, axis);
        Control(root, axis);
    }
    _rebuilding = wasRebuilding;
}

void LayoutRebuilder::RebuildMarked() {
    if (_marked.empty()) return;
    // The loop gets a list that new marks are not added to, and both vectors keep their storage
    // for the next step.
    _working.swap(_marked);
    // An outer branch can set the size an inner one starts from, so the shallower root goes first.
    // A dead handle counts as depth 0 to keep the ordering consistent, and the loop below skips
    // it.
    std::sort(_working.begin(), _working.end(), [](const Handle<RectTransform>& a, const Handle<RectTransform>& b) {
        const int depthA = a ? Depth(a->Owner()) : 0;
        const int depthB = b ? Depth(b->Owner()) : 0;
        return depthA < depthB;
    });
    for (const Handle<RectTransform>& root : _working) {
        if (root && root->IsActiveAndEnabled()) Rebuild(*root);
    }
    _working.clear();
}

}  // namespace Mitosa
