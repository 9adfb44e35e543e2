/*
 * Keeps a fixed table of layer names in which an empty string marks an unnamed layer. Lookups
 * return the first match.
 */
#include "engine/scene/layers.h"

#include "engine/base/services.h"

namespace Mitosa {

Layers::Layers() {
    _names[kDefault] = "Default";
    _names[kUserInterface] = "UI";
}

Layers& Layers::Current() {
    return Services::Get<Layers>();
}

int Layers::NameToLayer(std::string_view name) const {
    // Without this, an empty name would match the first unnamed slot.
    if (name.empty()) return -1;
    for (int layer = 0; layer < kCount; ++layer) {
        if (_names[layer] == name) return layer;
    }
    return -1;
}

// The view points into the table, so renaming that layer invalidates it.
std::string_view Layers::LayerToName(int layer) const {
    return layer >= 0 && layer < kCount ? std::string_view(_names[layer]) : std::string_view();
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) _names[layer] = std::move(name);
}

}  // namespace Mitosa
