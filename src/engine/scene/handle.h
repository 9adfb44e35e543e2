// Checked references to scene objects and components.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/scene/object.h"

namespace Mitosa {

class CloneContext;

/// The untyped half of a handle, which a clone can redirect to the copy of its target.
class HandleBase {
public:
    /// True while the target lives. A target marked for destruction still counts until the end of the frame.
    bool IsAlive() const { return _life && _life->Target; }

protected:
    using Cast = void* (*)(Object*);

    HandleBase() = default;
    HandleBase(std::shared_ptr<LifeBlock> life, void* pointer, Cast cast)
        : _life(std::move(life)), _pointer(pointer), _cast(cast) {}
    HandleBase(const HandleBase& other);
    HandleBase(HandleBase&& other) noexcept;
    /// Assigning during a clone notes the handle as copying does, so hand-written copy constructors work too.
    HandleBase& operator=(const HandleBase& other);
    HandleBase& operator=(HandleBase&& other) noexcept;
    ~HandleBase();

    void* Pointer() const { return IsAlive() ? _pointer : nullptr; }

private:
    friend class CloneContext;
    void Enlist();

    std::shared_ptr<LifeBlock> _life;
    void* _pointer = nullptr;
    Cast _cast = nullptr;
};

/// Refers to an object or component, or to anything those implement, and reads as empty once its target is gone.
/// Handles copied while a subtree is cloned are redirected to the copies of their targets inside that subtree.
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : HandleBase(LifeOf(target), target, &CastTo) {}
    Handle(T& target) : Handle(&target) {}
    template <class U>
        requires(!std::is_same_v<U, T> && std::convertible_to<U*, T*>)
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return static_cast<T*>(Pointer()); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    static std::shared_ptr<LifeBlock> LifeOf(T* target) {
        if (!target) return nullptr;
        if constexpr (std::derived_from<T, Object>) {
            return target->Life();
        } else {
            const Object* object = dynamic_cast<const Object*>(target);
            return object ? object->Life() : nullptr;
        }
    }
    static void* CastTo(Object* object) {
        if constexpr (std::derived_from<T, Object>) {
            return dynamic_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);
        }
    }
};

}  // namespace Mitosa
