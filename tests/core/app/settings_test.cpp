/*
 * Checks how settings get their names, load from assets and register as module nodes. The name
 * helpers are tested without an engine. The other tests register the settings types with an engine
 * on a temporary folder, so an asset must be written before the first Instance call that needs it.
 */
#include "core/app/application_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/engine.h"
#include "engine/scene/scene_types.h"
#include "support/files.h"

namespace Mitosa::Core::SettingsTest {

TEST(SettingsNames, TrimDropsTheNamespaceAndOneSettingsSuffix) {
    struct Case {
        const char* Input;
        const char* Name;
    };
    // Both "." and "::" end a namespace. The suffix matches in any case, as in Audiosettings, and
    // is dropped once, so SettingsSettings keeps its first half.
    for (const Case& test : {Case{"ApplicationSettings", "Application"},
                             Case{"Orvane.Build.ContinuousIntegrationSettings", "ContinuousIntegration"},
                             Case{"Mitosa::Core::ApplicationSettings", "Application"}, Case{"Policy", "Policy"},
                             Case{"Audiosettings", "Audio"}, Case{"SettingsSettings", "Settings"}}) {
        EXPECT_EQ(ModuleRootNode::TrimNodeName(test.Input), test.Name) << test.Input;
    }
    // The path keeps the full class name and has no extension, though the files written below end
    // in .xml.
    EXPECT_EQ(ModuleRootNode::GetResourcePath("Settings", "ApplicationSettings"), "Settings/ApplicationSettings");
}

class SettingsTest : public testing::Test {
protected:
    // The three types besides ApplicationSettings are registered too, since the test reaches them
    // through its Policy, IOS and Android accessors.
    void SetUp() override {
        SceneTypes& types = SceneTypes::Current();
        types.RegisterSettings<ApplicationSettings>();
        types.RegisterSettings<AndroidSettings>();
        types.RegisterSettings<iOSSettings>();
        types.RegisterSettings<PolicySettings>();
    }

    Testing::TempFolder _assets;
    Engine _engine{EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()}};
};

TEST_F(SettingsTest, TheApplicationSettingsLoadOnceFromTheSettingsFolder) {
    _assets.Write("Settings/ApplicationSettings.xml",
                  R"(<ApplicationSettings _version="1.4.2" _buildNumber="142" _discover="false"/>)");
    _assets.Write("Settings/PolicySettings.xml", R"(<PolicySettings _privacyPolicyLink="https://mitosa.test/p"/>)");
    ApplicationSettings* settings = ApplicationSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // A second call gives the same object, so pointers and references taken from it stay
    // comparable.
    EXPECT_EQ(ApplicationSettings::Instance(), settings);
    EXPECT_EQ(settings->Version(), "1.4.2");
    EXPECT_EQ(settings->BuildNumber(), 142);
    EXPECT_TRUE(settings->ShowDiscoverWarning());
    EXPECT_EQ(settings->NodeName(), "Application");
    EXPECT_EQ(settings->Policy().PrivacyPolicyLink(), "https://mitosa.test/p");
    EXPECT_EQ(settings->IOS().StoreIdentifier(), "000000000");  // no asset: the defaults
    EXPECT_EQ(settings->StoreIdentifier(), ApplicationIdentifier);
    ASSERT_EQ(settings->SubNodes().size(), 3U);
    EXPECT_EQ(settings->SubNodes()[0]->NodeName(), "Android");
    // The accessor returns a const reference, so the cast is needed to reach the setter, which
    // must throw.
    EXPECT_THROW(const_cast<AndroidSettings&>(settings->Android()).SetStoreIdentifier("x"), std::logic_error);

    int changes = 0;
    ModuleRegistry& registry = ModuleRegistry::Current();
    registry.OnNodesChanged.Subscribe([&] { ++changes; });
    registry.Register(*settings);
    registry.Register(const_cast<PolicySettings&>(settings->Policy()));
    registry.Register(*settings);
    // The third call registers a node that is already there: it still notifies, hence three
    // changes, but adds no second entry, hence two roots in order of first registration.
    EXPECT_EQ(changes, 3);
    ASSERT_EQ(registry.RootNodes().size(), 2U);
    EXPECT_EQ(registry.RootNodes()[0]->NodeName(), "Application");
}

TEST_F(SettingsTest, NoAssetGivesNoInstance) {
    // The type is registered but the folder is empty, so the result is null and not an object full
    // of defaults, unlike the IOS settings reached through their parent above.
    EXPECT_EQ(ApplicationSettings::Instance(), nullptr);
}

}  // namespace Mitosa::Core::SettingsTest
