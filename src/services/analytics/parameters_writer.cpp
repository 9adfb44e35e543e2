/*
 * Sorts parameters by their concrete class into the matching Write, then hands over what was
 * collected. BuildParams must follow WriteParameters for each event, or the entries left in
 * _params would mix with those of the next.
 */
#include "services/analytics/parameters_writer.h"

#include "engine/base/log.h"

namespace Mitosa::Platform {

void EventParametersWriter::WriteParameters(const EventParameters& parameters) {
    for (const auto& parameter : parameters) {
        if (const auto* text = dynamic_cast<const StringEventParameter*>(parameter.get())) {
            Write(*text);
        } else if (const auto* number = dynamic_cast<const IntEventParameter*>(parameter.get())) {
            Write(*number);
        } else if (const auto* flag = dynamic_cast<const BoolEventParameter*>(parameter.get())) {
            Write(*flag);
        } else {
            Log::Error("Unknown parameter type {}", parameter->TypeFullName());
        }
    }
}

AnalyticsParameters ObjectDictionaryParametersWriter::BuildParams() {
    AnalyticsParameters built = std::move(_params);
    // A moved-from object need not be empty, so the reset is explicit.
    _params = {};
    return built;
}

}  // namespace Mitosa::Platform
