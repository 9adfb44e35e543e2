// The value of an action: a number, a 2D vector, or a small record that a composite builds.
#pragma once

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/base/math.h"
#include "engine/base/type_name.h"

namespace Mitosa {

/// Holds one value of any small, trivially destructible type with `==`, in place: reading and writing allocate
/// nothing. Empty until set; an empty value reads as the default of whatever type is asked for.
class InputValue {
public:
    static constexpr std::size_t kCapacity = 32;

    InputValue() = default;
    InputValue(const InputValue& other) { *this = other; }
    InputValue& operator=(const InputValue& other) {
        if (this != &other) {
            _type = other._type;
            if (_type) _type->Copy(_bytes, other._bytes);
        }
        return *this;
    }

    template <class T>
    static InputValue Of(const T& value) {
        static_assert(std::is_trivially_destructible_v<T> && std::is_default_constructible_v<T>);
        static_assert(sizeof(T) <= kCapacity && alignof(T) <= alignof(std::max_align_t));
        InputValue made;
        new (made._bytes) T(value);
        made._type = &TraitsOf<T>;
        return made;
    }

    bool IsEmpty() const { return _type == nullptr; }
    template <class T>
    bool Holds() const {
        return _type == &TraitsOf<T>;
    }
    /// Throws when the value is of another type: asking for the wrong type is a mistake in the program.
    template <class T>
    T Get() const {
        if (IsEmpty()) return T{};
        if (!Holds<T>()) {
            throw std::logic_error("An input value of type " + std::string(_type->Name()) + " read as " +
                                   std::string(FullTypeName<T>()));
        }
        return *As<T>(_bytes);
    }

    /// Equal when both are empty, or of one type and equal by its `==`.
    bool operator==(const InputValue& other) const {
        if (_type != other._type) return false;
        return !_type || _type->Equal(_bytes, other._bytes);
    }
    /// Empty, or the default of its type.
    bool IsDefault() const { return !_type || _type->IsDefault(_bytes); }

private:
    struct Traits {
        void (*Copy)(void*, const void*);
        bool (*Equal)(const void*, const void*);
        bool (*IsDefault)(const void*);
        std::string_view (*Name)();
    };

    template <class T>
    static const T* As(const void* bytes) {
        return std::launder(static_cast<const T*>(bytes));
    }
    template <class T>
    static void CopyAs(void* to, const void* from) {
        new (to) T(*As<T>(from));
    }
    template <class T>
    static bool EqualAs(const void* a, const void* b) {
        return *As<T>(a) == *As<T>(b);
    }
    template <class T>
    static bool IsDefaultAs(const void* a) {
        return *As<T>(a) == T{};
    }
    template <class T>
    static inline constexpr Traits TraitsOf{&CopyAs<T>, &EqualAs<T>, &IsDefaultAs<T>, &FullTypeName<T>};

    alignas(std::max_align_t) unsigned char _bytes[kCapacity] = {};
    const Traits* _type = nullptr;
};

}  // namespace Mitosa
