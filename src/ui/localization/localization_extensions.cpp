/*
 * Splits table paths and passes lookups on to `LocalizationService`. A missing entry is treated
 * differently by the two `Localized` forms: with a reference the caller gets a marked text to
 * show, with a path it gets nothing and must decide itself.
 */
#include "ui/localization/localization_extensions.h"

#include "ui/localization/localization_service.h"

namespace Mitosa::Core::Localization {

std::string LocalizationExtensions::Localized(const LocalizedString* reference, std::span<const FormatArg> args) {
    if (!reference) return {};
    if (auto text = LocalizationService::Localize(*reference, args)) return std::move(*text);
    return "[!!!] " + reference->ToString();
}

std::optional<std::string> LocalizationExtensions::Localized(std::string_view path) {
    const auto [table, entry] = DispatchPath(path);
    // Catches "UI//" as well as an empty path, before the service is asked.
    if (entry.empty()) return std::string();
    return LocalizationService::Localize(table, entry);
}

std::pair<std::string, std::string> LocalizationExtensions::DispatchPath(std::string_view path) {
    const std::size_t split = path.find("//");
    if (path.empty() || split == std::string_view::npos) return {std::string(FallbackTable), std::string(path)};
    // "UI//Settings/title" splits at 2, and the entry starts at 4, past both slashes. A later "//"
    // stays in the entry.
    return {std::string(path.substr(0, split)), std::string(path.substr(split + 2))};
}

LocalizedString LocalizationExtensions::ToLocalizedString(const LocalizationKey& key) {
    return LocalizedString{key.TableName, key.Key, {}};
}

}  // namespace Mitosa::Core::Localization
