// One settings asset of a class per engine, read from the root of the assets folder.
#pragma once

#include <fmt/format.h>

#include <string>

#include "engine/base/reflection.h"
#include "engine/base/services.h"
#include "engine/scene/settings_asset.h"
#include "engine/scene/settings_assets.h"
#include "foundation/log/prod.h"

namespace Mitosa::Tools {

template <class T>
struct SettingsSingletonState {
    Handle<T> Cached;
};

/// `T::Instance()` loads the asset named after `T` once (`T` must be registered with the scene types); with no
/// such asset it warns and uses one with default values. `OnInitialize` runs once per load or creation.
template <class T>
class SettingsAssetSingleton : public SettingsAsset {
public:
    static T& Instance() {
        SettingsSingletonState<T>& state = Services::Get<SettingsSingletonState<T>>();
        if (T* cached = state.Cached.Get()) return *cached;
        Prod::Log(fmt::format("Creating settings asset {}", FileName()));
        T* instance = SettingsAssets::Current().Load<T>(ResourcePath());
        if (!instance) {
            Prod::LogWarning("No instance of " + FileName() + " found, using default values",
                             TypeInfo::Of<SettingsAssetSingleton>().Name());
            instance = &SettingsAssets::Current().Create<T>();
        }
        state.Cached = instance;
        static_cast<SettingsAssetSingleton*>(instance)->OnInitialize();
        return *instance;
    }

    static std::string FileName() { return TypeInfo::Of<T>().Name(); }
    /// At the root of the assets folder, under no sub-folder.
    static std::string ResourcePath() { return FileName(); }

    REFLECT_CLASS(SettingsAssetSingleton, (SettingsAsset), (), (), ())

protected:
    virtual void OnInitialize() {}
};

}  // namespace Mitosa::Tools
