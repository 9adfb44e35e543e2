/*
 * Reorders marked objects by moving them to either end of their siblings. Enabling a sorter
 * registers it with the engine's helper, whose frame step runs the sorters marked dirty. Separate
 * flags ask for the list to be gathered anew and for a sort, and a third makes the sorter ignore
 * child changes that its own moves cause.
 */
#include "foundation/util/sibling_order_sorter.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "foundation/collections/pooled_list.h"
#include "foundation/time/engine_loop_utils.h"

namespace Mitosa::Tools {
namespace {

constexpr std::string_view kStep = "SortersSort";
constexpr int kInitialListCapacity = 16;

// Covers the object itself and its whole branch, not just the direct children, with each object's
// components taken before its children.
void CollectSortables(SceneObject& object, std::vector<ISortableObject*>& into) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* sortable = dynamic_cast<ISortableObject*>(&object.ComponentAt(i))) into.push_back(sortable);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSortables(*object.Child(i), into);
}

bool IsIgnored(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (dynamic_cast<const ISortableObjectIgnore*>(&object.ComponentAt(i))) return true;
    }
    return false;
}

}  // namespace

int SortableObject::SortedPosition() const {
    return Owner().SiblingIndex();
}

SceneObject& SortableObject::Object() const {
    return Owner();
}

void SortableObject::BringToFront() {
    Owner().SetAsLastSibling();
}

void SortableObject::SendToBack() {
    Owner().SetAsFirstSibling();
}

void SiblingOrderSorter::OnEnable() {
    SiblingOrderSorterHelper::Current().Add(*this);
}

void SiblingOrderSorter::OnDisable() {
    // `Find` may give null, which lets a sorter be disabled when there is no helper.
    if (auto* helper = Services::Find<SiblingOrderSorterHelper>()) helper->Remove(*this);
}

void SiblingOrderSorter::OnChildrenChanged() {
    // Moving siblings can itself report a child change; without this test a sort could mark the
    // sorter dirty again and repeat every frame.
    if (_sorting) return;
    _listDirty = true;
    if (AutoSort) _sortDirty = true;
}

void SiblingOrderSorter::DoSortJob() {
    // Cleared before the work, so that a `Sort` called while sorting stays pending for the next
    // step.
    _sortDirty = false;
    Resort();
}

void SiblingOrderSorter::Resort() {
    _sorting = true;
    if (_listDirty) {
        _sortables.clear();
        if (_sortables.capacity() < kInitialListCapacity) _sortables.reserve(kInitialListCapacity);
        CollectSortables(Owner(), _sortables);
        _listDirty = false;
    }
    auto front = PooledList<ISortableObject*>::Rent();
    auto back = PooledList<ISortableObject*>::Rent();
    for (ISortableObject* sortable : _sortables) {
        const SceneObject& object = sortable->Object();
        // Activity and the ignore marker are read at each sort, so changing either needs a new
        // sort but no new list.
        if (!object.ActiveSelf() || IsIgnored(object)) continue;
        const auto order = static_cast<std::int32_t>(sortable->Order());
        if (order > 0) front->Add(sortable);
        if (order < 0) back->Add(sortable);
    }
    const auto orderOf = [](const ISortableObject* sortable) { return static_cast<std::int32_t>(sortable->Order()); };
    std::sort(front->begin(), front->end(), [&](auto* a, auto* b) { return orderOf(a) < orderOf(b); });
    std::sort(back->begin(), back->end(), [&](auto* a, auto* b) { return orderOf(a) > orderOf(b); });
    // Each move puts its object last, so the highest band has to move last to end on top. Siblings
    // A (Overlay), B (Normal), C (Modal) give the list C, A: moving C leaves A, B, C, and moving A
    // then leaves B, C, A.
    for (ISortableObject* sortable : *front) sortable->BringToFront();
    // The mirror case: this list runs from the highest negative band to the lowest, so the lowest
    // moves last and ends as the first sibling.
    for (ISortableObject* sortable : *back) sortable->SendToBack();
    PooledList<ISortableObject*>::Return(std::move(front), false);
    PooledList<ISortableObject*>::Return(std::move(back), false);
    _sorting = false;
}

SiblingOrderSorterHelper::SiblingOrderSorterHelper() {
    _sorters.reserve(kInitialCapacity);
    RegisterSorterWork();
}

SiblingOrderSorterHelper::~SiblingOrderSorterHelper() {
    // The step captures `this`, so its hook is emptied before the helper goes; the loop itself may
    // already be gone.
    if (FrameLoop* loop = Services::Find<FrameLoop>()) loop->SetHook(kStep, {});
}

SiblingOrderSorterHelper& SiblingOrderSorterHelper::Current() {
    return Services::Get<SiblingOrderSorterHelper>();
}

void SiblingOrderSorterHelper::RegisterSorterWork() {
    if (_registered) return;
    // A false result leaves the flag down, so a later call tries again.
    _registered = EngineLoopUtils::SetBefore(
        FrameLoop::Current().Description(), LoopSteps::Layout, [this] { SortersSort(); }, std::string(kStep));
}

void SiblingOrderSorterHelper::Add(SiblingOrderSorter& sorter) {
    // A sorter already in the list is not added twice.
    if (std::find(_sorters.begin(), _sorters.end(), &sorter) == _sorters.end()) _sorters.push_back(&sorter);
}

void SiblingOrderSorterHelper::Remove(SiblingOrderSorter& sorter) {
    std::erase(_sorters, &sorter);
}

void SiblingOrderSorterHelper::SortersSort() {
    // A sort may enable or disable sorters; walk by index over the length at the start.
    const std::size_t count = _sorters.size();
    // The second bound guards against removals: if one of three sorters leaves during a sort,
    // index 2 is no longer valid. Sorters appended during the walk wait for the next step.
    for (std::size_t i = 0; i < count && i < _sorters.size(); ++i) {
        SiblingOrderSorter* sorter = _sorters[i];
        if (!sorter->_sortDirty) continue;
        sorter->DoSortJob();
    }
}

}  // namespace Mitosa::Tools
