/*
 * Passes analytics events and user properties to the network, or queues them while it has not been
 * initialised. Init sets the network pointer, which switches every entry point from queueing to
 * sending, and then replays the queues. Property values of differing kinds are converted in one
 * place just before sending.
 */
#include "services/analytics/adapters.h"

#include <fmt/format.h>

#include "engine/sdk/platform_sdk.h"
#include "services/services_settings.h"

namespace Mitosa::Platform {

void AmplitudeAdapter::Init() {
    if (_amplitude != nullptr) return;
    _amplitude = &PlatformSdk::Current().Analytics();
    _amplitude->Init(AnalyticsSettings::Instance().AmplitudeAndroid.Secret);
    // The pointer must be set before the replay: ProcessEvent would otherwise push each event back
    // into the queue being walked.
    CommitPending();
}

void AmplitudeAdapter::CommitPending() {
    if (!_pendingParameters.empty()) {
        for (const PendingParameter& pending : _pendingParameters) Send(pending.Name, pending.Value, pending.Once);
        _pendingParameters.clear();
    }
    if (!_pendingEvents.empty()) {
        for (const auto& event : _pendingEvents) ProcessEvent(event);
        _pendingEvents.clear();
    }
}

void AmplitudeAdapter::ProcessEvent(std::shared_ptr<const IAnalyticsEvent> event) {
    if (!event) return;
    if (_amplitude == nullptr) {
        _pendingEvents.push_back(std::move(event));
        return;
    }
    // A payment returns after its revenue record, so it is not logged a second time as a named
    // event.
    if (const auto* payment = dynamic_cast<const PaymentEvent*>(event.get())) {
        _amplitude->LogRevenue(payment->Product->StringValue(), payment->Quantity->IntValue,
                               payment->Revenue->DoubleValue());
        return;
    }
    _pw.WriteParameters(event->Parameters());
    _amplitude->LogEvent(event->Name(), _pw.BuildParams());
}

void AmplitudeAdapter::Set(std::string name, UserPropertyValue value) {
    if (_amplitude == nullptr) {
        _pendingParameters.push_back({std::move(name), std::move(value), false});
        return;
    }
    Send(name, value, false);
}

void AmplitudeAdapter::SetOnce(std::string name, UserPropertyValue value) {
    if (_amplitude == nullptr) {
        _pendingParameters.push_back({std::move(name), std::move(value), true});
        return;
    }
    Send(name, value, true);
}

void AmplitudeAdapter::Send(const std::string& name, const UserPropertyValue& value, bool once) {
    // Each branch tests the exact held type. A 64-bit 42 goes out as the text "42", a 32-bit 42
    // stays a number, a date becomes Unix seconds and a decimal becomes a double, which may round
    // it.
    const AnalyticsPropertyValue sent = std::visit(
        [](const auto& held) -> AnalyticsPropertyValue {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, Decimal>) {
                return held.ToDouble();
            } else if constexpr (std::is_same_v<T, DateTime>) {
                return DateTimeExtensions::ToUnixTime(held);
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return fmt::format("{}", held);
            } else {
                return held;
            }
        },
        value);
    if (once) {
        _amplitude->SetOnceUserProperty(name, sent);
    } else {
        _amplitude->SetUserProperty(name, sent);
    }
}

std::int64_t DateTimeExtensions::ToUnixTime(const DateTime& date) {
    // The year is tested as given, before any conversion to UTC. Any date in 1970 gives 0, while
    // 1971-01-01 00:00 UTC gives 31536000.
    if (date.Year() <= 1970) return 0;
    const DateTime utc = date.Kind() == DateTimeKind::Utc ? date : date.ToUniversalTime();
    const DateTime epoch(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc);
    // Whole-number division drops the fraction of a second.
    return (utc - epoch).Ticks() / TimeSpan::kTicksPerSecond;
}

}  // namespace Mitosa::Platform
