/*
 * Turns a key into text through `LocalizationService`, with the key itself as the text to fall
 * back on, and hashes it.
 */
#include "ui/localization/localization_key.h"

#include "ui/localization/localization_service.h"

namespace Mitosa::Core::Localization {

namespace {

/// FNV-1a over the bytes: stable across runs and builds, unlike the library's hash.
std::uint32_t TextHash(const std::string& text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // The cast to an unsigned byte matters where `char` is signed: a byte above 127 would
        // otherwise be sign-extended and change the upper 24 bits too.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

std::string LocalizationKey::ToString() const {
    return TableName + "\\" + Key;
}

std::string LocalizationKey::Localized(bool disableWarning) const {
    if (auto text = LocalizationService::Localize(TableName, Key)) return std::move(*text);
    return disableWarning ? Key : ToString();
}

std::string LocalizationKey::Localized(std::span<const FormatArg> args) const {
    auto text = LocalizationService::Localize(TableName, Key, args);
    // An empty entry counts as missing here, while the overload without arguments returns it as
    // "".
    if (text && !text->empty()) return std::move(*text);
    std::string shown = ToString() + " ";
    for (const FormatArg& arg : args) shown += arg.ToText().value_or("") + " ";
    return shown;
}

std::int32_t LocalizationKey::Hash() const {
    // The factor makes the order count, so swapping table and key generally gives another hash.
    // The product is unsigned because it may wrap.
    return static_cast<std::int32_t>((TextHash(TableName) * 397u) ^ TextHash(Key));
}

}  // namespace Mitosa::Core::Localization
