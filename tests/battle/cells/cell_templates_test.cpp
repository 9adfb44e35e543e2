// The game's configuration names the three cell templates, and every skin and emoticon has its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/battle_types.h"
#include "battle/cells/mass_controller.h"
#include "battle/cells/player_controller.h"
#include "battle/cells/virus_controller.h"
#include "engine/base/enum.h"
#include "engine/scene/engine.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_types.h"
#include "engine/scene/template_loader.h"
#include "model/config/game_config.h"

namespace Mitosa::Battle {
namespace {

// Maps a sprite name to its source file, so "Battle/Mass" becomes Sprites/Battle/Mass.svg. The
// error_code overload makes a file system error count as a missing picture instead of throwing.
bool HasPicture(const std::string& sprite) {
    const std::optional<std::filesystem::path> file = Resources::Current().Locate("Sprites/" + sprite, ".svg");
    std::error_code ignored;
    return file && std::filesystem::is_regular_file(*file, ignored);
}

TEST(CellTemplates, TheConfigurationNamesTheViewsAndEveryLookHasItsPicture) {
    Engine engine{EngineOptions{.VirtualClock = true}};
    // Both sets of types are registered before the configuration is read and the templates are
    // loaded.
    Model::RegisterGameConfigTypes(SceneTypes::Current());
    RegisterBattleTypes(SceneTypes::Current());
    const Model::GameConfigSingleton& config = Model::GameConfigSingleton::Instance();

    // Hands the loaded tree to the caller, who owns it without adding it to the world. After a
    // failed load the pointer is null, so the failure is recorded and the if around the call skips
    // its body.
    const auto load = [](const std::string& path) {
        TemplateResult made = TemplateLoader::Current().Load(path);
        EXPECT_TRUE(made.Root) << path << ": " << (made.Error ? made.Error->ToString() : "missing");
        return std::move(made.Root);
    };
    if (auto player = load(config.PlayerCellTemplate)) {
        const auto* view = player->GetComponent<PlayerController>();
        // An assertion, not an expectation, because the lines below dereference the view.
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->Body(), nullptr);
        EXPECT_NE(view->GetCollider(), nullptr);
        // Cells find their neighbours through OnTriggerEnter, so the collider has to be a trigger.
        EXPECT_TRUE(view->GetCollider()->IsTrigger);
        EXPECT_EQ(view->Body()->Interpolation, InterpolationMode::Interpolate);
        EXPECT_NE(view->GetNickText(), nullptr);
        EXPECT_NE(view->GetMassText(), nullptr);
        EXPECT_NE(view->GetOverlay(), nullptr);
    }
    if (auto virus = load(config.VirusCellTemplate)) EXPECT_NE(virus->GetComponent<VirusController>(), nullptr);
    if (auto mass = load(config.MassCellTemplate)) {
        const auto* view = mass->GetComponent<MassController>();
        ASSERT_NE(view, nullptr);
        EXPECT_NE(view->GetSpriteRenderer(), nullptr);
    }

    for (const auto& entry : kEnumEntries<Net::PlayerSkinEnum>) {
        const Model::PlayerSkinItem* item = config.Skins.GetPlayerSkinOrDefault(entry.Value);
        ASSERT_NE(item, nullptr);
        // The lookup answers an unknown skin with the default item, never null for that reason
        // alone; comparing the item's own skin exposes such a fallback.
        EXPECT_EQ(item->Skin(), entry.Value) << entry.Name << " falls back";
        EXPECT_TRUE(HasPicture(item->WorldSprite(0))) << entry.Name << ": " << item->WorldSprite(0);
    }
    for (const auto& entry : kEnumEntries<Net::MassSkinEnum>) {
        const std::string sprite = config.Skins.GetMassSprite(entry.Value);
        EXPECT_TRUE(HasPicture(sprite)) << entry.Name << ": " << sprite;
        // "Battle/Mass" is the right answer for Default alone; for any other emoticon it means the
        // configuration has no entry.
        if (entry.Value != Net::MassSkinEnum::Default) EXPECT_NE(sprite, "Battle/Mass") << entry.Name << " falls back";
    }
}

}  // namespace
}  // namespace Mitosa::Battle
