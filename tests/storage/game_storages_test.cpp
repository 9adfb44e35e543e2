/*
 * Checks the choices that are made without any stored record: which features a battery level
 * leaves on, which cluster and locale follow from the system's language, and where the device id
 * comes from. The functions are called directly, and only the device id needs the engine's
 * services.
 */
#include <gtest/gtest.h>

#include "engine/base/services.h"
#include "storage/battery_saving.h"
#include "storage/settings_storage.h"
#include "storage/system_info.h"

namespace Mitosa::Storage {
namespace {

TEST(BatterySavingTest, EachLevelSwitchesOffOneMoreFeature) {
    struct Case {
        BatterySavingEnum Level;
        bool Deformation, FoodEffects, HighFps;
    };
    // The levels add up: Medium has lost the deformation and the food effects but keeps the high
    // frame rate. The value 7 belongs to none of the four levels and must behave like Maximum,
    // with everything off.
    for (const Case& c :
         {Case{BatterySavingEnum::None, true, true, true}, Case{BatterySavingEnum::Low, false, true, true},
          Case{BatterySavingEnum::Medium, false, false, true}, Case{BatterySavingEnum::Maximum, false, false, false},
          Case{static_cast<BatterySavingEnum>(7), false, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Level));
        EXPECT_EQ(BatterySavingHelper::IsDeformationEnabled(c.Level), c.Deformation);
        EXPECT_EQ(BatterySavingHelper::IsFoodEffectsEnabled(c.Level), c.FoodEffects);
        EXPECT_EQ(BatterySavingHelper::IsHighFps(c.Level), c.HighFps);
    }
}

TEST(SettingsDefaultsTest, TheSystemLanguageChoosesTheClusterAndTheLocale) {
    struct Case {
        const char* LocaleName;
        Net::ClusterEnum Cluster;
        const char* Locale;
    };
    // Cluster and locale are chosen separately. "de_DE.UTF-8" goes to the Eu cluster but gets the
    // locale "en", whereas "fr_FR@euro" goes to the same cluster and keeps "fr". Region, encoding
    // and modifier play no part, and "C" and "POSIX", which name no language, end at Eu and "en".
    for (const Case& c :
         {Case{"be_BY.UTF-8", Net::ClusterEnum::Ru, "ru"}, Case{"ru_RU.UTF-8", Net::ClusterEnum::Ru, "ru"},
          Case{"uk_UA", Net::ClusterEnum::Ru, "ru"}, Case{"en_GB.UTF-8", Net::ClusterEnum::En, "en"},
          Case{"fr_FR@euro", Net::ClusterEnum::Eu, "fr"}, Case{"pt_BR", Net::ClusterEnum::Eu, "pt"},
          Case{"de_DE.UTF-8", Net::ClusterEnum::Eu, "en"}, Case{"C", Net::ClusterEnum::Eu, "en"},
          Case{"POSIX", Net::ClusterEnum::Eu, "en"}, Case{"", Net::ClusterEnum::Eu, "en"}}) {
        SCOPED_TRACE(c.LocaleName);
        const std::string language = SystemInfo::LanguageOfLocaleName(c.LocaleName);
        EXPECT_EQ(SettingsStorage::SelectDefaultCluster(language), c.Cluster);
        EXPECT_EQ(SettingsStorage::SelectDefaultLocale(language), c.Locale);
    }
}

TEST(SettingsDefaultsTest, TheDeviceIdIsTheSystemsIdentifierOrANewGuidEachTime) {
    // Has to exist before the next line asks for a service, and must outlive the reference it
    // returns.
    const Services engine;
    SystemInfo& system = Services::Get<SystemInfo>();
    system.DeviceUniqueIdentifier = "phone-identifier";
    EXPECT_EQ(SettingsStorage::GenerateDeviceId(), "phone-identifier");
    system.DeviceUniqueIdentifier.clear();
    const std::string first = SettingsStorage::GenerateDeviceId();
    // A GUID as text: 32 hex digits and 4 hyphens.
    EXPECT_EQ(first.size(), 36u);
    // Nothing remembers the generated id, so a caller that needs the same one again has to store
    // the first.
    EXPECT_NE(SettingsStorage::GenerateDeviceId(), first);
}

}  // namespace
}  // namespace Mitosa::Storage
