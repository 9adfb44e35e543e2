/*
 * Loads the configuration entries from their asset folders and sorts them into the databases that
 * the game queries. OnInitialize handles one kind after another, either copying an entry's fields
 * or handing on its pointer. For keys checked here the first entry is kept and a repeat is logged;
 * mass skins and flags are passed on as whole lists without that check. RegisterGameConfigTypes
 * lists the settings classes, so a new kind needs a line there as well as a loading step.
 */
#include "model/config/game_config.h"

#include <algorithm>
#include <vector>

#include "engine/base/log.h"
#include "engine/physics/physics_material.h"
#include "engine/scene/layers.h"
#include "model/config/movement_curve_asset.h"

namespace Mitosa::Model {
namespace {

std::string Folder(std::string_view kind) {
    // Folder("Flags") gives the entries folder followed by "/Flags".
    return std::string(GameConfigSingleton::kEntriesFolder) + "/" + std::string(kind);
}

/// Adds an entry unless its key came before: each key is expected once, and the first one is kept.
template <class Dictionary, class Key, class Value>
void AddOnce(Dictionary& dictionary, const Key& key, Value value, std::string_view what, const std::string& name) {
    if (dictionary.ContainsKey(key)) {
        Log::Error("{} {} is configured twice; {} is ignored", what, EnumName(key), name);
        return;
    }
    dictionary.Add(key, std::move(value));
}

}  // namespace

int GameConfigSingleton::FieldBorderLayer() const {
    // Resolved by name at each call, so no layer number is stored that could go out of step with
    // the current layers.
    return Layers::Current().NameToLayer(FieldBorderLayerName);
}

void GameConfigSingleton::OnInitialize() {
    SettingsAssets& assets = SettingsAssets::Current();
    for (const PlayerSkinItem* item : assets.LoadAll<PlayerSkinItem>(Folder("PlayerSkins"))) {
        // The asset pointer itself is handed on, unlike the backgrounds and room types below,
        // whose fields are copied; the skins therefore rely on the loaded assets staying alive.
        AddOnce(Skins.PlayerSkins, item->Skin(), item, "Skin", item->AssetName());
    }
    std::vector<const MassSkinItem*> massSkins;
    // Copied one by one, because a vector of plain pointers does not convert to a vector of
    // pointers to const.
    for (const MassSkinItem* item : assets.LoadAll<MassSkinItem>(Folder("MassSkins"))) massSkins.push_back(item);
    Skins.SetMassSkins(std::move(massSkins));

    std::vector<CountryFlagDatabase::FlagEntry> withBorder;
    std::vector<CountryFlagDatabase::FlagEntry> withoutBorder;
    // An entry carries one sprite and WithBorder picks its list, so a cluster shown both ways
    // needs two entries.
    for (const CountryFlagEntry* entry : assets.LoadAll<CountryFlagEntry>(Folder("Flags"))) {
        (entry->WithBorder ? withBorder : withoutBorder).push_back({entry->Name, entry->Cluster, entry->FlagSprite});
    }
    Flags.SetFlags(std::move(withBorder), std::move(withoutBorder));

    for (const BackgroundEntry* entry : assets.LoadAll<BackgroundEntry>(Folder("Backgrounds"))) {
        AddOnce(Backgrounds.Backgrounds, entry->Background, BackgroundDatabase::Data{entry->Icon, entry->Material},
                "Background", entry->AssetName());
    }
    for (const RoomTypeEntry* entry : assets.LoadAll<RoomTypeEntry>(Folder("RoomTypes"))) {
        AddOnce(RoomType.Types, entry->Type, RoomTypeDatabase::Data{entry->Sprite, entry->NameLocalizationKey},
                "Room type", entry->AssetName());
    }
    for (const ParticleEntry* entry : assets.LoadAll<ParticleEntry>(Folder("Particles"))) {
        // The same check as AddOnce, which prints its key through EnumName and so suits enums,
        // whereas particles are keyed by strings.
        if (Particles.Particles.ContainsKey(entry->Key)) {
            Log::Error("Particles {} are configured twice; {} is ignored", entry->Key, entry->AssetName());
            continue;
        }
        Particles.Particles.Add(entry->Key, {entry->Template, entry->ManualMovementCurve, entry->PoolSize});
    }
    std::vector<LanguageEntry*> languages = assets.LoadAll<LanguageEntry>(Folder("Languages"));
    // Entries of one order keep the order of their file names.
    std::sort(languages.begin(), languages.end(), [](const LanguageEntry* a, const LanguageEntry* b) {
        // The name decides between equal orders because std::sort does not keep equal elements in
        // place: (2, b), (1, c), (2, a) become c, a, b.
        return a->Order != b->Order ? a->Order < b->Order : a->AssetName() < b->AssetName();
    });
    for (const LanguageEntry* entry : languages) {
        // The values are matched by position, so their sequence must follow the fields of the
        // target type.
        Languages.Languages.push_back(
            {entry->LanguageCode, entry->LanguageNativeName, entry->Localization, entry->Flag});
    }
    // A single asset rather than a folder of entries. The type is qualified because the member
    // VkConfig hides the class name here.
    VkConfig = assets.Load<Model::VkConfig>(Folder("VkConfig"));
}

void RegisterGameConfigTypes(SceneTypes& types) {
    types.RegisterSettings<GameConfigSingleton>();
    types.RegisterSettings<PlayerSkinItem>();
    types.RegisterSettings<MassSkinItem>();
    types.RegisterSettings<CountryFlagEntry>();
    types.RegisterSettings<BackgroundEntry>();
    types.RegisterSettings<RoomTypeEntry>();
    types.RegisterSettings<ParticleEntry>();
    // Registered although OnInitialize does not load it.
    types.RegisterSettings<MovementCurveAsset>();
    types.RegisterSettings<VkConfig>();
    types.RegisterSettings<LanguageEntry>();
    // The borders' material, which the configuration names.
    types.RegisterSettings<PhysicsMaterial>();
}

}  // namespace Mitosa::Model
