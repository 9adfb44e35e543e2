/*
 * Lets code that expects base pointers read and write an array of derived pointers in place. Reads
 * convert implicitly, while writes and searches pass a checked downcast and indexed access a
 * bounds check. The wrapper owns nothing, so the caller's array must outlive it.
 */
#pragma once

#include <span>
#include <stdexcept>
#include <typeinfo>

namespace Mitosa::Tools {

/// A fixed-size view of an array of `TDerived*` as a list of `TBase*`, for code that takes the base type. Storing an
/// object that is not a `TDerived` throws `std::bad_cast`, as does looking one up; the list cannot grow or shrink.
template <class TBase, class TDerived>
    requires std::is_base_of_v<TBase, TDerived>
class CovariantIListWrapper {
public:
    explicit CovariantIListWrapper(std::span<TDerived*> source) : _source(source) {}

    int Count() const { return static_cast<int>(_source.size()); }
    // False although the length is fixed, since Set can still replace elements.
    bool IsReadOnly() const { return false; }

    TBase* operator[](int index) const { return _source[Checked(index)]; }
    void Set(int index, TBase* value) { _source[Checked(index)] = Cast(value); }

    int IndexOf(TBase* item) const {
        // Null passes the cast and so finds the first null slot; an object of another type throws
        // instead of giving -1.
        TDerived* derived = Cast(item);
        for (std::size_t i = 0; i < _source.size(); ++i) {
            if (_source[i] == derived) return static_cast<int>(i);
        }
        return -1;
    }
    bool Contains(TBase* item) const { return IndexOf(item) != -1; }

    void CopyTo(std::span<TBase*> array, int arrayIndex) const {
        // The sign is tested first because a negative index would become a huge unsigned number.
        // With 3 items and a target of 5, index 2 fits (2 + 3 = 5) and index 3 throws, before
        // anything is written.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + _source.size() > array.size()) {
            throw std::out_of_range("CovariantIListWrapper> CopyTo target too small");
        }
        for (std::size_t i = 0; i < _source.size(); ++i) array[static_cast<std::size_t>(arrayIndex) + i] = _source[i];
    }

    [[noreturn]] void Add(TBase* /*item*/) { throw std::logic_error("CovariantIListWrapper> Add not allowed"); }
    [[noreturn]] void Clear() { throw std::logic_error("CovariantIListWrapper> Clear not allowed"); }
    [[noreturn]] void Insert(int /*index*/, TBase* /*item*/) {
        throw std::logic_error("CovariantIListWrapper> Insert not allowed");
    }
    [[noreturn]] bool Remove(TBase* /*item*/) { throw std::logic_error("CovariantIListWrapper> Remove not allowed"); }
    [[noreturn]] void RemoveAt(int /*index*/) { throw std::logic_error("CovariantIListWrapper> RemoveAt not allowed"); }

    // Iteration yields the derived pointers, unlike the index operator, which gives base ones.
    TDerived* const* begin() const { return _source.data(); }
    TDerived* const* end() const { return _source.data() + _source.size(); }

private:
    static TDerived* Cast(TBase* value) {
        if (!value) return nullptr;
        // Unless the two types are the same, TBase needs a virtual function for this cast to
        // compile.
        if (auto* derived = dynamic_cast<TDerived*>(value)) return derived;
        throw std::bad_cast();
    }

    std::size_t Checked(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= _source.size()) {
            throw std::out_of_range("CovariantIListWrapper> index out of range");
        }
        return static_cast<std::size_t>(index);
    }

    std::span<TDerived*> _source;
};

}  // namespace Mitosa::Tools
