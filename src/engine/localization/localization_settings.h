// The engine's localization package: the languages, their string tables, the selected one and its fallback.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/format.h"
#include "engine/base/task.h"
#include "engine/base/task_completion_source.h"
#include "engine/localization/locale.h"
#include "engine/localization/string_table.h"

namespace Mitosa {

/// One per engine. `InitializeAsync` reads `Localization/Locales.json` ({"fallback": "en", "locales": [{"code":
/// "en", "name": "English"}, ...]}) and every table `Localization/<code>/<Table>.json` from the assets, once; until
/// then the one locale is the fallback, English, with no tables. A lookup tries the selected locale, then the
/// fallback locale; an entry that exists with an empty text is an empty text, not a missing one. Main thread only.
class LocalizationSettings {
public:
    static LocalizationSettings& Current();

    LocalizationSettings();

    /// Completes when the languages and tables have been read; every call after the first awaits the same reading.
    Task<> InitializeAsync();
    bool IsInitialized() const { return _ready.IsCompleted(); }

    const std::vector<Locale>& AvailableLocales() const { return _locales; }
    const Locale* FindLocale(std::string_view code) const;
    const Locale& SelectedLocale() const { return _selected; }
    const std::string& FallbackLocaleCode() const { return _fallback; }

    /// Makes `code` the selected locale when it is available and not selected yet, and then raises
    /// `SelectedLocaleChanged`; an unknown code changes nothing. Completes when the selection is in force.
    Task<> SelectLocaleAsync(std::string code);
    /// Raised with the code of each newly selected locale.
    Event<std::string> SelectedLocaleChanged;

    /// The entry's text in the selected locale or else the fallback, formatted with `args` when there are any;
    /// nothing when neither locale has the entry.
    std::optional<std::string> GetString(std::string_view table, std::string_view entry,
                                         std::span<const FormatArg> args = {}) const;

    /// Replaces what the assets would give: for tools and tests.
    void SetLocales(std::vector<Locale> locales, std::string fallbackCode);
    void AddTable(StringTable table);
    const StringTable* FindTable(std::string_view table, std::string_view localeCode) const;
    /// The tables of one locale, in the order they were added.
    std::vector<const StringTable*> TablesOf(std::string_view localeCode) const;

private:
    static Task<> Load(LocalizationSettings& settings, TaskCompletionSource<> ready);
    const std::string* FindText(std::string_view table, std::string_view entry, std::string_view localeCode) const;

    std::vector<Locale> _locales;
    std::string _fallback;
    Locale _selected;
    std::vector<StringTable> _tables;
    TaskCompletionSource<> _ready;
    bool _loading = false;
};

}  // namespace Mitosa
