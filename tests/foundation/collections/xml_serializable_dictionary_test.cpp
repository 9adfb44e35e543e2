/*
 * Checks a dictionary that round-trips through XML and loads from parallel key and value lists,
 * plus a small demo of the string dictionary. Entries is a sorted map, which fixes the order of
 * the written items. Loading is strict: a repeated key or lists of unequal length raise
 * std::runtime_error.
 */
#include "foundation/collections/xml_serializable_dictionary.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "foundation/collections/string_dictionary_demo.h"

namespace Mitosa {
namespace {

TEST(XmlSerializableDictionary, WritesItemsInKeyOrderAndReadsThemBack) {
    SerializableDictionary<std::string, int> written;
    written.Entries = {{"pear", 2}, {"apple", 1}};
    pugi::xml_document document;
    // append_child expects a null-terminated string, so the characters behind RootName must end in
    // a null.
    written.WriteXml(document.append_child(SerializableDictionary<std::string, int>::RootName.data()));
    std::ostringstream text;
    // Raw output without a declaration has no indentation or header, so the text can be compared
    // exactly.
    document.save(text, "", pugi::format_raw | pugi::format_no_declaration);
    EXPECT_EQ(text.str(),
              "<dictionary><item><key>apple</key><value>1</value></item><item><key>pear</key><value>2</value>"
              "</item></dictionary>");

    SerializableDictionary<std::string, int> read;
    read.ReadXml(document.child("dictionary"));
    EXPECT_EQ(read.Entries, written.Entries);

    pugi::xml_document twice;
    twice.load_string(
        "<dictionary><item><key>a</key><value>1</value></item>"
        "<item><key>a</key><value>2</value></item></dictionary>");
    SerializableDictionary<std::string, int> repeated;
    EXPECT_THROW(repeated.ReadXml(twice.child("dictionary")), std::runtime_error);

    pugi::xml_document wrong;
    wrong.load_string("<dictionary><item><key>a</key><value>many</value></item></dictionary>");
    EXPECT_THROW(repeated.ReadXml(wrong.child("dictionary")), std::runtime_error);
}

TEST(XmlSerializableDictionary, TheStoredListsMustMatchAndAbsentKeysGoAside) {
    SerializableDictionary<int, std::string> dictionary;
    dictionary.StoredKeys() = {1, std::nullopt};
    dictionary.StoredValues() = {"one", "lost", "extra"};
    try {
        dictionary.OnAfterDeserialize();
        ADD_FAILURE() << "mismatched lists were accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "there are 2 keys and 3 values after deserialization. Make sure that both key and value types are "
                  "serializable.");
    }
    // The failed load left the stored lists in place, so dropping "extra" gives two keys and two
    // values and the next load succeeds. The value whose key is absent goes to Nulls.
    dictionary.StoredValues().pop_back();
    dictionary.OnAfterDeserialize();
    EXPECT_EQ(dictionary.Entries, (std::map<int, std::string>{{1, "one"}}));
    EXPECT_EQ(dictionary.Nulls, (std::vector<std::string>{"lost"}));

    dictionary.OnBeforeSerialize();
    // The value in Nulls gets no stored key, so one key remains of the two loaded.
    EXPECT_EQ(dictionary.StoredKeys().size(), 1u);
}

TEST(StringDictionaryDemo, EachRecordAddsAGreeting) {
    Tools::Demo demo;
    demo.AddRecord();
    demo.AddRecord();
    ASSERT_NE(demo.Dictionary.TryGetValue("key1"), nullptr);
    EXPECT_EQ(*demo.Dictionary.TryGetValue("key0"), "Hello Dictionary!");
    // Had the second record reused a key, this would be 1.
    EXPECT_EQ(demo.Dictionary.Count(), 2u);
}

}  // namespace
}  // namespace Mitosa
