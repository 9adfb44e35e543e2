// Numbers handed out one after another and kept with the settings, so that each is used once.
#pragma once

#include <cstdint>

#include "engine/scene/settings_asset.h"

namespace Mitosa::Tools {

class AutoIDs : public SettingsAsset {
public:
    /// The next number: 1 the first time.
    std::uint32_t GenerateID() { return ++_lastID; }
    std::uint32_t LastID() const { return _lastID; }

    REFLECT_CLASS(AutoIDs, (SettingsAsset), (), (), (_lastID))

private:
    std::uint32_t _lastID = 0;
};

}  // namespace Mitosa::Tools
