/*
 * Checks localization keys, the service that switches languages, and the texts given back when an
 * entry is found, empty or missing. Key tests need no engine; the others use the shared fixture,
 * whose locale helper runs posted work until the tables are read. The fallback differs between the
 * forms: a key answers with its own text, a reference with a marked path, and a lookup by path or
 * through the service with no value. Event handlers capture locals of the test, so they are
 * disposed before it ends.
 */
#include "ui/localization/localization_service.h"

#include <gtest/gtest.h>

#include "engine/localization/localization_settings.h"
#include "localization_fixture.h"
#include "ui/localization/localization_extensions.h"
#include "ui/localization/localization_key.h"
#include "ui/localization/localization_keys.h"
#include "ui/localization/localization_module_settings.h"

namespace Mitosa::Testing {
namespace {

using Core::Localization::LocalizationExtensions;
using Core::Localization::LocalizationKey;
using Core::Localization::LocalizationService;
using Mitosa::Localization::LocalizationKeys;

TEST(LocalizationKeyTest, TextFormEqualityAndHash) {
    const LocalizationKey key("UI", "Settings/title");
    // The text form joins table and entry with a backslash, while the path form taken by
    // `DispatchPath` separates them with a double slash. The two are not interchangeable.
    EXPECT_EQ(key.ToString(), "UI\\Settings/title");
    // The second key is built from a string made at run time, so equality has to compare contents
    // and not pointers.
    EXPECT_EQ(key, LocalizationKey("UI", std::string("Settings/") + "title"));
    EXPECT_EQ(key.Hash(), LocalizationKey("UI", "Settings/title").Hash());
    EXPECT_NE(key, LocalizationKey("Common", "Settings/title"));
    EXPECT_NE(key.Hash(), LocalizationKey("UI", "Settings/titles").Hash());
}

TEST(LocalizationKeyTest, DispatchPathSplitsAtTheFirstDoubleSlash) {
    using Pair = std::pair<std::string, std::string>;
    // Without a double slash the whole path is the entry and the table is "Common". Only the first
    // one splits, so "A//b//c" keeps "b//c" as its entry, and an empty entry is allowed.
    const std::pair<std::string_view, Pair> cases[] = {
        {"UI//Settings/title", {"UI", "Settings/title"}},
        {"Settings/title", {"Common", "Settings/title"}},
        {"A//b//c", {"A", "b//c"}},
        {"", {"Common", ""}},
        {"UI//", {"UI", ""}},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(LocalizationExtensions::DispatchPath(path), expected) << path;
}

TEST(LocalizationKeyTest, TheCatalogueNamesEveryEntryByTheRule) {
    EXPECT_EQ(LocalizationKeys::Common::Tag(), LocalizationKey("Common", "tag"));
    EXPECT_EQ(LocalizationKeys::Common::TagColon(), LocalizationKey("Common", "tag_colon"));
    // The way back from a name to its path is not unique: the leading underscore is missing from
    // this name, as is the one inside "Main_HelpWebGL1".
    EXPECT_EQ(LocalizationKeys::UI::Specialsymbols(), LocalizationKey("UI", "_specialsymbols"));
    EXPECT_EQ(LocalizationKeys::UI::Clan_Create_textNoClan(), LocalizationKey("UI", "Clan/Create/text_no_clan"));
    EXPECT_EQ(LocalizationKeys::Common::Language_current(), LocalizationKey("Common", "Language/current"));
    EXPECT_EQ(LocalizationKeys::Common::Time_formatTimerLong(), LocalizationKey("Common", "Time/format_timer_long"));
    EXPECT_EQ(LocalizationKeys::UI::MainHelpWebGL1(), LocalizationKey("UI", "Main_HelpWebGL1"));
    // Two separate calls must give the same hash, so a catalogue key can be used for lookups
    // wherever it is fetched.
    EXPECT_EQ(LocalizationKeys::UI::Popup_MergeAccount_buttonAcceptLocal().Hash(),
              LocalizationKeys::UI::Popup_MergeAccount_buttonAcceptLocal().Hash());
}

class LocalizationServiceTest : public LocalizationTest {};

TEST_F(LocalizationServiceTest, StartsUninitialisedOnThePackagesLocale) {
    EXPECT_FALSE(LocalizationService::Initialized());
    // The code is already "en" although nothing is loaded, so a locale code alone does not tell
    // that the tables are ready.
    EXPECT_EQ(LocalizationService::LocaleCode(), "en");
}

TEST_F(LocalizationServiceTest, ChangesLanguageOnceAndAnswersWithTheCodeInForce) {
    int initialised = 0;
    std::vector<std::string> changes;
    // Subscribed before the first change, because initialisation is announced during it.
    auto onInit = LocalizationService::OnInitialize().Subscribe([&] { ++initialised; });
    auto onChange =
        LocalizationService::OnLanguageChanged().Subscribe([&](const std::string& code) { changes.push_back(code); });

    EXPECT_EQ(SetLocale("ru"), "ru");
    EXPECT_TRUE(LocalizationService::Initialized());
    EXPECT_EQ(SetLocale("ru"), "ru") << "the same code completes at once";
    EXPECT_EQ(SetLocale("xx"), "ru") << "an unknown code changes nothing";
    EXPECT_EQ(SetLocale("fr"), "fr");
    EXPECT_EQ(initialised, 1);
    // Four calls publish two changes: the repeated "ru" and the unknown "xx" leave the language
    // alone and are not announced.
    EXPECT_EQ(changes, (std::vector<std::string>{"ru", "fr"}));
    EXPECT_EQ(LocalizationKeys::UI::Settings_title().Localized(false), "Réglages");

    std::string answered;
    LocalizationService::SetLocale("fr", [&](const std::string& code) { answered = code; });
    EXPECT_EQ(answered, "fr") << "the code in force is answered at once";
    // "pt" is not in force yet, so the callback arrives through posted work and the loop below has
    // to run the update step. The callback writes to `answered`, which therefore has to stay alive
    // until then.
    LocalizationService::SetLocale("pt", [&](const std::string& code) { answered = code; });
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (answered != "pt" && std::chrono::steady_clock::now() < end) FrameScheduler::Current().Run(FrameStep::Update);
    EXPECT_EQ(answered, "pt");
    onInit.Dispose();
    onChange.Dispose();
}

TEST_F(LocalizationServiceTest, MissingEntriesShowTheirKeyAndArguments) {
    SetLocale("en");
    const LocalizationKey missing("UI", "Nowhere/at_all");
    // The flag chooses how a missing entry names itself: `false` gives table and entry, `true` the
    // entry alone.
    EXPECT_EQ(missing.Localized(false), "UI\\Nowhere/at_all");
    EXPECT_EQ(missing.Localized(true), "Nowhere/at_all");
    const FormatArg args[] = {12, "eu"};
    // Each argument is followed by a space, hence the one at the end.
    EXPECT_EQ(missing.Localized(std::span<const FormatArg>(args)), "UI\\Nowhere/at_all 12 eu ");
    // The span covers one element, so the text is formatted with 12 and "eu" is not passed.
    EXPECT_EQ(LocalizationKeys::UI::MainMenu_titleOnline().Localized(std::span(args, 1)), "Players online: 12");

    const LocalizedString reference{"UI", "Nowhere"};
    EXPECT_EQ(LocalizationExtensions::Localized(&reference, {}), "[!!!] UI/Nowhere");
    EXPECT_EQ(LocalizationExtensions::Localized(nullptr, {}), "");
    EXPECT_EQ(LocalizationService::Localize(LocalizedString{}), "") << "an empty reference reads no table";
    EXPECT_EQ(LocalizationExtensions::Localized("UI//"), "");
    EXPECT_EQ(LocalizationExtensions::Localized("tag"), "Tag");
    // A missing entry gives no value here, which a caller can tell apart from the empty text that
    // "UI//" gives.
    EXPECT_EQ(LocalizationExtensions::Localized("UI//Nowhere"), std::nullopt);
    const LocalizedString own{"Common", "Clan/locked", {5}};
    EXPECT_EQ(LocalizationService::Localize(LocalizedString{"UI", "Clan/locked", {5}}), "Clans open at level 5")
        << "a reference's own arguments when none are given";
    // "Clan/locked" is found in "UI" but not in "Common", and the reference's own arguments do not
    // turn a missing entry into text.
    EXPECT_EQ(LocalizationService::Localize(own), std::nullopt);
}

TEST_F(LocalizationServiceTest, AnEmptyEntryIsTextForOneFormAndMissingForTheOther) {
    SetLocale("en");
    // The table is made for "en", the language in force, so the lookups below find the entry and
    // see that its text is empty.
    StringTable extra("Extra", "en");
    extra.Set("blank", "");
    LocalizationSettings::Current().AddTable(std::move(extra));
    const LocalizationKey blank("Extra", "blank");
    EXPECT_EQ(blank.Localized(false), "");
    const FormatArg args[] = {1};
    // The form with arguments treats the empty text like a missing entry and falls back to the key
    // followed by its arguments.
    EXPECT_EQ(blank.Localized(std::span<const FormatArg>(args)), "Extra\\blank 1 ");
}

TEST_F(LocalizationServiceTest, ExportingKeysOnlyTellsAHandler) {
    Core::Localization::LocalizationModuleSettings settings;
    settings.OutputPath = "out";
    settings.Namespace = "Keys";
    settings.DoExportKeys();  // nobody listens: nothing happens
    std::string seen;
    // The event belongs to the class and not to `settings`, so a handler left subscribed would
    // outlive this test and the `seen` it writes to.
    auto hook = Core::Localization::LocalizationModuleSettings::OnCodegen().Subscribe(
        [&](const Core::Localization::LocalizationModuleSettings::CodegenData& data) {
            seen = data.OutputPath + ":" + data.Namespace;
        });
    settings.DoExportKeys();
    EXPECT_EQ(seen, "out:Keys");
    EXPECT_EQ(settings.NodeName(), "Localization");
    hook.Dispose();
}

}  // namespace
}  // namespace Mitosa::Testing
