// Naming a class by a token that needs only its declaration.
#pragma once

#include <string_view>

#include "engine/base/type_name.h"

namespace Mitosa::Core {

/// Stands for a class by its qualified name, so that `Set<ShopState>()` compiles where `ShopState` is only declared.
/// Two tokens are equal when they name the same class; the empty token names none.
struct TypeToken {
    std::string_view FullName;

    template <class T>
    static constexpr TypeToken Of() {
        return {FullTypeName<T>()};
    }

    bool IsEmpty() const { return FullName.empty(); }
    bool operator==(const TypeToken& other) const = default;
};

}  // namespace Mitosa::Core
