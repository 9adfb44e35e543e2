// Names one entry of a string table: the table and the entry's path in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "engine/base/format.h"

namespace Mitosa::Core::Localization {

/// A plain value: equal keys name the same entry. Keys come from the generated catalogue (`LocalizationKeys`) and
/// are turned into text at once.
struct LocalizationKey {
    LocalizationKey(std::string tableName, std::string key) : TableName(std::move(tableName)), Key(std::move(key)) {}

    std::string TableName;
    std::string Key;

    /// "UI\Settings/title": also what a missing entry shows.
    std::string ToString() const;
    /// The entry's text; a missing entry gives the bare `Key` with `disableWarning`, else `ToString()`.
    std::string Localized(bool disableWarning = false) const;
    /// The entry formatted with `args`; a missing or empty entry gives `ToString()`, a space and each argument's
    /// text followed by a space.
    std::string Localized(std::span<const FormatArg> args) const;
    /// An array would otherwise be taken for the flag: pass it as a span.
    std::string Localized(const FormatArg* args) const = delete;

    /// hash(TableName) * 397 ^ hash(Key), in 32 bits, with a hash of the text that is the same on every run.
    std::int32_t Hash() const;

    bool operator==(const LocalizationKey&) const = default;
};

}  // namespace Mitosa::Core::Localization

template <>
struct std::hash<Mitosa::Core::Localization::LocalizationKey> {
    std::size_t operator()(const Mitosa::Core::Localization::LocalizationKey& key) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(key.Hash()));
    }
};
