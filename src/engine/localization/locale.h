// A language the game can be shown in.
#pragma once

#include <string>

namespace Mitosa {

struct Locale {
    /// "en", "ru", "fr", "pt".
    std::string Code;
    /// The language's own name for itself: "Русский".
    std::string Name;

    bool operator==(const Locale&) const = default;
};

}  // namespace Mitosa
