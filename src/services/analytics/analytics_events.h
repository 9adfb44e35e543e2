// Analytics events: a name and an ordered list of typed parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/analytics/event_parameters.h"

namespace Mitosa::Platform {

using EventParameters = std::vector<std::shared_ptr<const EventParameter>>;

class IAnalyticsEvent {
public:
    virtual ~IAnalyticsEvent() = default;
    virtual const std::string& Name() const = 0;
    virtual const EventParameters& Parameters() const = 0;
};

/// The base of the game's own events, which fill both fields when they are made.
class AnalyticsEventBase : public IAnalyticsEvent {
public:
    const std::string& Name() const override { return _name; }
    const EventParameters& Parameters() const override { return _parameters; }

protected:
    explicit AnalyticsEventBase(std::string name) : _name(std::move(name)) {}
    void Add(std::shared_ptr<const EventParameter> parameter) { _parameters.push_back(std::move(parameter)); }
    void AddString(std::string name, std::string value) {
        Add(std::make_shared<StringEventParameter>(std::move(name), std::move(value)));
    }

private:
    std::string _name;
    EventParameters _parameters;
};

/// An event of any name; it may have no parameters.
class CustomEvent final : public AnalyticsEventBase {
public:
    explicit CustomEvent(std::string name, EventParameters parameters = {});
};

/// A store purchase that the game server has confirmed. The network takes it as revenue.
class PaymentEvent final : public AnalyticsEventBase {
public:
    static constexpr const char* kName = "payment";

    PaymentEvent(std::string transactionId, std::string product, Decimal revenue, std::string currency,
                 std::int32_t quantity);

    std::shared_ptr<const StringEventParameter> TransactionId;
    std::shared_ptr<const StringEventParameter> Product;
    std::shared_ptr<const StringEventParameter> Currency;
    std::shared_ptr<const DecimalEventParameter> Revenue;
    std::shared_ptr<const IntEventParameter> Quantity;
};

}  // namespace Mitosa::Platform
