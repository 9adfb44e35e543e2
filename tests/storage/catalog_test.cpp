/*
 * Checks the catalog, which holds one encrypted entry under each record's name, and the codec that
 * turns such an entry into a JSON document and back. A known file is read, its entries are
 * decrypted and compared with the expected JSON, and the catalog is written again to the same
 * bytes. Documents built by hand then show which shapes the reader accepts and that names keep
 * their order. The last test damages entries in several ways and expects an empty result and a log
 * line instead of an exception.
 */
#include "storage/object_storage_catalog.h"

#include <gtest/gtest.h>

#include "foundation/rx/reactive_property.h"
#include "storage/cipher_utility.h"
#include "storage/entry_codec.h"
#include "storage/entry_document.h"
#include "support/log_watch.h"
#include "vectors.h"

namespace Mitosa::Storage {
namespace {

using Testing::kVectorPassPhrase;

/// The controls record's fields, enough to show that an entry from elsewhere fills a record in place.
struct Controls {
    // Both defaults are the opposite of what the known file holds (true for the brake, false for
    // the superfeed), so a Populate that changed nothing would fail the test.
    Rx::ReactiveProperty<bool> HandBrake{false};
    Rx::ReactiveProperty<bool> Superfeed{true};

    Json ToDocument() const {
        Json document = Json::object();
        WriteField(document, "brake", HandBrake);
        WriteField(document, "superfeed", Superfeed);
        return document;
    }
    void Populate(const Json& document) {
        ReadField(document, "brake", HandBrake);
        ReadField(document, "superfeed", Superfeed);
    }
};

TEST(CatalogTest, TheVectorCatalogReadsWithItsKnownValuesAndIsWrittenBackByteForByte) {
    const std::vector<std::uint8_t> file = Testing::VectorFile("catalog.bin");
    const Json expected = Testing::VectorJson("catalog.json");
    const CatalogReadResult read = ReadCatalogBytes(file);
    ASSERT_TRUE(read.Catalog) << read.Error;
    const ObjectStorageCatalog& catalog = *read.Catalog;

    EXPECT_EQ(catalog.TimePlayed, expected["timePlayed"]);
    EXPECT_EQ(catalog.LaunchesCount, expected["launches"]);
    // Equal sizes are required before the loop, because it moves a second iterator along the
    // expected entries without checking for their end.
    ASSERT_EQ(catalog.Storages().size(), expected["storages"].size());
    auto wanted = expected["storages"].items().begin();
    for (const auto& [name, container] : catalog.Storages()) {
        SCOPED_TRACE(name);
        // The names are compared position by position, so this checks the order of the entries as
        // well as their presence.
        EXPECT_EQ(name, wanted.key());
        EXPECT_EQ(container.Version, 1);
        EXPECT_EQ(container.Encryption, StorageEncryptionModeEnum::Default);
        ASSERT_TRUE(container.Data);
        const std::optional<Json> document = TryDecryptAndDeserialize(*container.Data, kVectorPassPhrase, name);
        ASSERT_TRUE(document);
        // Ordered comparison: the fields in their stored order, every value of its stored type.
        EXPECT_EQ(*document, wanted.value());
        ++wanted;
    }
    // Makes sure that the known file really contains an array. Otherwise the comparison above
    // could not show that arrays come back as arrays and not as documents with numbered members.
    EXPECT_TRUE(expected["storages"]["Achievements"]["unlocked"].is_array());

    const BsonResult written = catalog.ToBson();
    ASSERT_TRUE(written) << written.Error;
    // Equal bytes are possible because the catalog carries each entry's data as it was read.
    // Encrypting an entry again would take a new salt and vector and change the file.
    EXPECT_EQ(written.Bytes, file);

    Controls controls;
    // The name given here differs from the one the entry is stored under, and it still decrypts:
    // the name serves the log lines and is no part of the key.
    const std::optional<Json> document =
        TryDecryptAndDeserialize(*catalog.Find("GameControls")->Data, kVectorPassPhrase, "Controls");
    ASSERT_TRUE(document);
    controls.Populate(*document);
    EXPECT_TRUE(controls.HandBrake.Value());
    EXPECT_FALSE(controls.Superfeed.Value());
}

TEST(CatalogTest, ReadsMembersByNameInAnyOrderAndRefusesWrongShapes) {
    struct Case {
        const char* Name;
        Json Document;
        bool Reads;
    };
    // Every member differs from what an absent one would give, so the checks below can tell a
    // value that was read from a default. Mode 2 must come back as External.
    const Json container = {{"version", 3}, {"mode", 2}, {"data", Json::binary({1, 2, 3}, 0)}};
    // Absent and unknown members are accepted, and so is null data, while a known member of the
    // wrong type refuses the whole catalog. The launches row holds 1,099,511,627,776, above the
    // 2,147,483,647 of a signed 32-bit integer; cut to its low 32 bits it would pass silently as
    // 0.
    const std::vector<Case> cases = {
        {"empty document", Json::object(), true},
        {"unknown members and any order", {{"x", "y"}, {"storages", {{"A", container}}}, {"launches", 4}}, true},
        {"null data", {{"storages", {{"A", {{"version", 1}, {"data", nullptr}}}}}}, true},
        {"storages not a document", {{"storages", 5}}, false},
        {"launches not an integer", {{"launches", "4"}}, false},
        {"launches beyond 32 bits", {{"launches", std::int64_t{1} << 40}}, false},
        {"data not binary", {{"storages", {{"A", {{"data", "text"}}}}}}, false},
        {"container not a document", {{"storages", {{"A", 1}}}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each document is written as sound BSON first, so a refusal comes from its shape and not
        // from broken bytes.
        const CatalogReadResult read = ReadCatalogBytes(WriteBson(c.Document).Bytes);
        EXPECT_EQ(read.Catalog.has_value(), c.Reads) << read.Error;
    }

    // Reads the row with unknown members again to look at its values. The index depends on the
    // order of the table, so a row inserted above it would change what is checked.
    const CatalogReadResult read = ReadCatalogBytes(WriteBson(cases[1].Document).Bytes);
    ASSERT_TRUE(read.Catalog);
    EXPECT_EQ(read.Catalog->LaunchesCount, 4);
    // The document has no time played, and an absent number reads as 0.
    EXPECT_EQ(read.Catalog->TimePlayed, 0);
    const StorageContainer* a = read.Catalog->Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Version, 3);
    EXPECT_EQ(a->Encryption, StorageEncryptionModeEnum::External);
    EXPECT_EQ(a->Data, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_FALSE(ReadCatalogBytes(Testing::Bytes("not a catalog")).Catalog);
}

TEST(CatalogTest, ContainersKeepTheOrderInWhichTheirNamesWereFirstStored) {
    ObjectStorageCatalog catalog = ObjectStorageCatalog::Create();
    for (const char* name : {"Settings", "GameControls", "AppUpdate"}) catalog.Put(name, {1, {}, {{1}}});
    // Storing under a known name replaces the container but keeps its place: Settings stays first
    // and its version goes from 1 to 2. The three names are in reverse alphabetical order, so a
    // container that sorts by name would fail here.
    catalog.Put("Settings", {2, {}, {{2}}});
    const CatalogReadResult read = ReadCatalogBytes(catalog.ToBson().Bytes);
    ASSERT_TRUE(read.Catalog);
    std::vector<std::string> names;
    for (const auto& entry : read.Catalog->Storages()) names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Settings", "GameControls", "AppUpdate"}));
    EXPECT_EQ(read.Catalog->Find("Settings")->Version, 2);
}

TEST(EntryCodecTest, AnEntryThatCannotBeReadIsLoggedAndReadsAsNothing) {
    Mitosa::Testing::ExpectLog("Unable to decrypt storage Record");
    Mitosa::Testing::ExpectLog("Unable to deserialize storage Record");
    // A null value beside HasValue true must survive the round trip as null and not vanish from
    // the document.
    const Json document = {{"name", {{"Value", nullptr}, {"HasValue", true}}}};
    const std::optional<std::vector<std::uint8_t>> entry = TrySerializeAndEncrypt(document, "phrase", "Record");
    ASSERT_TRUE(entry);
    EXPECT_EQ(TryDecryptAndDeserialize(*entry, "phrase", "Record"), document);

    EXPECT_FALSE(TryDecryptAndDeserialize({}, "phrase", "Record"));
    EXPECT_FALSE(TryDecryptAndDeserialize(std::vector<std::uint8_t>{7}, "phrase", "Record"));
    EXPECT_EQ(Mitosa::Testing::CountLogged("Record"), 0);  // too short to be an entry: no line
    // The salt and the vector take 32 bytes each, so 63 bytes are one short of holding them both.
    EXPECT_FALSE(TryDecryptAndDeserialize(std::vector<std::uint8_t>(63, 0), "phrase", "Record"));
    EXPECT_FALSE(TryDecryptAndDeserialize(*entry, "another phrase", "Record"));
    // Sound padding around a document that is not BSON.
    const std::vector<std::uint8_t> notBson = CipherUtility::EncryptByteArray(Testing::Bytes("no document"), "p", 1);
    EXPECT_FALSE(TryDecryptAndDeserialize(notBson, "p", "Record"));
}

}  // namespace
}  // namespace Mitosa::Storage
