/*
 * Tests two ordered dictionaries that persist as parallel lists of keys and values.
 * OnBeforeSerialize fills the lists from the pairs; OnAfterDeserialize or the two-list constructor
 * rebuilds the pairs. PairsOf flattens either form to a vector, so the comparisons cover order as
 * well as content.
 */
#include "foundation/collections/serialized_dictionary.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Mitosa::Tools {
namespace {

using Pairs = std::vector<std::pair<std::string, int>>;

template <class Dictionary>
Pairs PairsOf(const Dictionary& dictionary) {
    Pairs pairs;
    for (const auto& [key, value] : dictionary) pairs.emplace_back(key, value);
    return pairs;
}

TEST(SerializedDictionary, LoadsTheStoredListsPairByPair) {
    struct Case {
        std::vector<std::string> Keys;
        std::vector<int> Values;
        Pairs Engine;    // what the writable form loads
        Pairs ReadOnly;  // what the read-only form loads
    };
    // The forms differ in the first case only: the writable one stops at the shorter list, the
    // read-only one gives B a default of 0. In the fourth case B keeps its first position but
    // takes its last value, 3.
    const Case cases[] = {
        {{"A", "B"}, {1}, {{"A", 1}}, {{"A", 1}, {"B", 0}}},  // a key without a value
        {{"A"}, {1, 2}, {{"A", 1}}, {{"A", 1}}},              // a value without a key
        {{"A", "A"}, {1, 2}, {{"A", 2}}, {{"A", 2}}},         // the later value wins
        {{"B", "A", "B"}, {1, 2, 3}, {{"B", 3}, {"A", 2}}, {{"B", 3}, {"A", 2}}},
        {{}, {}, {}, {}},
    };
    for (const Case& test : cases) {
        EngineSerializedDictionary<std::string, int> engine;
        // This entry must be gone after loading, which shows that a load replaces the contents
        // rather than adding to them.
        engine.Set("stale", 9);
        engine.StoredKeys() = test.Keys;
        engine.StoredValues() = test.Values;
        engine.OnAfterDeserialize();
        EXPECT_EQ(PairsOf(engine), test.Engine) << test.Keys.size() << " keys, " << test.Values.size() << " values";

        const SerializableDictionary<std::string, int> readOnly(test.Keys, test.Values);
        EXPECT_EQ(PairsOf(readOnly), test.ReadOnly) << test.Keys.size() << " keys, " << test.Values.size();
    }
}

TEST(SerializedDictionary, StoringAndLoadingKeepsThePairsInTheirOrder) {
    EngineSerializedDictionary<std::string, int> original;
    original.Set("zeta", 1);
    original.Set("alpha", 2);
    original.Set("zeta", 3);  // replaced in place
    original.Set("mid", 4);
    original.OnBeforeSerialize();
    EXPECT_EQ(original.StoredKeys(), (std::vector<std::string>{"zeta", "alpha", "mid"}));

    EngineSerializedDictionary<std::string, int> loaded(original.StoredKeys(), original.StoredValues());
    EXPECT_EQ(PairsOf(loaded), PairsOf(original));

    SerializableDictionary<std::string, int> readOnly(original.StoredKeys(), original.StoredValues());
    EXPECT_TRUE(readOnly.StoredKeys().empty()) << "the stored arrays are released after loading";
    // Storing again has to rebuild the lists from the pairs, since the arrays are empty by now.
    readOnly.OnBeforeSerialize();
    EXPECT_EQ(readOnly.StoredKeys(), original.StoredKeys());
    EXPECT_EQ(readOnly.StoredValues(), (std::vector<int>{3, 2, 4}));
    // Add refuses a key that is present, where Set above replaces its value.
    EXPECT_THROW(loaded.Add("alpha", 5), std::invalid_argument);
}

TEST(SerializedDictionary, TheReadOnlyFormAnswersLookups) {
    const StringDictionary strings({"key", "other"}, {"Hello", "World"});
    EXPECT_TRUE(StringDictionary::IsReadOnly());
    EXPECT_EQ(strings.Count(), 2U);
    EXPECT_EQ(strings["other"], "World");
    // A missing key gives null here, while the index operator below throws.
    EXPECT_EQ(strings.TryGetValue("missing"), nullptr);
    EXPECT_THROW((void)strings["missing"], std::out_of_range);
    EXPECT_TRUE(strings.Contains({"key", "Hello"}));
    // Contains matches the whole pair: World is stored, but under another key.
    EXPECT_FALSE(strings.Contains({"key", "World"}));
    EXPECT_EQ(strings.Values(), (std::vector<std::string>{"Hello", "World"}));
}

TEST(SerializedDictionary, GetOrDefaultFallsBackForAMissingKey) {
    // Both containers are const, so a lookup can't insert a missing key the way std::map's
    // operator[] does.
    const EngineSerializedDictionary<std::string, int> engine({"a"}, {1});
    const std::map<std::string, int> standard{{"a", 1}};
    EXPECT_EQ(CollectionsExtensions::GetOrDefault(engine, std::string("a"), 7), 1);
    EXPECT_EQ(CollectionsExtensions::GetOrDefault(engine, std::string("b"), 7), 7);
    // With no fallback given, the result is a default int, 0.
    EXPECT_EQ(CollectionsExtensions::GetOrDefault(engine, std::string("b")), 0);
    EXPECT_EQ(CollectionsExtensions::GetOrDefault(standard, std::string("b"), 7), 7);
    EXPECT_EQ(CollectionsExtensions::GetOrDefault(standard, std::string("a")), 1);
}

}  // namespace
}  // namespace Mitosa::Tools
