// The platform's own analytics: custom events with named parameters.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/event.h"

namespace Mitosa {

/// One per engine. An event goes to `Sent`, where the game's analytics manager takes it on to the analytics network
/// once it is initialised, and where tests and a developer monitor may watch. Main thread only.
class AnalyticsService {
public:
    using Value = std::variant<int, float, std::string>;
    struct CustomEvent {
        std::string Name;
        std::vector<std::pair<std::string, Value>> Parameters;

        /// The parameter of that name, or null.
        const Value* Find(std::string_view parameter) const;
    };

    static AnalyticsService& Current();

    void SendCustomEvent(CustomEvent event);

    Event<const CustomEvent&> Sent;
};

}  // namespace Mitosa
