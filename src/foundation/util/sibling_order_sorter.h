// Keeps marked objects in front of or behind their siblings, so that modal screens stay above normal ones.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/component.h"

namespace Mitosa {
class SceneObject;
}

namespace Mitosa::Tools {

/// Bands of drawing order: higher is drawn later, on top; `Normal` objects are left where they are.
enum class SortingOrders : std::int32_t { HUD = -1000, Normal = 0, Modal = 1000, Overlay = 2000 };
REFLECT_ENUM(SortingOrders, HUD, Normal, Modal, Overlay)

/// An object that a sorter may move among its siblings.
class ISortableObject {
public:
    virtual ~ISortableObject() = default;
    /// Its index among its siblings.
    virtual int SortedPosition() const = 0;
    virtual SceneObject& Object() const = 0;
    virtual SortingOrders Order() const = 0;
    /// Makes it the last sibling, drawn on top.
    virtual void BringToFront() = 0;
    /// Makes it the first sibling, drawn below the others.
    virtual void SendToBack() = 0;
};

/// Marks an object that sorters pass over.
class ISortableObjectIgnore {
public:
    virtual ~ISortableObjectIgnore() = default;
};

/// The usual sortable: the object it sits on, in the band `SortingOrder`.
class SortableObject : public Component, public ISortableObject {
public:
    SortingOrders SortingOrder = SortingOrders::Normal;

    int SortedPosition() const override;
    SceneObject& Object() const override;
    SortingOrders Order() const override { return SortingOrder; }
    void BringToFront() override;
    void SendToBack() override;

    REFLECT_CLASS(SortableObject, (Component), (SortingOrder), (), ())
};

/// Orders the sortables under its object once a frame when asked, after the late updates and before the user
/// interface is laid out: positive bands move to the front (the highest last), negative ones to the back (the
/// lowest first), `Normal` ones and inactive or ignored objects stay put. A change of its direct children marks
/// its list stale, and with `AutoSort` asks for a sort; `Sort` asks for one by hand. It starts dirty, so its first
/// frame sorts. The order among sortables of one band is not defined.
class SiblingOrderSorter : public Component {
public:
    bool AutoSort = true;

    SiblingOrderSorter() = default;
    SiblingOrderSorter(const SiblingOrderSorter& other) : Component(other), AutoSort(other.AutoSort) {}

    /// Asks for a sort at the next sorting step.
    void Sort() { _sortDirty = true; }
    bool IsSortDirty() const { return _sortDirty; }
    /// Sorts now.
    void DoSortJob();

    REFLECT_CLASS(SiblingOrderSorter, (Component), (AutoSort), (), ())

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnChildrenChanged() override;

private:
    friend class SiblingOrderSorterHelper;
    void Resort();

    std::vector<ISortableObject*> _sortables;
    bool _listDirty = true;
    bool _sortDirty = true;
    bool _sorting = false;
};

/// One per engine: the enabled sorters and the frame step that sorts the dirty ones, placed just before the
/// layout step.
class SiblingOrderSorterHelper {
public:
    static constexpr std::size_t kInitialCapacity = 4;

    SiblingOrderSorterHelper();
    ~SiblingOrderSorterHelper();
    SiblingOrderSorterHelper(const SiblingOrderSorterHelper&) = delete;
    SiblingOrderSorterHelper& operator=(const SiblingOrderSorterHelper&) = delete;

    static SiblingOrderSorterHelper& Current();

    /// Puts the sorting step into the frame; once per engine, which the helper does when it is made.
    void RegisterSorterWork();
    void Add(SiblingOrderSorter& sorter);
    void Remove(SiblingOrderSorter& sorter);
    /// The step: sorts every registered sorter that was marked.
    void SortersSort();

private:
    std::vector<SiblingOrderSorter*> _sorters;
    bool _registered = false;
};

}  // namespace Mitosa::Tools
