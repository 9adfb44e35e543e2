// Sorts the renderers of a branch together.
#pragma once

#include "engine/scene/component.h"

namespace Mitosa {

/// Draws every renderer of its branch at its own sorting order, so the branch moves in front of or behind others
/// as one. The order reaches the renderers when it wakes and each time it is set; among themselves they then
/// follow depth and the order they were listed in. A renderer added to the branch later keeps its own order until
/// the group's order is set again.
class SortingGroup : public Component {
public:
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    REFLECT_CLASS(SortingGroup, (Component), (), (), (_sortingOrder))

protected:
    void Awake() override { Apply(); }

private:
    void Apply();

    int _sortingOrder = 0;
};

}  // namespace Mitosa
