/*
 * Keeps the per-thread current set of services and ends its objects newest first.
 */
#include "engine/base/services.h"

#include <atomic>
#include <stdexcept>

namespace Mitosa {

Services::Services() {
    MakeCurrent();
}

Services::~Services() {
    MakeCurrent();
    while (!_owned.empty()) {
        // Held in a local so the object dies at the end of the pass, after its slot is null: its
        // destructor can still find older services, but not itself.
        const Owned newest = std::move(_owned.back());
        _owned.pop_back();
        _slots[newest.Slot] = nullptr;
    }
    _current = nullptr;
}

std::size_t Services::NextSlot() {
    static std::atomic<std::size_t> next = 0;
    return next++;
}

Services& Services::RequireCurrent() {
    if (!_current) throw std::logic_error("No engine is running on this thread");
    return *_current;
}

void Services::Adopt(std::size_t slot, std::shared_ptr<void> object) {
    if (slot >= _slots.size()) _slots.resize(slot + 1);
    _slots[slot] = object.get();
    _owned.push_back({slot, std::move(object)});
}

}  // namespace Mitosa
