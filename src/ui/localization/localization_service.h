// The one way the game selects its language and turns string-table entries into text.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/format.h"
#include "engine/base/task.h"
#include "engine/localization/localized_string.h"

namespace Mitosa::Core::Localization {

/// A facade over the engine's localization package, whose state belongs to the running engine. It is
/// uninitialised until the first `SetLocaleAsync` that changes the language has seen the package read its
/// tables; from then on every selection the package reports updates `LocaleCode` and raises `OnLanguageChanged`.
/// Main thread only.
class LocalizationService {
public:
    /// The entry's text in the selected language (or the fallback's), formatted with `args` when there are any;
    /// nothing when no text exists.
    static std::optional<std::string> Localize(std::string_view tableName, std::string_view key,
                                               std::span<const FormatArg> args = {});
    /// "" for an empty reference; else the entry formatted with the reference's own arguments.
    static std::optional<std::string> Localize(const LocalizedString& reference);
    /// The same with `args` in place of the reference's own.
    static std::optional<std::string> Localize(const LocalizedString& reference, std::span<const FormatArg> args);

    /// The code last reported by the package, or the package's selected locale before any report.
    static std::string LocaleCode();
    static bool Initialized();

    /// Starts a change and returns at once; `callback` (may be empty) receives the code in force afterwards.
    static void SetLocale(std::string localeCode, std::function<void(const std::string&)> callback);
    /// The code in force after the change; an unknown code changes nothing.
    static Task<std::string> SetLocaleAsync(std::string localeCode);

    /// Raised with the new code whenever the package reports a newly selected locale.
    static Event<std::string>& OnLanguageChanged();
    /// Raised once, when `Initialized` turns true.
    static Event<>& OnInitialize();
};

}  // namespace Mitosa::Core::Localization
