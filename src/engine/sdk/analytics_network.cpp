/*
 * Turns analytics values into text for log lines and announces when the platform has no network.
 * Both public describe functions share one template, which fits either variant because it treats
 * strings and booleans specially and formats the remaining number types alike.
 */
#include "engine/sdk/analytics_network.h"

#include <fmt/format.h>

#include "engine/base/log.h"

namespace Mitosa {
namespace {

template <class Value>
std::string Describe(const Value& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return fmt::format("\"{}\"", held);
            } else if constexpr (std::is_same_v<T, bool>) {
                return held ? "true" : "false";
            } else {
                return fmt::format("{}", held);
            }
        },
        value);
}

}  // namespace

void UnavailableAnalyticsNetwork::Init(const std::string& /*key*/) {
    Log::Info("Analytics: no network on this platform, events are dropped");
}

std::string DescribeAnalyticsParameters(const AnalyticsParameters& parameters) {
    std::string text;
    for (const auto& [name, value] : parameters) {
        // The map is sorted, so entries come out in name order: won = true and level = 3 give
        // "level=3, won=true".
        if (!text.empty()) text += ", ";
        text += name + "=" + Describe(value);
    }
    return text;
}

std::string DescribeAnalyticsValue(const AnalyticsPropertyValue& value) {
    return Describe(value);
}

}  // namespace Mitosa
