// The network that analytics events and user properties are sent to.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Mitosa {

/// A value of an event's parameter.
using AnalyticsParameterValue = std::variant<std::string, std::int32_t, bool>;
using AnalyticsParameters = std::map<std::string, AnalyticsParameterValue>;
/// A value of a user property.
using AnalyticsPropertyValue = std::variant<std::string, std::int32_t, bool, float, double, std::int64_t>;

/// One per engine (`PlatformSdk`). Main thread only. The key is a credential: it is never logged.
class IAnalyticsNetwork {
public:
    virtual ~IAnalyticsNetwork() = default;
    virtual void Init(const std::string& key) = 0;
    virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void LogRevenue(const std::string& productId, std::int32_t quantity, double price) = 0;
    virtual void SetUserProperty(const std::string& name, const AnalyticsPropertyValue& value) = 0;
    virtual void SetOnceUserProperty(const std::string& name, const AnalyticsPropertyValue& value) = 0;
};

/// Where the platform has no analytics network: everything is dropped, as `Init` says once in the log.
class UnavailableAnalyticsNetwork final : public IAnalyticsNetwork {
public:
    void Init(const std::string& key) override;
    void LogEvent(const std::string& /*name*/, const AnalyticsParameters& /*parameters*/) override {}
    void LogRevenue(const std::string& /*productId*/, std::int32_t /*quantity*/, double /*price*/) override {}
    void SetUserProperty(const std::string& /*name*/, const AnalyticsPropertyValue& /*value*/) override {}
    void SetOnceUserProperty(const std::string& /*name*/, const AnalyticsPropertyValue& /*value*/) override {}
};

/// "name=value" texts, for a log line: strings quoted, booleans as true or false.
std::string DescribeAnalyticsParameters(const AnalyticsParameters& parameters);
std::string DescribeAnalyticsValue(const AnalyticsPropertyValue& value);

}  // namespace Mitosa
