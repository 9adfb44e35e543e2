// Feeds arbitrary bytes to the reader of the store's catalog file and of the entries inside it. Beyond not crashing,
// a catalog that reads must write back into bytes that read as the same catalog.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "foundation/rx/reactive_collection.h"
#include "foundation/rx/reactive_property.h"
#include "storage/entry_codec.h"
#include "storage/entry_document.h"
#include "storage/object_storage_catalog.h"

namespace {

using namespace Mitosa;
using namespace Mitosa::Storage;

/// The pass phrase of the seed catalog, so that its entries decrypt and reach the document reader.
constexpr std::string_view kSeedPassPhrase = "vector-pass-phrase1";

/// One field of each stored kind.
struct Record {
    Rx::ReactiveProperty<std::string> Name{""};
    Rx::ReactiveProperty<bool> Flag{false};
    Rx::ReactiveProperty<int> Number{0};
    Rx::ReactiveCollection<std::string> Unlocked;

    void Populate(const Json& document) {
        ReadField(document, "name", Name);
        ReadField(document, "ping", Flag);
        ReadField(document, "back", Number);
        ReadTextList(document, "unlocked", Unlocked);
    }
};

void PopulateGuarded(const Json& document) {
    Record record;
    try {
        record.Populate(document);
    } catch (const Tools::JsonReadError&) {
        // A value of the wrong type: the store logs it and reads the entry as failed.
    }
}

bool SameCatalog(const ObjectStorageCatalog& a, const ObjectStorageCatalog& b) {
    if (a.TimePlayed != b.TimePlayed || a.LaunchesCount != b.LaunchesCount) return false;
    if (a.Storages().size() != b.Storages().size()) return false;
    for (std::size_t i = 0; i < a.Storages().size(); ++i) {
        const auto& [nameA, containerA] = a.Storages()[i];
        const auto& [nameB, containerB] = b.Storages()[i];
        if (nameA != nameB || containerA.Version != containerB.Version ||
            containerA.Encryption != containerB.Encryption || containerA.Data != containerB.Data) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    Log::SetSink([](LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);

    const CatalogReadResult read = ReadCatalogBytes(bytes);
    if (read.Catalog) {
        for (const auto& [name, container] : read.Catalog->Storages()) {
            if (!container.Data) continue;
            if (const std::optional<Json> document = TryDecryptAndDeserialize(*container.Data, kSeedPassPhrase, name)) {
                PopulateGuarded(*document);
            }
        }
        const BsonResult written = read.Catalog->ToBson();
        if (!written) std::abort();
        const CatalogReadResult again = ReadCatalogBytes(written.Bytes);
        if (!again.Catalog || !SameCatalog(*read.Catalog, *again.Catalog)) std::abort();
    }

    // The same bytes as a deciphered entry document.
    if (const JsonResult document = ReadBson(bytes); document) PopulateGuarded(document.Value);
    return 0;
}
