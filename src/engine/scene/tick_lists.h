// The lists of live components that a frame ticks.
#pragma once

#include <cstddef>
#include <vector>

namespace Mitosa {

class Component;

/// One per engine. A component is listed only for the ticks its class overrides and only while it is active and
/// enabled, so a frame walks no idle component. Walks take the length at their start: a component enabled during
/// a walk waits for the next one, and one disabled during it is skipped. A steady frame allocates nothing.
class TickLists {
public:
    enum class List : std::size_t { Start, FixedUpdate, Update, LateUpdate };

    TickLists();
    static TickLists& Current();

    void Add(Component& component);
    void Remove(Component& component);

    /// Calls `Start` on the components that became live since the last call, including those that become live
    /// meanwhile.
    void RunStarts();
    void Run(List list);

    std::size_t Count(List list) const;

private:
    struct Entries {
        std::vector<Component*> Items;
        std::size_t Removed = 0;
        int Walking = 0;
    };
    void Add(List list, Component& component);
    void Remove(List list, Component& component);
    void Compact(List list);

    Entries _lists[4];
};

}  // namespace Mitosa
