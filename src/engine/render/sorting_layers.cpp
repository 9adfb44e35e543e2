/*
 * Keeps layer names in a list whose positions are the layer numbers; adding only appends, so
 * numbers already handed out stay valid.
 */
#include "engine/render/sorting_layers.h"

#include <algorithm>

#include "engine/base/services.h"

namespace Mitosa {

SortingLayers::SortingLayers() : _names{"Default"} {}

SortingLayers& SortingLayers::Current() {
    return Services::Get<SortingLayers>();
}

int SortingLayers::Add(std::string_view name) {
    if (const int found = Find(name); found >= 0) return found;
    _names.emplace_back(name);
    return Count() - 1;
}

int SortingLayers::Find(std::string_view name) const {
    const auto found = std::find(_names.begin(), _names.end(), name);
    return found == _names.end() ? -1 : static_cast<int>(found - _names.begin());
}

// The view points into the stored name, and a later `Add` may move it, so copy the name to keep
// it.
std::string_view SortingLayers::Name(int layer) const {
    return layer >= 0 && layer < Count() ? std::string_view(_names[static_cast<std::size_t>(layer)])
                                         : std::string_view();
}

}  // namespace Mitosa
