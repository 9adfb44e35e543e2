/*
 * Supplies the outside services' ids and the store addresses built from them. Current gives either
 * the loaded asset or one shared empty config, so callers need no null check.
 * RegisterServicesTypes covers the config class and the two social components.
 */
#include "services/platform_config.h"

#include <sstream>

#include "engine/base/services.h"
#include "engine/scene/settings_assets.h"
#include "services/sharing/social_web_manager.h"

namespace Mitosa::Platform {
namespace {

/// Stands in when the build carries no asset, so that every id reads as empty.
struct EmptyConfig {
    PlatformServicesConfig Config;
};

}  // namespace

std::vector<std::string> PlatformServicesConfig::GetMassAchievementIds() const {
    std::vector<std::string> ids;
    // Extraction skips runs of whitespace, so "a  b " gives two ids and an empty string gives an
    // empty list.
    std::istringstream words(MassAchievementIds);
    for (std::string id; words >> id;) ids.push_back(id);
    return ids;
}

// An unset package id still yields an address, one that ends at the equals sign, so the result is
// not empty when the id is.
std::string PlatformServicesConfig::PlayStoreUrl() const {
    return "https://play.google.com/store/apps/details?id=" + AndroidPackageId;
}

std::string PlatformServicesConfig::AppStoreUrl() const {
    return "https://apps.apple.com/app/id" + AppStoreId;
}

std::string PlatformServicesConfig::AmazonStoreUrl() const {
    return "https://www.amazon.com/gp/mas/dl/android?p=" + AndroidPackageId;
}

const PlatformServicesConfig& PlatformServicesConfig::Current() {
    if (auto* asset = SettingsAssets::Current().Load<PlatformServicesConfig>(kAssetPath)) return *asset;
    return Services::Get<EmptyConfig>().Config;
}

void RegisterServicesTypes(SceneTypes& types) {
    types.RegisterSettings<PlatformServicesConfig>();
    types.RegisterComponent<SocialWebManager>();
    types.RegisterComponent<SocialLinkButton>();
}

}  // namespace Mitosa::Platform
