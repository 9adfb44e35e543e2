#include "core/app/application_settings.h"

#include <stdexcept>

#include "engine/scene/scene_types.h"

namespace Mitosa::Core {

void AndroidSettings::SetStoreIdentifier(std::string_view /*identifier*/) {
    throw std::logic_error("Can't set app identifier in runtime");
}

template <class S>
S& ApplicationSettings::Sub() const {
    SettingsAssets& assets = SettingsAssets::Current();
    const std::string path = GetResourcePath(ResourceDir, ShortTypeName(::Mitosa::FullTypeName<S>()));
    if (S* loaded = assets.Load<S>(path)) return *loaded;
    // Made once per engine and kept, so that every read sees the same defaults.
    struct Fallback {
        S* Made = nullptr;
    };
    Fallback& fallback = Services::Get<Fallback>();
    if (!fallback.Made) fallback.Made = &assets.Create<S>();
    return *fallback.Made;
}

const AndroidSettings& ApplicationSettings::Android() const {
    return Sub<AndroidSettings>();
}

const iOSSettings& ApplicationSettings::IOS() const {
    return Sub<iOSSettings>();
}

const PolicySettings& ApplicationSettings::Policy() const {
    return Sub<PolicySettings>();
}

std::vector<IAppModuleNode*> ApplicationSettings::SubNodes() const {
    return {&Sub<AndroidSettings>(), &Sub<iOSSettings>(), &Sub<PolicySettings>()};
}

ApplicationSettings* ApplicationSettings::Instance() {
    RegisterApplicationSettings();
    return SettingsRootNodeSingleton<ApplicationSettings>::Instance();
}

void RegisterApplicationSettings() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterSettings<ApplicationSettings>();
    types.RegisterSettings<AndroidSettings>();
    types.RegisterSettings<iOSSettings>();
    types.RegisterSettings<PolicySettings>();
}

}  // namespace Mitosa::Core
