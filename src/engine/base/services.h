#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Mitosa {

/// The state that would otherwise be static: one object of each type, made on first use and owned by the running
/// engine. They end with it, newest first, so a process can start and stop the game many times. Main thread only.
class Services {
public:
    /// Becomes the current set.
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    /// Lets a test take turns between two engines.
    void MakeCurrent() { _current = this; }

    /// The engine's one `T`. Throws when no engine runs.
    template <class T>
    static T& Get() {
        if (T* service = Find<T>()) return *service;
        RequireCurrent();
        return Provide<T>(std::make_unique<T>());
    }

    /// The engine's one `T` if there is one already. Destructors use this form.
    template <class T>
    static T* Find() {
        const std::size_t slot = SlotOf<T>();
        return _current && slot < _current->_slots.size() ? static_cast<T*>(_current->_slots[slot]) : nullptr;
    }

    /// Makes `service` the engine's `T`: the way to choose the implementation of an interface.
    template <class T>
    static T& Provide(std::unique_ptr<T> service) {
        T& result = *service;
        RequireCurrent().Adopt(SlotOf<T>(), std::move(service));
        return result;
    }

private:
    struct Owned {
        std::size_t Slot;
        std::shared_ptr<void> Object;
    };

    template <class T>
    static std::size_t SlotOf() {
        static const std::size_t slot = NextSlot();
        return slot;
    }
    static std::size_t NextSlot();
    static Services& RequireCurrent();
    void Adopt(std::size_t slot, std::shared_ptr<void> object);

    static inline thread_local Services* _current = nullptr;
    std::vector<void*> _slots;
    std::vector<Owned> _owned;
};

}  // namespace Mitosa
