/*
 * Registers the four record classes with the engine's current SceneTypes, which must happen before
 * settings assets that name them are made.
 */
#include "storage/storage_types.h"

#include "engine/scene/scene_types.h"
#include "storage/achievements_storage.h"
#include "storage/app_update_storage.h"
#include "storage/game_controls_storage.h"
#include "storage/settings_storage.h"

namespace Mitosa::Storage {

void RegisterStorageTypes() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterSettings<SettingsStorage>();
    types.RegisterSettings<GameControlsStorage>();
    types.RegisterSettings<AppUpdateStorage>();
    types.RegisterSettings<AchievementsStorage>();
}

}  // namespace Mitosa::Storage
