// Short ways to turn references and table paths into text.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/format.h"
#include "engine/localization/localized_string.h"
#include "ui/localization/localization_key.h"

namespace Mitosa::Core::Localization {

class LocalizationExtensions {
public:
    /// The table of a path that names none.
    static constexpr std::string_view FallbackTable = "Common";

    /// "" for no reference; else the entry formatted with `args`; a missing entry shows "[!!!] " and the
    /// reference's text form.
    static std::string Localized(const LocalizedString* reference, std::span<const FormatArg> args);
    /// "UI//Settings/title" or "Settings/title" (in the fallback table). An empty entry part gives ""; a missing
    /// entry gives nothing.
    static std::optional<std::string> Localized(std::string_view path);
    /// (table, entry): split at the first "//"; a path without one is an entry of the fallback table.
    static std::pair<std::string, std::string> DispatchPath(std::string_view path);
    static LocalizedString ToLocalizedString(const LocalizationKey& key);
};

}  // namespace Mitosa::Core::Localization
