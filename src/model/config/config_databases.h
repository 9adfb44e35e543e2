// The smaller configuration databases: cluster flags, room types, board backgrounds, reward particles and the
// VK app. Each entry is an asset of its own under "Config/<kind>", so that designers add one by adding a file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/base/enum.h"
#include "engine/scene/settings_asset.h"
#include "foundation/collections/serialized_dictionary.h"
#include "model/facades/vk_scope.h"
#include "model/skins/skin_data.h"
#include "protocol/ids/cluster.h"
#include "protocol/ids/room_type.h"
#include "storage/background_enum.h"

namespace Mitosa::Model {

/// The name of a material or template that the art binds later.
using AssetRef = std::string;

using Storage::BackgroundEnum;

/// A cluster's flag, with or without a border.
class CountryFlagEntry : public SettingsAsset {
public:
    std::string Name;
    Net::ClusterEnum Cluster = Net::ClusterEnum::None;
    SpriteName FlagSprite;
    bool WithBorder = false;
    REFLECT_CLASS(CountryFlagEntry, (SettingsAsset), (Name, Cluster, FlagSprite, WithBorder), (), ())
};

/// The flags by cluster; a cluster without a flag shows the `Eu` flag. The maps are built on first use.
class CountryFlagDatabase {
public:
    struct FlagEntry {
        std::string Name;
        Net::ClusterEnum Cluster = Net::ClusterEnum::None;
        SpriteName FlagSprite;
    };

    std::string Name;

    void SetFlags(std::vector<FlagEntry> withBorder, std::vector<FlagEntry> withoutBorder);
    SpriteName GetFlagWithBorder(Net::ClusterEnum cluster) const;
    SpriteName GetFlagWithoutBorder(Net::ClusterEnum cluster) const;

private:
    static SpriteName Lookup(const std::vector<FlagEntry>& entries, std::map<Net::ClusterEnum, SpriteName>& cache,
                             Net::ClusterEnum cluster);

    std::vector<FlagEntry> _flagsWithBorder;
    std::vector<FlagEntry> _flagsWithoutBorder;
    mutable std::map<Net::ClusterEnum, SpriteName> _borderCache;
    mutable std::map<Net::ClusterEnum, SpriteName> _withoutBorderCache;
};

class RoomTypeEntry : public SettingsAsset {
public:
    Net::RoomType Type = Net::RoomType::FFA;
    SpriteName Sprite;
    /// The key of the type's name in the string tables.
    std::string NameLocalizationKey;
    REFLECT_CLASS(RoomTypeEntry, (SettingsAsset), (Type, Sprite, NameLocalizationKey), (), ())
};

class RoomTypeDatabase {
public:
    struct Data {
        SpriteName Sprite;
        std::string NameLocalizationKey;
    };

    Tools::EngineSerializedDictionary<Net::RoomType, Data> Types;

    /// Null for a type that is not configured, whatever number it has.
    const Data* Get(Net::RoomType type) const { return Types.TryGetValue(type); }
};

class BackgroundEntry : public SettingsAsset {
public:
    BackgroundEnum Background = BackgroundEnum::Mitosal;
    SpriteName Icon;
    AssetRef Material;
    REFLECT_CLASS(BackgroundEntry, (SettingsAsset), (Background, Icon, Material), (), ())
};

/// One language of the settings screen, as an asset under "Config/Languages"; `Order` places it in the list.
class LanguageEntry : public SettingsAsset {
public:
    int Order = 0;
    std::string LanguageCode;
    std::string LanguageNativeName;
    std::string Localization;
    SpriteName Flag;
    REFLECT_CLASS(LanguageEntry, (SettingsAsset), (Order, LanguageCode, LanguageNativeName, Localization, Flag), (), ())
};

class BackgroundDatabase {
public:
    struct Data {
        SpriteName Icon;
        AssetRef Material;
    };

    Tools::EngineSerializedDictionary<BackgroundEnum, Data> Backgrounds;

    /// The background's entry, else `Mitosal`'s; null when that is missing too.
    const Data* GetOrDefault(BackgroundEnum background) const;
};

class ParticleEntry : public SettingsAsset {
public:
    std::string Key;
    AssetRef Template;
    /// The name of the curve that moves the particles by hand.
    AssetRef ManualMovementCurve;
    std::int32_t PoolSize = 0;
    REFLECT_CLASS(ParticleEntry, (SettingsAsset), (Key, Template, ManualMovementCurve, PoolSize), (), ())
};

class ParticleDatabase {
public:
    static constexpr std::string_view GOLD = "Gold";

    struct ParticleData {
        AssetRef Template;
        AssetRef ManualMovementCurve;
        std::int32_t PoolSize = 0;
    };

    Tools::EngineSerializedDictionary<std::string, ParticleData> Particles;

    const Tools::EngineSerializedDictionary<std::string, ParticleData>& GetAll() const { return Particles; }
    /// Null, with an error logged, for a key that is not configured.
    const ParticleData* GetParticle(std::string_view key) const;
    const ParticleData* GetGold() const { return GetParticle(GOLD); }
};

/// The VK app: an asset at "Config/VkConfig". `Permissions` lists scope names separated by spaces.
class VkConfig : public SettingsAsset {
public:
    std::int32_t AppId = 0;
    /// Not read by the game.
    std::string FingerPrint;
    std::string Permissions;

    std::int32_t GetAppId() const { return AppId; }
    bool CheckPermission(VkScopeEnum scope) const;
    /// The scopes named, in order; an unknown name is logged and left out.
    std::vector<VkScopeEnum> GetPermissions() const;

    REFLECT_CLASS(VkConfig, (SettingsAsset), (AppId, FingerPrint, Permissions), (), ())
};

}  // namespace Mitosa::Model
