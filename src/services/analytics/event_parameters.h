// The typed parameters of an analytics event.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/decimal.h"
#include "engine/base/type_name.h"

namespace Mitosa::Platform {

class EventParameter {
public:
    explicit EventParameter(std::string name) : Name(std::move(name)) {}
    virtual ~EventParameter() = default;
    /// The value as text.
    virtual std::string StringValue() const = 0;
    /// The class's qualified name, for a log line about a parameter that cannot be sent.
    virtual std::string_view TypeFullName() const = 0;

    std::string Name;
};

class StringEventParameter final : public EventParameter {
public:
    StringEventParameter(std::string name, std::string value)
        : EventParameter(std::move(name)), Value(std::move(value)) {}
    std::string StringValue() const override { return Value; }
    std::string_view TypeFullName() const override { return FullTypeName<StringEventParameter>(); }

    std::string Value;
};

class IntEventParameter final : public EventParameter {
public:
    IntEventParameter(std::string name, std::int32_t value) : EventParameter(std::move(name)), IntValue(value) {}
    std::string StringValue() const override { return std::to_string(IntValue); }
    std::string_view TypeFullName() const override { return FullTypeName<IntEventParameter>(); }

    std::int32_t IntValue;
};

class BoolEventParameter final : public EventParameter {
public:
    BoolEventParameter(std::string name, bool value) : EventParameter(std::move(name)), BoolValue(value) {}
    /// "1" or "0".
    std::string StringValue() const override { return BoolValue ? "1" : "0"; }
    std::string_view TypeFullName() const override { return FullTypeName<BoolEventParameter>(); }

    bool BoolValue;
};

/// A money amount. The parameter writers of the network do not take it: a payment goes as a revenue record.
class DecimalEventParameter final : public EventParameter {
public:
    DecimalEventParameter(std::string name, Decimal value) : EventParameter(std::move(name)), DecimalValue(value) {}
    /// With a point as the decimal separator, whatever the language.
    std::string StringValue() const override { return DecimalValue.ToString(); }
    std::string_view TypeFullName() const override { return FullTypeName<DecimalEventParameter>(); }
    double DoubleValue() const { return DecimalValue.ToDouble(); }

    Decimal DecimalValue;
};

}  // namespace Mitosa::Platform
