/*
 * Hands out the analytics and ads settings, each loaded from its own asset path, with a
 * default-made object of the same class as the fallback.
 */
#include "services/services_settings.h"

#include "engine/base/services.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/settings_assets.h"

namespace Mitosa::Platform {
namespace {

/// The assets' classes are made known to the loader once per engine, on first use.
struct SettingsTypes {
    SettingsTypes() {
        SceneTypes& types = SceneTypes::Current();
        types.RegisterSettings<AnalyticsSettings>();
        // Registered as a part because it is held as a field inside AnalyticsSettings and is not
        // loaded by a path of its own.
        types.RegisterSettingsPart<AmplitudePlatformSettings>();
        types.RegisterSettings<AdsSettings>();
    }
};

template <class T>
const T& LoadOrDefault(std::string_view path) {
    // Called for the constructor's effect alone, and ahead of Load so that the classes are
    // registered by then.
    Services::Get<SettingsTypes>();
    if (const T* asset = SettingsAssets::Current().Load<T>(path)) return *asset;
    return Services::Get<T>();
}

}  // namespace

const AnalyticsSettings& AnalyticsSettings::Instance() {
    return LoadOrDefault<AnalyticsSettings>("Settings/AnalyticsSettings");
}

const AdsSettings& AdsSettings::Instance() {
    return LoadOrDefault<AdsSettings>("Settings/AdsSettings");
}

}  // namespace Mitosa::Platform
