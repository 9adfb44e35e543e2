/*
 * Answers lookups in the configuration databases, each with its own way of handling a miss: flags
 * and backgrounds fall back to a default entry, while unknown particles and VK scopes are logged
 * and left out. The const flag getters fill mutable maps on first use, so they write shared state
 * and need outside locking if several threads call them.
 */
#include "model/config/config_databases.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "engine/base/log.h"

namespace Mitosa::Model {

void CountryFlagDatabase::SetFlags(std::vector<FlagEntry> withBorder, std::vector<FlagEntry> withoutBorder) {
    _flagsWithBorder = std::move(withBorder);
    _flagsWithoutBorder = std::move(withoutBorder);
    // Lookup fills a map only while it is empty, so a map left over from earlier lists would keep
    // serving the old sprites.
    _borderCache.clear();
    _withoutBorderCache.clear();
}

SpriteName CountryFlagDatabase::Lookup(const std::vector<FlagEntry>& entries,
                                       std::map<Net::ClusterEnum, SpriteName>& cache, Net::ClusterEnum cluster) {
    if (cache.empty()) {
        // Assignment makes the last entry win when a cluster is listed twice.
        for (const FlagEntry& entry : entries) cache[entry.Cluster] = entry.FlagSprite;
    }
    if (const auto found = cache.find(cluster); found != cache.end()) return found->second;
    if (const auto found = cache.find(Net::ClusterEnum::Eu); found != cache.end()) return found->second;
    Log::Error("The flags hold neither {} nor Eu", EnumName(cluster));
    return {};
}

SpriteName CountryFlagDatabase::GetFlagWithBorder(Net::ClusterEnum cluster) const {
    return Lookup(_flagsWithBorder, _borderCache, cluster);
}

SpriteName CountryFlagDatabase::GetFlagWithoutBorder(Net::ClusterEnum cluster) const {
    return Lookup(_flagsWithoutBorder, _withoutBorderCache, cluster);
}

const BackgroundDatabase::Data* BackgroundDatabase::GetOrDefault(BackgroundEnum background) const {
    if (const Data* found = Backgrounds.TryGetValue(background)) return found;
    return Backgrounds.TryGetValue(BackgroundEnum::Mitosal);
}

const ParticleDatabase::ParticleData* ParticleDatabase::GetParticle(std::string_view key) const {
    // The dictionary is keyed by std::string, hence the copy of the view.
    if (const ParticleData* found = Particles.TryGetValue(std::string(key))) return found;
    Log::Error("No particles configured under {}", key);
    return nullptr;
}

bool VkConfig::CheckPermission(VkScopeEnum scope) const {
    // The text is parsed anew at each call, so an unknown name in it is logged each time.
    const std::vector<VkScopeEnum> granted = GetPermissions();
    return std::ranges::find(granted, scope) != granted.end();
}

std::vector<VkScopeEnum> VkConfig::GetPermissions() const {
    std::vector<VkScopeEnum> scopes;
    std::istringstream words(Permissions);
    // Extraction skips any run of whitespace, so doubled or trailing spaces yield no empty names.
    for (std::string name; words >> name;) {
        if (const auto scope = EnumFromName<VkScopeEnum>(name)) {
            scopes.push_back(*scope);
        } else {
            Log::Error("Unknown VK permission {}", name);
        }
    }
    return scopes;
}

}  // namespace Mitosa::Model
