// Turns an event's typed parameters into what the analytics network takes.
#pragma once

#include "engine/sdk/analytics_network.h"
#include "services/analytics/analytics_events.h"

namespace Mitosa::Platform {

/// Hands each parameter to the write of its kind. A kind with no write (the decimal among them) is logged as an
/// error and left out; the rest of the event goes on.
class EventParametersWriter {
public:
    virtual ~EventParametersWriter() = default;
    virtual void Write(const StringEventParameter& parameter) = 0;
    virtual void Write(const IntEventParameter& parameter) = 0;
    virtual void Write(const BoolEventParameter& parameter) = 0;

    void WriteParameters(const EventParameters& parameters);
};

/// Collects the parameters by name. One writer serves every event: `BuildParams` hands over the map and starts
/// a new one.
class ObjectDictionaryParametersWriter final : public EventParametersWriter {
public:
    void Write(const StringEventParameter& parameter) override { _params[parameter.Name] = parameter.Value; }
    void Write(const IntEventParameter& parameter) override { _params[parameter.Name] = parameter.IntValue; }
    void Write(const BoolEventParameter& parameter) override { _params[parameter.Name] = parameter.BoolValue; }

    AnalyticsParameters BuildParams();

private:
    AnalyticsParameters _params;
};

}  // namespace Mitosa::Platform
