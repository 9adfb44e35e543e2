/*
 * Runs the localization settings inside an engine against JSON files in a temporary folder, and
 * checks what is loaded, selected and looked up. A test writes its files first and then builds the
 * engine with that folder as assets root. Loading and selecting return tasks, which the test
 * thread drives to their end through Finish before it looks at the results. Damaged or absent
 * files still let loading complete, with English in place.
 */
#include "engine/localization/localization_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/base/frame_scheduler.h"
#include "engine/scene/engine.h"
#include "support/files.h"
#include "support/log_watch.h"

namespace Mitosa {
namespace {

using Testing::TempFolder;

/// Runs the main thread's posted work until `task` ends, for at most ten seconds.
bool Finish(Task<>& task) {
    // The limit is taken from the steady clock because the engines in these tests run on a virtual
    // one. Without a limit, a task that never ends would hang the whole run.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!task.IsCompleted() && std::chrono::steady_clock::now() < end) {
        FrameScheduler::Current().Run(FrameStep::Update);
        std::this_thread::yield();
    }
    return task.IsCompleted();
}

class LocalizationSettingsTest : public ::testing::Test {
protected:
    void WriteAssets() {
        // Lists en twice to show that the repeat is dropped. The Russian table below lacks
        // Only/english, so that a lookup has to fall back.
        _assets.Write("Localization/Locales.json",
                      R"({"fallback": "en", "locales": [{"code": "en", "name": "English"},
                          {"code": "ru", "name": "Русский"}, {"code": "en"}]})");
        _assets.Write("Localization/en/UI.json", R"({"Settings/title": "Settings", "Only/english": "Hello {0}",
                                                     "Empty": ""})");
        _assets.Write("Localization/en/Common.json", R"({"tag": "Tag"})");
        _assets.Write("Localization/ru/UI.json", R"({"Settings/title": "Настройки", "Empty": ""})");
    }

    TempFolder _assets;
};

TEST_F(LocalizationSettingsTest, ReadsTheLanguagesAndTablesOnceAndFallsBackEntryByEntry) {
    WriteAssets();
    Engine engine(EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()});
    auto& settings = LocalizationSettings::Current();
    EXPECT_FALSE(settings.IsInitialized());
    EXPECT_EQ(settings.SelectedLocale().Code, "en");

    // Both calls are made before either task is driven, so the second arrives while the first may
    // still be loading. Both have to end, and the counts below have to stay at two.
    Task<> first = settings.InitializeAsync();
    Task<> second = settings.InitializeAsync();
    ASSERT_TRUE(Finish(first));
    ASSERT_TRUE(Finish(second));
    EXPECT_TRUE(settings.IsInitialized());
    ASSERT_EQ(settings.AvailableLocales().size(), 2u) << "a repeated code is read once";
    EXPECT_EQ(settings.AvailableLocales()[1].Name, "Русский");
    EXPECT_EQ(settings.TablesOf("en").size(), 2u);

    std::vector<std::string> news;
    // The handler writes to news, which is declared after the engine and so dies before it.
    // Disposing at the end keeps a later change from reaching it.
    auto subscription =
        settings.SelectedLocaleChanged.Subscribe([&](const std::string& code) { news.push_back(code); });
    Task<> select = settings.SelectLocaleAsync("ru");
    ASSERT_TRUE(Finish(select));
    Task<> again = settings.SelectLocaleAsync("ru");
    Task<> unknown = settings.SelectLocaleAsync("xx");
    ASSERT_TRUE(Finish(again) && Finish(unknown));
    EXPECT_EQ(news, std::vector<std::string>{"ru"}) << "only a real change is news";

    EXPECT_EQ(settings.GetString("UI", "Settings/title"), "Настройки");
    const FormatArg name[] = {FormatArg("Ann")};
    EXPECT_EQ(settings.GetString("UI", "Only/english", name), "Hello Ann") << "missing in Russian: English";
    EXPECT_EQ(settings.GetString("UI", "Empty"), "") << "an empty text is a text";
    EXPECT_EQ(settings.GetString("UI", "Absent"), std::nullopt);
    // The key tag does exist in the Common table, so a missing table is not made up for by
    // searching the others.
    EXPECT_EQ(settings.GetString("Nope", "tag"), std::nullopt);
    subscription.Dispose();
}

TEST_F(LocalizationSettingsTest, MissingOrDamagedFilesLeaveEnglishAlone) {
    _assets.Write("Localization/Locales.json", R"({"locales": [{"code": "en"}]})");
    _assets.Write("Localization/en/UI.json", R"({"good": "yes", "bad": 3})");
    // Cut off in the middle, so it is not valid JSON and the whole table is dropped, whereas the
    // number in UI costs just its own entry.
    _assets.Write("Localization/en/Broken.json", R"({"good": )");
    Engine engine(EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()});
    Testing::ExpectLog("String table");
    Task<> init = LocalizationSettings::Current().InitializeAsync();
    ASSERT_TRUE(Finish(init));
    EXPECT_EQ(LocalizationSettings::Current().GetString("UI", "good"), "yes") << "the rest of a table is kept";
    EXPECT_EQ(LocalizationSettings::Current().GetString("UI", "bad"), std::nullopt);
    EXPECT_EQ(LocalizationSettings::Current().FindTable("Broken", "en"), nullptr);
}

TEST_F(LocalizationSettingsTest, NoListOfLanguagesIsEnglishWithNoTables) {
    Engine engine(EngineOptions{.VirtualClock = true, .AssetsRoot = _assets.Path()});
    Testing::ExpectLog("No list of languages");
    Task<> init = LocalizationSettings::Current().InitializeAsync();
    ASSERT_TRUE(Finish(init));
    EXPECT_TRUE(LocalizationSettings::Current().IsInitialized());
    EXPECT_EQ(LocalizationSettings::Current().AvailableLocales().size(), 1u);
}

}  // namespace
}  // namespace Mitosa
