// A pool of inactive copies of one template, kept under a root object between uses.
#pragma once

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::Tools {

/// Hands out copies of `templateObject`'s object, made inactive under `root`. A rented copy comes inactive and
/// moved under the new host if one is given; the caller activates it. A returned copy is deactivated and put back
/// under the root, into the first free slot, or destroyed once the basket holds `maxCapacity`. A slot whose copy
/// was destroyed elsewhere counts as free.
template <class T>
class TemplateBasketPool {
public:
    TemplateBasketPool(SceneObject& root, T& templateObject, int initialCapacity,
                       int maxCapacity = std::numeric_limits<int>::max())
        : _root(&root), _template(&templateObject), _maxCapacity(std::max(maxCapacity, 0)) {
        const int initial = std::max(initialCapacity, 0);
        _basket.reserve(
            static_cast<std::size_t>(maxCapacity == std::numeric_limits<int>::max() ? initial : _maxCapacity));
        for (int i = 0; i < initial; ++i) {
            if (T* made = Spawn()) _basket.emplace_back(made);
        }
    }

    /// Null only when the template or the root is gone.
    T* Rent(SceneObject* newHost = nullptr) {
        T* instance = nullptr;
        for (Handle<T>& slot : _basket) {
            if (slot) {
                instance = std::exchange(slot, Handle<T>()).Get();
                break;
            }
        }
        if (!instance) instance = Spawn();
        if (instance && newHost) instance->Owner().SetParent(newHost, false);
        return instance;
    }

    void Return(T* instance) {
        if (!instance || !_root) return;
        SceneObject& object = instance->Owner();
        object.SetActive(false);
        object.SetParent(_root.Get(), false);
        for (Handle<T>& slot : _basket) {
            if (!slot) {
                slot = instance;
                return;
            }
        }
        if (_basket.size() < static_cast<std::size_t>(_maxCapacity)) {
            _basket.emplace_back(instance);
            return;
        }
        Destroy(object);
    }

    /// Idle copies waiting to be rented.
    int IdleCount() const {
        return static_cast<int>(
            std::count_if(_basket.begin(), _basket.end(), [](const Handle<T>& slot) { return slot.IsAlive(); }));
    }

private:
    T* Spawn() {
        const T* original = _template.Get();
        if (!original || !_root) return nullptr;
        std::unique_ptr<SceneObject> copy = original->Owner().Clone();
        copy->SetActive(false);
        SceneObject& placed = World::Current().Add(std::move(copy), _root.Get());
        return placed.template GetComponent<T>();
    }

    Handle<SceneObject> _root;
    Handle<T> _template;
    int _maxCapacity;
    std::vector<Handle<T>> _basket;
};

/// Marks which basket of a several-template pool an element came from.
class MultiTemplateBasketPoolElementDescriptor : public Component {
public:
    int BasketIndex = 0;

    REFLECT_CLASS(MultiTemplateBasketPoolElementDescriptor, (Component), (BasketIndex), (), ())
};

}  // namespace Mitosa::Tools
