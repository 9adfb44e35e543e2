// The designers' settings of the outside services: keys and ids live in assets, never in code.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/enum.h"
#include "engine/scene/settings_asset.h"

namespace Mitosa::Platform {

/// An id and a secret key at the analytics network. The secret is a credential: it is never logged.
class AmplitudePlatformSettings final : public SettingsAsset {
public:
    std::string Id;
    std::string Secret;

    REFLECT_CLASS(AmplitudePlatformSettings, (SettingsAsset), (Id, Secret), (), ())
};

/// "Settings/AnalyticsSettings". The Android key serves on every platform.
class AnalyticsSettings final : public SettingsAsset {
public:
    enum class AnalyticsNetworkEnum : std::int32_t { Amplitude = 0 };

    /// The loaded asset, or defaults when there is none.
    static const AnalyticsSettings& Instance();

    AnalyticsNetworkEnum Network = AnalyticsNetworkEnum::Amplitude;
    AmplitudePlatformSettings AmplitudeAndroid;
    AmplitudePlatformSettings AmplitudeiOS;

    const AmplitudePlatformSettings& Amplitude() const { return AmplitudeAndroid; }

    REFLECT_CLASS(AnalyticsSettings, (SettingsAsset), (Network, AmplitudeAndroid, AmplitudeiOS), (), ())
};
REFLECT_ENUM(AnalyticsSettings::AnalyticsNetworkEnum, Amplitude)

/// "Settings/AdsSettings": the game's id at the rewarded-video service.
class AdsSettings final : public SettingsAsset {
public:
    static const AdsSettings& Instance();

    std::string GameId;
    bool TestMode = false;

    REFLECT_CLASS(AdsSettings, (SettingsAsset), (GameId, TestMode), (), ())
};

}  // namespace Mitosa::Platform
