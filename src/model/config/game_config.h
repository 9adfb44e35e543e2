// The game's configuration: the board's templates and borders and the content databases.
#pragma once

#include <string>

#include "core/app/define_asset.h"
#include "engine/scene/scene_types.h"
#include "foundation/types/settings_asset_singleton.h"
#include "model/config/config_databases.h"
#include "model/config/skins_database.h"

namespace Mitosa::Model {

/// Read once from "GameConfigSingleton" at the root of the assets; the databases are gathered from the entry
/// assets under "Config/" when it is read. Templates and materials are held by name until the art binds them.
class GameConfigSingleton final : public Tools::SettingsAssetSingleton<GameConfigSingleton> {
public:
    static constexpr std::string_view kEntriesFolder = "Config";

    AssetRef FieldBorderMaterial;
    std::string FieldBorderLayerName;
    AssetRef FoodTemplate;
    AssetRef PlayerCellTemplate;
    AssetRef MassCellTemplate;
    AssetRef VirusCellTemplate;

    CountryFlagDatabase Flags;
    BackgroundDatabase Backgrounds;
    SkinsDatabase Skins;
    ParticleDatabase Particles;
    RoomTypeDatabase RoomType;
    /// The languages of the settings screen, in their configured order.
    Core::LanguagesDatabase Languages;
    /// Null when no VK app is configured.
    const Model::VkConfig* VkConfig = nullptr;

    /// The engine's layer of that name; −1 when no layer has it.
    int FieldBorderLayer() const;

    REFLECT_CLASS(GameConfigSingleton, (Tools::SettingsAssetSingleton<GameConfigSingleton>),
                  (FieldBorderMaterial, FieldBorderLayerName, FoodTemplate, PlayerCellTemplate, MassCellTemplate,
                   VirusCellTemplate),
                  (), ())

protected:
    void OnInitialize() override;
};

/// Lets the assets name the configuration's classes.
void RegisterGameConfigTypes(SceneTypes& types);

}  // namespace Mitosa::Model
