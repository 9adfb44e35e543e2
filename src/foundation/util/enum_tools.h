// Enumeration values and bits without run-time reflection costs.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "engine/base/enum.h"

namespace Mitosa::Tools {

/// What is known of a reflected enumeration, computed once.
template <ReflectedEnum T>
struct EnumTools {
    using Underlying = std::underlying_type_t<T>;
    using Bits = std::make_unsigned_t<Underlying>;

    /// The value's bits widened without sign: a 32-bit −1 becomes 4294967295 as a 64-bit unsigned number.
    template <std::integral Result>
    static constexpr Result To(T value) {
        return static_cast<Result>(static_cast<Bits>(value));
    }

    /// Every value, ascending by its bits taken as unsigned.
    static constexpr auto Values = [] {
        std::array<T, kEnumEntries<T>.size()> values{};
        for (std::size_t i = 0; i < values.size(); ++i) values[i] = kEnumEntries<T>[i].Value;
        std::ranges::sort(values, [](T a, T b) { return static_cast<Bits>(a) < static_cast<Bits>(b); });
        return values;
    }();
    static constexpr int Count = static_cast<int>(Values.size());

    /// The largest value by the enumeration's own order (signed when its type is signed).
    static constexpr T MaxValue() {
        static_assert(Count > 0, "An enumeration without values has no largest one");
        return *std::ranges::max_element(
            Values, [](T a, T b) { return static_cast<Underlying>(a) < static_cast<Underlying>(b); });
    }
    static constexpr int MaxValueAsInt() { return To<int>(MaxValue()); }
    static constexpr std::int64_t MaxValueAsLong() { return To<std::int64_t>(MaxValue()); }
};

namespace EnumHelpers {

/// Every bit of `flag` is set in `value`; a zero flag always is.
template <class T>
    requires std::is_enum_v<T>
constexpr bool HasFlagNoAlloc(T value, T flag) {
    const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(value));
    const auto flagBits =
        static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<std::underlying_type_t<T>>>(flag));
    return (bits & flagBits) == flagBits;
}

}  // namespace EnumHelpers
}  // namespace Mitosa::Tools
