// The localization's news of a newly selected locale, which the settings record follows to store the choice.
#pragma once

#include <string>

#include "engine/base/event.h"

namespace Mitosa::Storage {

/// One per engine. The localization service raises `SelectedLocaleChanged` with the code of each locale it
/// selects; until that service is built nothing raises it.
struct LocaleSelection {
    static LocaleSelection& Current();

    Event<std::string> SelectedLocaleChanged;
};

}  // namespace Mitosa::Storage
