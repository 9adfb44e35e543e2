// Picks one of several values from the bits of an integer property.
#pragma once

#include <cstdint>
#include <span>

#include "binding/base_binding.h"
#include "binding/properties.h"
#include "engine/base/enum.h"

namespace Mitosa::Core::Bindings::Components {

enum class BitState : std::uint8_t { Clear, Set };
REFLECT_ENUM(BitState, Clear, Set)

/// One row: `Value` applies when bit `Bit` (taken modulo 32) of the property is in `State`.
template <class TValue>
struct IBitmaskValuePair {
    TValue Value{};
    std::uint8_t Bit = 0;
    BitState State = BitState::Set;
};

/// The derived class supplies the rows, the value used when none matches, and how to show a value. The first
/// matching row wins.
template <class TValue, class TCondition = IBitmaskValuePair<TValue>>
class BitmaskBinding : public BaseBinding<Binding::IntProperty> {
public:
    REFLECT_CLASS(BitmaskBinding, (BaseBinding<Binding::IntProperty>), (), (), ())

protected:
    virtual std::span<const TCondition> Elements() const = 0;
    virtual TValue DefaultValue() const = 0;
    virtual void ApplyValue(const TValue& value) = 0;

    void OnValueUpdated() override {
        const Binding::IntProperty* property = TypedProperty();
        if (!property) return;
        const auto bits = static_cast<std::uint32_t>(property->Value());
        for (const TCondition& row : Elements()) {
            const bool set = ((bits >> (row.Bit % 32U)) & 1U) != 0;
            if (set == (row.State == BitState::Set)) {
                ApplyValue(row.Value);
                return;
            }
        }
        ApplyValue(DefaultValue());
    }
};

}  // namespace Mitosa::Core::Bindings::Components
