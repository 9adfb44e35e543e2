/*
 * Routes the game's events and user properties to the one network adapter that Init creates. The
 * engine's own events arrive through a subscription made in Init, are rebuilt as the game's event
 * type and then take the same ProcessEvent path. Init has to come first, since the three
 * forwarding methods drop what they are given while there is no adapter.
 */
#include "services/analytics/analytics_manager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "services/services_settings.h"

namespace Mitosa::Platform {

AnalyticsManager& AnalyticsManager::Instance() {
    return Services::Get<AnalyticsManager>();
}

AnalyticsManager::~AnalyticsManager() {
    // The callback holds a bare this, so the subscription must end before the object does.
    _engineEvents.Dispose();
}

void AnalyticsManager::Init() {
    if (_adapter) {
        Log::Warning("AnalyticsManager: Already initialized");
        return;
    }
    // Checked before the adapter is made, so a refused network leaves _adapter null and
    // IsInitialized false.
    if (AnalyticsSettings::Instance().Network != AnalyticsSettings::AnalyticsNetworkEnum::Amplitude) {
        throw std::out_of_range("AnalyticsSettings.Network names no supported analytics network");
    }
    _adapter = std::make_unique<AmplitudeAdapter>();
    _adapter->Init();
    // Subscribed last, so that an engine event finds the adapter already in place.
    _engineEvents = AnalyticsService::Current().Sent.Subscribe(
        [this](const AnalyticsService::CustomEvent& event) { ProcessEvent(FromEngineEvent(event)); });
}

void AnalyticsManager::ProcessEvent(std::shared_ptr<const IAnalyticsEvent> event) {
    if (!_adapter) {
        Log::Warning("Analytics adapter is null");
        return;
    }
    _adapter->ProcessEvent(std::move(event));
}

void AnalyticsManager::Set(std::string paramName, UserPropertyValue paramValue) {
    if (!_adapter) {
        Log::Warning("Analytics adapter is null");
        return;
    }
    _adapter->Set(std::move(paramName), std::move(paramValue));
}

void AnalyticsManager::SetOnce(std::string paramName, UserPropertyValue paramValue) {
    if (!_adapter) {
        Log::Warning("Analytics adapter is null");
        return;
    }
    _adapter->SetOnce(std::move(paramName), std::move(paramValue));
}

std::shared_ptr<const IAnalyticsEvent> AnalyticsManager::FromEngineEvent(const AnalyticsService::CustomEvent& event) {
    EventParameters parameters;
    for (const auto& [name, value] : event.Parameters) {
        if (const auto* number = std::get_if<int>(&value)) {
            parameters.push_back(std::make_shared<IntEventParameter>(name, *number));
        } else if (const auto* fraction = std::get_if<float>(&value)) {
            // The "{}" format gives the shortest text that reads back as the same float, so 0.1f
            // becomes "0.1".
            parameters.push_back(std::make_shared<StringEventParameter>(name, fmt::format("{}", *fraction)));
        } else {
            parameters.push_back(std::make_shared<StringEventParameter>(name, std::get<std::string>(value)));
        }
    }
    return std::make_shared<CustomEvent>(event.Name, std::move(parameters));
}

}  // namespace Mitosa::Platform
