// The game's one way into analytics.
#pragma once

#include <memory>
#include <string>

#include "engine/io/analytics_service.h"
#include "services/analytics/adapters.h"

namespace Mitosa::Platform {

/// One per engine. Events and user properties go to the adapter of the configured network; before `Init` they
/// are dropped with a warning. `Init` also takes over the engine's own analytics events (the tutorial's), so that
/// every event takes this one road.
class AnalyticsManager {
public:
    static AnalyticsManager& Instance();
    ~AnalyticsManager();

    /// Once, after the settings are read; a second call only warns. Throws for a network that is not supported.
    void Init();
    bool IsInitialized() const { return _adapter != nullptr; }

    void ProcessEvent(std::shared_ptr<const IAnalyticsEvent> event);
    void Set(std::string paramName, UserPropertyValue paramValue);
    void SetOnce(std::string paramName, UserPropertyValue paramValue);

private:
    /// A float parameter of the engine's events goes as text, which the network's parameter writer takes.
    static std::shared_ptr<const IAnalyticsEvent> FromEngineEvent(const AnalyticsService::CustomEvent& event);

    std::unique_ptr<IAdapter> _adapter;
    DisposableHandle _engineEvents;
};

}  // namespace Mitosa::Platform
