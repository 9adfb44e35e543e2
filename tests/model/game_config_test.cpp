/*
 * Writes small XML files into a temporary assets folder, reads them back through the configuration
 * singleton and checks what the lookups return. One test covers present entries and the fallback
 * from a missing key to a default, and another runs with an empty folder and checks the log
 * messages and empty results. A shared fixture supplies the folder, an engine rooted in it and the
 * registered types. The files and the layer name have to be in place before the singleton is first
 * asked for. Shop picture validation needs none of this and is tested on plain sprites.
 */
#include "model/config/game_config.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/scene/engine.h"
#include "engine/scene/layers.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa::Model {
namespace {

class GameConfigTest : public testing::Test {
protected:
    // Runs after the members are built, so the engine already exists when the types are
    // registered, and before the test body asks for any configuration.
    void SetUp() override { RegisterGameConfigTypes(SceneTypes::Current()); }

    // Must stay above the engine: members are built in declaration order and the engine options
    // read this folder's path. Destruction runs the other way, so the engine goes before its
    // folder.
    Testing::TempFolder _assets;
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
};

TEST_F(GameConfigTest, ReadsTheConfigurationAndFallsBackToTheDefaults) {
    _assets.Write("GameConfigSingleton.xml",
                  R"(<GameConfigSingleton FieldBorderLayerName="Borders" PlayerCellTemplate="Cells/Player"/>)");
    _assets.Write("Config/PlayerSkins/Default.xml",
                  R"(<PlayerSkinItem Name="Default" _skin="Default" _sprites="plain"/>)");
    _assets.Write("Config/PlayerSkins/Saw.xml",
                  R"(<PlayerSkinItem Name="Saw" _skin="Saw" _sprites="saw0 saw1 saw2" _color="#FF8000"/>)");
    _assets.Write("Config/MassSkins/Default.xml", R"(<MassSkinItem _skin="Default" _worldSprite="mass"/>)");
    _assets.Write("Config/MassSkins/Heart.xml", R"(<MassSkinItem _skin="Heart" _worldSprite="heart"/>)");
    _assets.Write("Config/Flags/Eu.xml", R"(<CountryFlagEntry Name="EU" Cluster="Eu" FlagSprite="eu"/>)");
    _assets.Write("Config/Flags/Ru.xml", R"(<CountryFlagEntry Cluster="Ru" FlagSprite="ru_b" WithBorder="true"/>)");
    _assets.Write("Config/Backgrounds/Mitosal.xml", R"(<BackgroundEntry Background="Mitosal" Material="bg"/>)");
    _assets.Write("Config/RoomTypes/Team.xml", R"(<RoomTypeEntry Type="Team" Sprite="team"/>)");
    _assets.Write("Config/Particles/Gold.xml", R"(<ParticleEntry Key="Gold" Template="coin" PoolSize="50"/>)");
    _assets.Write("Config/VkConfig.xml", R"(<VkConfig AppId="7" Permissions="FRIENDS EMAIL"/>)");
    // English is Order 1 and Russian Order 0, the reverse of the file name order, so the check on
    // the languages below can tell the two orders apart.
    _assets.Write("Config/Languages/En.xml",
                  R"(<LanguageEntry Order="1" LanguageCode="en" LanguageNativeName="English"/>)");
    _assets.Write("Config/Languages/Ru.xml",
                  R"(<LanguageEntry Order="0" LanguageCode="ru" LanguageNativeName="Русский" Flag="ru"/>)");
    // The configuration names its border layer "Borders"; giving layer 9 that name is what lets
    // FieldBorderLayer() resolve to 9.
    Layers::Current().SetName(9, "Borders");

    const GameConfigSingleton& config = GameConfigSingleton::Instance();
    EXPECT_EQ(&GameConfigSingleton::Instance(), &config);
    EXPECT_EQ(config.PlayerCellTemplate, "Cells/Player");
    EXPECT_EQ(config.FieldBorderLayer(), 9);

    const PlayerSkinItem* saw = config.Skins.GetPlayerSkinOrDefault(PlayerSkinEnum::Saw);
    ASSERT_NE(saw, nullptr);
    EXPECT_EQ(saw->WorldSprite(1), "saw1");
    EXPECT_EQ(saw->WorldSprite(5), "saw0") << "past the sprites: the first";
    // A negative index takes the same way out as one that is too large: of saw0, saw1 and saw2,
    // the first is returned.
    EXPECT_EQ(saw->WorldSprite(-1), "saw0");
    Random random(1);
    EXPECT_EQ(saw->GetWorldColor(random), (Color32{255, 128, 0, 255})) << "127.5 rounds to the even 128";
    EXPECT_EQ(saw->LocalizationKey(), "@Skin_Saw");
    // Volvox has no file here, so the item whose skin is Default comes back instead of null.
    const PlayerSkinItem* fallback = config.Skins.GetPlayerSkinOrDefault(PlayerSkinEnum::Volvox);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->Skin(), PlayerSkinEnum::Default);
    // Default.xml sets no colour, so a random one is drawn from DefaultColors(). Twenty draws
    // check membership in that set, not which colour comes out.
    for (int i = 0; i < 20; ++i) {
        const Color32 color = fallback->GetWorldColor(random);
        EXPECT_NE(std::ranges::find(PlayerSkinItem::DefaultColors(), color), PlayerSkinItem::DefaultColors().end());
    }

    EXPECT_EQ(config.Skins.GetMassSprite(MassSkinEnum::Heart), "heart");
    EXPECT_EQ(config.Skins.GetMassSprite(MassSkinEnum::Sad), "mass");
    // None has no flag of its own and gets the Eu one. The Ru flag is marked WithBorder and is
    // read through the other getter.
    EXPECT_EQ(config.Flags.GetFlagWithoutBorder(Net::ClusterEnum::None), "eu");
    EXPECT_EQ(config.Flags.GetFlagWithBorder(Net::ClusterEnum::Ru), "ru_b");
    ASSERT_NE(config.Backgrounds.GetOrDefault(BackgroundEnum::NewYear), nullptr);
    EXPECT_EQ(config.Backgrounds.GetOrDefault(BackgroundEnum::NewYear)->Material, "bg");
    // Room types have no fallback, unlike skins and backgrounds: both None and the cast value 255
    // give null although Team is configured.
    EXPECT_EQ(config.RoomType.Get(Net::RoomType::None), nullptr);
    EXPECT_EQ(config.RoomType.Get(static_cast<Net::RoomType>(255)), nullptr);
    ASSERT_NE(config.RoomType.Get(Net::RoomType::Team), nullptr);
    ASSERT_NE(config.Particles.GetGold(), nullptr);
    EXPECT_EQ(config.Particles.GetGold()->PoolSize, 50);
    ASSERT_NE(config.VkConfig, nullptr);
    // Permissions is a list separated by spaces; "FRIENDS EMAIL" grants EMAIL and leaves WALL
    // refused.
    EXPECT_TRUE(config.VkConfig->CheckPermission(VkScopeEnum::EMAIL));
    EXPECT_FALSE(config.VkConfig->CheckPermission(VkScopeEnum::WALL));
    ASSERT_EQ(config.Languages.Languages.size(), 2u);
    EXPECT_EQ(config.Languages.Languages[0].LanguageCode, "ru") << "in the configured order";
    EXPECT_EQ(config.Languages.Languages[1].LanguageNativeName, "English");
}

TEST_F(GameConfigTest, MissingContentIsReportedAndGivesNothing) {
    // Nothing is written to the folder. The four messages belong, in order, to the singleton, the
    // Saw skin, the Heart mass and the Gold particles; the null VkConfig has no message listed.
    Testing::ExpectLog("No instance of GameConfigSingleton found");
    Testing::ExpectLog("neither Saw nor Default");
    Testing::ExpectLog("neither Heart nor Default");
    Testing::ExpectLog("No particles configured under Gold");
    const GameConfigSingleton& config = GameConfigSingleton::Instance();
    EXPECT_EQ(config.Skins.GetPlayerSkinOrDefault(PlayerSkinEnum::Saw), nullptr);
    EXPECT_EQ(config.Skins.GetMassSprite(MassSkinEnum::Heart), "");
    EXPECT_EQ(config.Particles.GetGold(), nullptr);
    EXPECT_EQ(config.VkConfig, nullptr);

    // An item built in code has no sprites, so a random pick has nothing to choose from and must
    // return an empty name or id 0.
    PlayerSkinItem empty;
    Random random(2);
    EXPECT_EQ(empty.WorldSprite(0), "");
    EXPECT_EQ(empty.GetRandomMaterialId(random), 0);
    EXPECT_EQ(empty.GetRandomWorldSprite(random), "");
}

TEST(PlayerSkinItemTest, AShopPictureMustBeSetAndOneHundredAndTwentyEightPixelsHigh) {
    Sprite square{.Name = "saw_ui", .Size = Vector2(128.0f)};
    // Right in width but twice too high, so a check of the width alone would let it pass.
    Sprite tall{.Name = "saw_big", .Size = Vector2(128.0f, 256.0f)};
    const struct {
        const Sprite* Picture;
        bool Valid;
        std::string Message;
    } cases[] = {
        {nullptr, false, "UISprite must be set"},
        {&tall, false, "UISprite size must be 128x128"},
        {&square, true, ""},
    };
    for (const auto& each : cases) {
        // Declared inside the loop so that the text of a failed case cannot carry over into the
        // valid one, which expects an empty message.
        std::string message;
        EXPECT_EQ(PlayerSkinItem::ValidateUISprite(each.Picture, message), each.Valid) << each.Message;
        EXPECT_EQ(message, each.Message);
    }
}

}  // namespace
}  // namespace Mitosa::Model
