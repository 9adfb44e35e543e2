/*
 * Keeps named containers in a list and carries them to and from a BSON document. Reading is
 * lenient about absence and strict about types: a missing or null member gives zero, no data or no
 * entries, while a wrong type throws with its path. `ReadCatalogBytes` turns such exceptions into
 * an error text; a direct call of `FromDocument` lets them through.
 */
#include "storage/object_storage_catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "foundation/json/json_read_error.h"

namespace Mitosa::Storage {
namespace {

constexpr std::string_view kTimePlayed = "timePlayed";
constexpr std::string_view kLaunches = "launches";
constexpr std::string_view kStorages = "storages";
constexpr std::string_view kVersion = "version";
constexpr std::string_view kMode = "mode";
constexpr std::string_view kData = "data";
constexpr std::uint8_t kGenericBinary = 0x00;

// The result points into `object` and must not outlive it. Null means that the name is missing; a
// member holding a JSON null gives a real pointer, so callers test for both.
const Json* Member(const Json& object, std::string_view name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

std::int32_t ReadInt32(const Json& object, std::string_view name, std::string_view path) {
    const Json* value = Member(object, name);
    if (value == nullptr || value->is_null()) return 0;
    if (value->is_number_integer()) {
        constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
        constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
        // Unsigned values are compared as unsigned. Read as signed, 18446744073709551615 would
        // become -1 and pass the range check.
        if (value->is_number_unsigned()) {
            if (value->get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) return value->get<std::int32_t>();
        } else if (const auto number = value->get<std::int64_t>(); number >= kMin && number <= kMax) {
            return static_cast<std::int32_t>(number);
        }
    }
    // Whole numbers beyond 32 bits end here as well, such as 2147483648, and so does a
    // floating-point 1.0: nothing is cut to fit.
    Tools::ThrowUnexpectedToken("Int32", "integer", *value, fmt::format("{}.{}", path, name));
}

StorageContainer ReadContainer(const Json& document, std::string_view path) {
    if (!document.is_object()) Tools::ThrowUnexpectedToken("StorageContainer", "object", document, path);
    StorageContainer container;
    container.Version = ReadInt32(document, kVersion, path);
    container.Encryption = static_cast<StorageEncryptionModeEnum>(ReadInt32(document, kMode, path));
    if (const Json* data = Member(document, kData); data != nullptr && !data->is_null()) {
        if (!data->is_binary())
            Tools::ThrowUnexpectedToken("Byte[]", "binary", *data, fmt::format("{}.{}", path, kData));
        container.Data = data->get_binary();
    }
    return container;
}

}  // namespace

// The pointer reaches into the list, so it should not be kept across a `Put`, which may overwrite
// the container or make the list grow.
const StorageContainer* ObjectStorageCatalog::Find(std::string_view name) const {
    const auto found =
        std::find_if(_storages.begin(), _storages.end(), [name](const Entry& e) { return e.first == name; });
    return found == _storages.end() ? nullptr : &found->second;
}

// Keeps names unique: a known name has its container replaced whole and keeps its place, a new one
// goes to the end.
void ObjectStorageCatalog::Put(std::string name, StorageContainer container) {
    const auto found =
        std::find_if(_storages.begin(), _storages.end(), [&](const Entry& e) { return e.first == name; });
    if (found != _storages.end()) {
        found->second = std::move(container);
    } else {
        _storages.emplace_back(std::move(name), std::move(container));
    }
}

Json ObjectStorageCatalog::ToDocument() const {
    Json storages = Json::object();
    for (const auto& [name, container] : _storages) {
        Json element = Json::object();
        element[kVersion] = container.Version;
        element[kMode] = static_cast<std::int32_t>(container.Encryption);
        // Missing data is written as null and read back as missing, which keeps it apart from data
        // of zero bytes.
        element[kData] = container.Data ? Json::binary(*container.Data, kGenericBinary) : Json();
        storages[name] = std::move(element);
    }
    Json document = Json::object();
    document[kTimePlayed] = TimePlayed;
    document[kLaunches] = LaunchesCount;
    document[kStorages] = std::move(storages);
    return document;
}

BsonResult ObjectStorageCatalog::ToBson() const {
    return WriteBson(ToDocument());
}

ObjectStorageCatalog ObjectStorageCatalog::FromDocument(const Json& document) {
    if (!document.is_object()) Tools::ThrowUnexpectedToken("ObjectStorageCatalog", "object", document, "");
    ObjectStorageCatalog catalog;
    catalog.TimePlayed = ReadInt32(document, kTimePlayed, "");
    catalog.LaunchesCount = ReadInt32(document, kLaunches, "");
    if (const Json* storages = Member(document, kStorages); storages != nullptr && !storages->is_null()) {
        if (!storages->is_object()) Tools::ThrowUnexpectedToken("Dictionary", "object", *storages, kStorages);
        for (const auto& [name, container] : storages->items()) {
            // The path grows with the nesting, so a bad version in entry `x` is reported as
            // `storages.x.version`. One bad entry fails the whole catalog.
            catalog.Put(name, ReadContainer(container, fmt::format("{}.{}", kStorages, name)));
        }
    }
    return catalog;
}

CatalogReadResult ReadCatalogBytes(std::span<const std::uint8_t> bytes) {
    JsonResult read = ReadBson(bytes);
    if (!read) return {std::nullopt, std::move(read.Error)};
    // Bytes can be valid BSON and still have the wrong shape, for which `FromDocument` throws. The
    // caller sees both failures alike, as no catalog and a text.
    try {
        return {ObjectStorageCatalog::FromDocument(read.Value), {}};
    } catch (const std::exception& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace Mitosa::Storage
