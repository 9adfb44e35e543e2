/*
 * Hands each custom event to the subscribers of `Sent` and looks up event parameters by name.
 */
#include "engine/io/analytics_service.h"

#include "engine/base/services.h"

namespace Mitosa {

const AnalyticsService::Value* AnalyticsService::CustomEvent::Find(std::string_view parameter) const {
    // A linear scan in insertion order: of duplicate names the first wins.
    for (const auto& [name, value] : Parameters) {
        if (name == parameter) return &value;
    }
    return nullptr;
}

AnalyticsService& AnalyticsService::Current() {
    return Services::Get<AnalyticsService>();
}

void AnalyticsService::SendCustomEvent(CustomEvent event) {
    Sent.Raise(event);
}

}  // namespace Mitosa
