/*
 * Checks that build settings load from an XML asset while the signing passwords come from
 * environment variables alone. The fixture points an engine at a temporary asset folder and
 * registers the settings types; a test then writes its asset before it calls Instance, which does
 * the loading. One test leaves the asset root at the engine's default and checks the settings
 * found there. The Base64 decoder is also tested by itself, without an engine.
 */
#include "core/app/continuous_integration_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/log_watch.h"
#include "support/scoped_variable.h"

namespace Mitosa::Core::CI {
namespace {

using ::Mitosa::Testing::ScopedVariable;

class BuildSettingsTest : public testing::Test {
protected:
    // Runs once the engine member exists; the test without this fixture keeps the same order,
    // engine first and registration second.
    void SetUp() override { RegisterContinuousIntegrationSettings(); }

    // Declared before the engine because the engine's options take its path; for the same reason
    // it is destroyed after the engine.
    Testing::TempFolder _assets;
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
};

// Two packs share the type AppStore, while tvOS, the keystore path and the bundle directory are
// left out, so one asset covers both a lookup among duplicates and the defaults.
constexpr std::string_view kAsset =
    R"(<ContinuousIntegrationSettings DefaultBuildCompression="LZ4HC" RemoveInactiveDefines="true">
  <Defines Env="CI_STAGING" Define="STAGING"/>
  <Defines Env="CI_CHEATS" Define="CHEATS"/>
  <Android KeystoreAlias="mitosa"/>
  <iOS iCloudEnvironment="Production">
    <Signing ProfileType="AdHoc"><Main ProfileName="adhoc-main" Data="AQID"/></Signing>
    <Signing ProfileType="AppStore"><Main ProfileName="store-main" Uuid="9f1c"/><Stickers ProfileName="store-stickers"/></Signing>
    <Signing ProfileType="AppStore"><Main ProfileName="store-second"/></Signing>
  </iOS>
  <Switch BuildPath="Builds/Mitosa.nsp"/>
</ContinuousIntegrationSettings>)";

TEST_F(BuildSettingsTest, LoadPlatformsProfilesAndDefinesFromTheAsset) {
    _assets.Write("Settings/ContinuousIntegrationSettings.xml", kAsset);
    const ContinuousIntegrationSettings* settings = ContinuousIntegrationSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->NodeName(), "Continuous Integration");
    EXPECT_EQ(settings->DefaultBuildCompression(), "LZ4HC");
    // Not in kAsset, like the manifest flag, the keystore path and the tvOS build path below:
    // loading must leave such defaults in place.
    EXPECT_EQ(settings->AssetBundleDirectory(), "Assets/StreamingAssets");
    EXPECT_TRUE(settings->NameManifestAfterPlatform());
    ASSERT_EQ(settings->Defines.size(), 2U);
    EXPECT_EQ(settings->Defines[1].Env, "CI_CHEATS");
    EXPECT_EQ(settings->Defines[1].Define, "CHEATS");
    EXPECT_EQ(settings->KeystoreAlias(), "mitosa");
    EXPECT_EQ(settings->KeystorePath(), "StoreUpload.keystore");
    EXPECT_EQ(settings->Switch.BuildPath, "Builds/Mitosa.nsp");
    EXPECT_EQ(settings->tvOS.BuildPath, "Builds/tvOS");
    EXPECT_EQ(settings->iOS.iCloudEnvironment, iCloudContainerEnvironmentEnum::Production);
    EXPECT_TRUE(settings->RemoveDisabledDefinesHint().ends_with("Else\n  remove define symbol"));

    const iOSSigningPack* store = settings->iOS.GetSigningPack(ProfileTypeEnum::AppStore);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Main.ProfileName(), "store-main") << "the first pack of the type";
    EXPECT_EQ(store->Main.Uuid(), "9f1c");
    EXPECT_EQ(store->Stickers.ProfileName(), "store-stickers");
    const iOSSigningPack* adHoc = settings->iOS.GetSigningPack(ProfileTypeEnum::AdHoc);
    ASSERT_NE(adHoc, nullptr);
    // AQID is four Base64 characters, 24 bits in all, hence three bytes.
    EXPECT_EQ(adHoc->Main.Data(), (std::vector<std::uint8_t>{1, 2, 3}));
    // A type without a pack gives null, not some other pack, and tvOS does not fall back to the
    // packs listed under iOS.
    EXPECT_EQ(settings->iOS.GetSigningPack(ProfileTypeEnum::Develop), nullptr);
    EXPECT_EQ(settings->tvOS.GetSigningPack(ProfileTypeEnum::AppStore), nullptr);

    const std::vector<IAppModuleNode*> nodes = settings->SubNodes();
    ASSERT_EQ(nodes.size(), 6U);
    EXPECT_EQ(nodes[0]->NodeName(), "Version");
    EXPECT_EQ(nodes[5]->NodeName(), "Switch");
}

