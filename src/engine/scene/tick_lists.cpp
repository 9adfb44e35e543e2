/*
 * Keeps one array of component pointers per tick kind and walks it to run the hooks. Each
 * component stores its own slot per list, so adding and removing need no search. While a list is
 * being walked, a removal only nulls the slot, and the outermost walk closes the gaps when it
 * ends. Run passes over components that RunStarts has not yet marked as started.
 */
#include "engine/scene/tick_lists.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/component.h"

namespace Mitosa {

TickLists::TickLists() {
    for (auto& list : _lists) list.Items.reserve(256);
}

TickLists& TickLists::Current() {
    return Services::Get<TickLists>();
}

void TickLists::Add(Component& component) {
    const Ticks ticks = component.Type().Overridden;
    if (!component._started) Add(List::Start, component);
    if (HasTick(ticks, Ticks::FixedUpdate)) Add(List::FixedUpdate, component);
    if (HasTick(ticks, Ticks::Update)) Add(List::Update, component);
    if (HasTick(ticks, Ticks::LateUpdate)) Add(List::LateUpdate, component);
}

void TickLists::Remove(Component& component) {
    for (std::size_t list = 0; list < Component::kListCount; ++list) Remove(static_cast<List>(list), component);
}

void TickLists::Add(List list, Component& component) {
    auto& entries = _lists[static_cast<std::size_t>(list)];
    std::size_t& index = component._listIndex[static_cast<std::size_t>(list)];
    if (index != Component::kNotListed) return;
    index = entries.Items.size();
    entries.Items.push_back(&component);
}

void TickLists::Remove(List list, Component& component) {
    auto& entries = _lists[static_cast<std::size_t>(list)];
    std::size_t& index = component._listIndex[static_cast<std::size_t>(list)];
    if (index == Component::kNotListed) return;
    // Other components' stored slots and a running walk's index rely on positions staying put, so
    // the entry is nulled, not erased.
    entries.Items[index] = nullptr;
    index = Component::kNotListed;
    ++entries.Removed;
    if (entries.Walking == 0) Compact(list);
}

// Keeps the order and rewrites each survivor's slot: {A, null, C} becomes {A, C}, and C's slot
// goes from 2 to 1. It must not run during a walk, which would then skip entries.
void TickLists::Compact(List list) {
    auto& entries = _lists[static_cast<std::size_t>(list)];
    if (entries.Removed == 0) return;
    std::size_t kept = 0;
    for (Component* component : entries.Items) {
        if (!component) continue;
        component->_listIndex[static_cast<std::size_t>(list)] = kept;
        entries.Items[kept++] = component;
    }
    entries.Items.resize(kept);
    entries.Removed = 0;
}

void TickLists::RunStarts() {
    auto& entries = _lists[static_cast<std::size_t>(List::Start)];
    ++entries.Walking;
    // The size is read again each time, so components appended by a Start are reached in this same
    // call.
    for (std::size_t i = 0; i < entries.Items.size(); ++i) {
        Component* component = entries.Items[i];
        if (!component) continue;
        // Unlisted and marked before the hook: a Start that disables and enables its own component
        // would otherwise list it for a second Start.
        Remove(List::Start, *component);
        component->_started = true;
        CallGuarded([component] { component->Start(); });
    }
    --entries.Walking;
    if (entries.Walking == 0) Compact(List::Start);
}

void TickLists::Run(List list) {
    auto& entries = _lists[static_cast<std::size_t>(list)];
    ++entries.Walking;
    const std::size_t count = entries.Items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = entries.Items[i];
        if (!component || !component->_started) continue;
        // The try sits inside the loop, so a throwing hook costs only that component's tick.
        try {
            switch (list) {
                case List::FixedUpdate:
                    component->FixedUpdate();
                    break;
                case List::Update:
                    component->Update();
                    break;
                case List::LateUpdate:
                    component->LateUpdate();
                    break;
                case List::Start:
                    break;
            }
        } catch (...) {
            Log::Exception();
        }
    }
    --entries.Walking;
    if (entries.Walking == 0) Compact(list);
}

std::size_t TickLists::Count(List list) const {
    const auto& entries = _lists[static_cast<std::size_t>(list)];
    // Nulled slots stay in Items during a walk: 5 entries with 2 removed count as 3.
    return entries.Items.size() - entries.Removed;
}

}  // namespace Mitosa
