// The ids and addresses by which the game is known to the outside services: an asset at "Config/PlatformServices".
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_types.h"
#include "engine/scene/settings_asset.h"

namespace Mitosa::Platform {

class PlatformServicesConfig : public SettingsAsset {
public:
    static constexpr const char* kAssetPath = "Config/PlatformServices";

    /// The games service's leaderboard of best masses.
    std::string LeaderboardId;
    /// The five mass achievements, lowest threshold first, separated by spaces.
    std::string MassAchievementIds;
    /// The app in the Android stores and in the App Store.
    std::string AndroidPackageId;
    std::string AppStoreId;
    std::string VkCommunityUrl;
    std::string FacebookPageUrl;

    /// The achievement ids in order; fewer than five when fewer are configured.
    std::vector<std::string> GetMassAchievementIds() const;
    std::string PlayStoreUrl() const;
    std::string AppStoreUrl() const;
    std::string AmazonStoreUrl() const;

    /// The asset, or empty settings when the build has none.
    static const PlatformServicesConfig& Current();

    REFLECT_CLASS(PlatformServicesConfig, (SettingsAsset),
                  (LeaderboardId, MassAchievementIds, AndroidPackageId, AppStoreId, VkCommunityUrl, FacebookPageUrl),
                  (), ())
};

/// Makes the services' assets and components known to the loaders.
void RegisterServicesTypes(SceneTypes& types);

}  // namespace Mitosa::Platform
