// Adapters between the game's analytics and one analytics network.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/decimal.h"
#include "services/analytics/analytics_events.h"
#include "services/analytics/parameters_writer.h"

namespace Mitosa::Platform {

/// A user property's value, by kind. A 64-bit integer goes to the network as its text.
using UserPropertyValue = std::variant<std::string, std::int32_t, bool, float, double, Decimal, DateTime, std::int64_t>;

class IAdapter {
public:
    virtual ~IAdapter() = default;
    virtual void Init() = 0;
    virtual void ProcessEvent(std::shared_ptr<const IAnalyticsEvent> event) = 0;
    virtual void Set(std::string name, UserPropertyValue value) = 0;
    virtual void SetOnce(std::string name, UserPropertyValue value) = 0;
};

/// Holds what arrives before the network is initialised and replays it, properties first, once it is. A payment
/// becomes a revenue record, every other event a named event with its parameters.
class AmplitudeAdapter final : public IAdapter {
public:
    void Init() override;
    void ProcessEvent(std::shared_ptr<const IAnalyticsEvent> event) override;
    void Set(std::string name, UserPropertyValue value) override;
    void SetOnce(std::string name, UserPropertyValue value) override;

    /// Replays the queues; a queue whose replay throws is kept.
    void CommitPending();

private:
    struct PendingParameter {
        std::string Name;
        UserPropertyValue Value;
        bool Once = false;
    };

    void Send(const std::string& name, const UserPropertyValue& value, bool once);

    std::vector<PendingParameter> _pendingParameters;
    std::vector<std::shared_ptr<const IAnalyticsEvent>> _pendingEvents;
    ObjectDictionaryParametersWriter _pw;
    IAnalyticsNetwork* _amplitude = nullptr;
};

namespace DateTimeExtensions {
/// Whole seconds since 1970-01-01 UTC; 0 for any date in 1970 or before. A date not marked UTC is local time.
std::int64_t ToUnixTime(const DateTime& date);
}  // namespace DateTimeExtensions

}  // namespace Mitosa::Platform
