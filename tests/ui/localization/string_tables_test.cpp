// The four languages of the game hold each other to account: the same entries, the same placeholders, and a glyph
// in the game's fonts for every character they use.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "engine/base/text.h"
#include "engine/localization/localization_settings.h"
#include "engine/render/text/font_library.h"
#include "engine/render/text/rich_text.h"
#include "localization_fixture.h"

namespace Mitosa::Testing {
namespace {

// Collects the argument numbers used in a text and drops any alignment or format part, so "{0:00}
// of {1}" gives "0" and "1". A translation may reorder them, but repeats count: a multiset tells
// "{0} {0}" from "{0}".
std::multiset<std::string> Placeholders(const std::string& text) {
    // The first group is the number. A comma or colon may follow it, with anything up to the
    // closing brace.
    static const std::regex placeholder(R"(\{(\d+)(?:[,:][^}]*)?\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert((*it)[1]);
    }
    return found;
}

class StringTablesTest : public LocalizationTest {};

TEST_F(StringTablesTest, EveryLanguageHasTheSameEntriesPlaceholdersAndGlyphs) {
    LocalizationSettings& settings = LocalizationSettings::Current();
    Await(settings.InitializeAsync());
    std::vector<std::string> codes;
    for (const Locale& locale : settings.AvailableLocales()) codes.push_back(locale.Code);
    // The loops below run over these codes, so the test stops here if the list or its order
    // differs.
    ASSERT_EQ(codes, (std::vector<std::string>{"en", "ru", "fr", "pt"}));
    EXPECT_EQ(settings.FallbackLocaleCode(), "en");

    const auto english = settings.TablesOf("en");
    ASSERT_EQ(english.size(), 2u);
    std::size_t entries = 0;
    for (const StringTable* table : english) entries += table->Paths().size();
    // The two English tables hold 211 entries together. Adding or removing an entry means changing
    // these numbers as well as the four languages.
    EXPECT_EQ(entries, 39u + 172u);

    const FontLibrary& fonts = FontLibrary::Current();
    ASSERT_GT(fonts.FaceCount(), 0u) << "the game's fonts are installed";
    for (const std::string& code : codes) {
        for (const StringTable* reference : english) {
            const StringTable* table = settings.FindTable(reference->Name(), code);
            ASSERT_NE(table, nullptr) << reference->Name() << " in " << code;
            // Equal counts, together with every English path being found below, leave no room for
            // an extra entry in a translation.
            EXPECT_EQ(table->Paths().size(), reference->Paths().size()) << table->Name() << " in " << code;
            for (const std::string& path : reference->Paths()) {
                const std::string* text = table->Find(path);
                if (!text) {
                    ADD_FAILURE() << code << " lacks " << table->Name() << "/" << path;
                    // The missing entry is recorded and the loop goes on, so one run lists all of
                    // them; the checks below need the text.
                    continue;
                }
                EXPECT_EQ(Placeholders(*text), Placeholders(*reference->Find(path))) << code << ": " << path;
                // Walks the text by code point and not by byte. Braces and digits of placeholders
                // are looked up as well, and spaces are the one character passed over.
                for (Utf8Reader reader(*text); !reader.AtEnd();) {
                    const char32_t c = reader.Next();
                    if (c == U' ') continue;
                    EXPECT_TRUE(fonts.Resolve(c, FontStyle::Regular))
                        << code << ": no glyph for U+" << std::hex << static_cast<int>(c) << " in " << path;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Mitosa::Testing
