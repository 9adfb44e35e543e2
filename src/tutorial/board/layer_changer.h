// Moves branches of scene objects to another render layer for a while, and puts them back.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Model {
class MitosaActor;
}

namespace Mitosa::Tutorial {

/// Remembers the layer each object had before it was moved. Objects gone meanwhile are skipped on restoring.
class LayerChanger {
public:
    /// The root and its whole branch. Throws `std::invalid_argument` for an object that it has moved already;
    /// what it moved before that stays moved.
    void SetLayerRecursively(SceneObject& root, int layer);
    /// The objects of the components, in list order.
    template <class C>
    void SetLayerRecursively(const std::vector<C*>& components, int layer) {
        for (C* component : components) {
            if (component) SetLayerRecursively(component->Owner(), layer);
        }
    }
    /// Always throws `std::logic_error`: an actor is records, with no scene objects of its own to move.
    [[noreturn]] void SetLayerRecursively(const std::shared_ptr<Model::MitosaActor>& actor, int layer);

    /// Gives every moved object its old layer back and forgets them.
    void RestoreLayerRecursively();

    std::size_t SavedCount() const { return _layerSave.size(); }

private:
    struct Saved {
        Handle<SceneObject> Object;
        int Layer;
    };
    std::map<const SceneObject*, Saved> _layerSave;
};

}  // namespace Mitosa::Tutorial
