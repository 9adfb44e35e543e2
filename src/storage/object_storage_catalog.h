// The catalog file: one plain BSON document with the play time, the launch count and a container for each stored
// record, whose data is that record's enciphered entry. Other programs read and write the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/enum.h"
#include "engine/base/json.h"

namespace Mitosa::Storage {

/// Which pass phrase enciphers an entry. Any other number can come from a file, and is refused on reading.
enum class StorageEncryptionModeEnum : std::int32_t { Default = 0, Unique = 1, External = 2 };
REFLECT_ENUM(StorageEncryptionModeEnum, Default, Unique, External)

/// One record's entry as the catalog holds it. `Data` is absent when a file has no "data" for it, or null.
struct StorageContainer {
    std::int32_t Version = 0;
    StorageEncryptionModeEnum Encryption = StorageEncryptionModeEnum::Default;
    std::optional<std::vector<std::uint8_t>> Data;
};

/// The catalog in memory. The containers keep the order in which their names were first stored; replacing one
/// keeps its place. `IsDirty` is never stored.
class ObjectStorageCatalog {
public:
    using Entry = std::pair<std::string, StorageContainer>;

    bool IsDirty = false;
    std::int32_t TimePlayed = 0;
    std::int32_t LaunchesCount = 0;

    static ObjectStorageCatalog Create() { return {}; }

    const std::vector<Entry>& Storages() const { return _storages; }
    const StorageContainer* Find(std::string_view name) const;
    /// Adds the container, or replaces the one of that name in its place.
    void Put(std::string name, StorageContainer container);

    /// The catalog document: "timePlayed", "launches", "storages", in that order.
    Json ToDocument() const;
    /// The BSON bytes of `ToDocument`, or why they cannot be written (a name holding a zero byte).
    BsonResult ToBson() const;

    /// Reads a catalog document. Members are taken by name in any order and unknown ones are ignored; a missing
    /// integer reads as 0 and a missing "storages" as none. Throws `JsonReadError` on a member of the wrong type.
    static ObjectStorageCatalog FromDocument(const Json& document);

private:
    std::vector<Entry> _storages;
};

/// The catalog in `bytes`, or what is wrong with them. Never throws: this reads files from outside.
struct CatalogReadResult {
    std::optional<ObjectStorageCatalog> Catalog;
    std::string Error;
};
CatalogReadResult ReadCatalogBytes(std::span<const std::uint8_t> bytes);

}  // namespace Mitosa::Storage
