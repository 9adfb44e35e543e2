/*
 * Moves scene branches to another layer and later restores them from a map that holds each
 * object's former layer. The records stay until RestoreLayerRecursively clears them, so a living
 * object can be moved once between restores.
 */
#include "tutorial/board/layer_changer.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Mitosa::Tutorial {

void LayerChanger::SetLayerRecursively(SceneObject& root, int layer) {
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* object = stack.back();
        stack.pop_back();
        // The old layer is recorded before SetLayer overwrites it; when a record exists already,
        // try_emplace leaves it untouched.
        const auto [place, added] = _layerSave.try_emplace(object, Saved{Handle<SceneObject>(object), object->Layer()});
        if (!added) {
            // A record of an object that has gone since does not count: a new object may take its address.
            if (place->second.Object) {
                throw std::invalid_argument(fmt::format("{} is on another layer already", object->Path()));
            }
            place->second = Saved{Handle<SceneObject>(object), object->Layer()};
        }
        object->SetLayer(layer);
        for (std::size_t i = 0; i < object->ChildCount(); ++i) stack.push_back(object->Child(i));
    }
}

void LayerChanger::SetLayerRecursively(const std::shared_ptr<Model::MitosaActor>& /*actor*/, int /*layer*/) {
    throw std::logic_error("MitosaActor layer is obsolete. No views here");
}

void LayerChanger::RestoreLayerRecursively() {
    // The key is not dereferenced, as its object may be gone; the handle decides.
    for (auto& [object, saved] : _layerSave) {
        if (saved.Object) saved.Object->SetLayer(saved.Layer);
    }
    _layerSave.clear();
}

}  // namespace Mitosa::Tutorial