TEST_F(BuildSettingsTest, SigningTakesItsPasswordsFromTheEnvironmentAndNeverFromTheAsset) {
    struct Case {
        const char* Keystore;
        const char* Keyalias;
        const char* Alias;
        bool Valid;
    };
    // The second row has both passwords and fails on its alias alone; the last two each lack one
    // password, given as null.
    for (const Case& test :
         {Case{"k", "a", "mitosa", true}, Case{"k", "a", "<KeyStoreAlias>", false}, Case{"k", "a", "", false},
          Case{nullptr, "a", "mitosa", false}, Case{"k", nullptr, "mitosa", false}}) {
        // Both variables are in place before the settings object is built, so the outcome does not
        // depend on whether it reads them then or in IsSigningValid.
        const ScopedVariable keystore(AndroidSettings::KeystorePasswordVariable, test.Keystore);
        const ScopedVariable keyalias(AndroidSettings::KeyaliasPasswordVariable, test.Keyalias);
        AndroidSettings android;
        android.KeystoreAlias = test.Alias;
        EXPECT_EQ(android.IsSigningValid(), test.Valid) << test.Alias << " " << (test.Keystore ? "k" : "-");
    }

    _assets.Write(
        "Settings/ContinuousIntegrationSettings.xml",
        R"(<ContinuousIntegrationSettings><Android KeystorePassword="secret"/></ContinuousIntegrationSettings>)");
    // Announced before the load, since the message appears while Instance reads the asset. One
    // unknown field fails the whole asset; it is not skipped.
    Testing::ExpectLog("AndroidSettings has no field KeystorePassword");
    EXPECT_EQ(ContinuousIntegrationSettings::Instance(), nullptr) << "an asset that holds a password is refused";
}

TEST(BuildSettingsAsset, TheShippedSettingsLoadAndCannotSignWithoutTheEnvironment) {
    // Null for both variables keeps passwords set on the machine that runs the test from making
    // the signing valid.
    const ScopedVariable keystore(AndroidSettings::KeystorePasswordVariable, nullptr);
    const ScopedVariable keyalias(AndroidSettings::KeyaliasPasswordVariable, nullptr);
    const Engine engine{EngineOptions{.VirtualClock = true}};
    RegisterContinuousIntegrationSettings();
    const ContinuousIntegrationSettings* settings = ContinuousIntegrationSettings::Instance();
    ASSERT_NE(settings, nullptr);
    EXPECT_NE(settings->KeystoreAlias(), AndroidSettings::PlaceholderAlias);
    EXPECT_TRUE(settings->Android.KeystorePassword.empty());
    EXPECT_FALSE(settings->Android.IsSigningValid());
}

TEST(BuildSettingsBase64, DecodesPaddedAndUnpaddedTextAndRefusesTheRest) {
    EXPECT_EQ(DecodeBase64("TWl0b3Nh"), (std::vector<std::uint8_t>{'M', 'i', 't', 'o', 's', 'a'}));
    EXPECT_EQ(DecodeBase64("TWk="), (std::vector<std::uint8_t>{'M', 'i'}));
    // Three characters carry 18 bits, two bytes and two spare bits, so the padding sign adds
    // nothing and may be missing.
    EXPECT_EQ(DecodeBase64("TWk"), (std::vector<std::uint8_t>{'M', 'i'}));
    EXPECT_EQ(DecodeBase64(""), std::vector<std::uint8_t>{});
    EXPECT_FALSE(DecodeBase64("TW!="));
    // Five characters leave one over after a group of four; its 6 bits cannot fill a byte, so the
    // text is refused instead of cut short.
    EXPECT_FALSE(DecodeBase64("TWlvT"));
}

}  // namespace
}  // namespace Mitosa::Core::CI
