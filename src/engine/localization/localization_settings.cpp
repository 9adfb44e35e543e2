/*
 * Reads the language list and the string tables once, then answers lookups from memory. The first
 * `InitializeAsync` starts `Load`, which gathers everything in locals and hands it over through
 * `SetLocales` and `AddTable` after its last await, so main-thread code never sees the new
 * languages without their tables. A lookup runs from `GetString` through `FindText` and
 * `FindTable` to the table itself. The pointers handed out lead into the stored lists and hold
 * only until those lists change.
 */
#include "engine/localization/localization_settings.h"

#include <algorithm>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/resources.h"

namespace Mitosa {

namespace {

constexpr std::string_view kFolder = "Localization";
const Locale kEnglish{"en", "English"};

}  // namespace

LocalizationSettings& LocalizationSettings::Current() {
    return Services::Get<LocalizationSettings>();
}

LocalizationSettings::LocalizationSettings() : _locales{kEnglish}, _fallback(kEnglish.Code), _selected(kEnglish) {}

Task<> LocalizationSettings::InitializeAsync() {
    // Set before the reading starts, so a call made while it is still running only waits for it.
    if (!_loading) {
        _loading = true;
        FireAndForget(Load(*this, _ready));
    }
    co_await _ready;
}

// Works on `settings` by reference across its awaits, so the settings must outlive the reading.
Task<> LocalizationSettings::Load(LocalizationSettings& settings, TaskCompletionSource<> ready) {
    const Resources& resources = Resources::Current();
    const LoadedText list = co_await resources.LoadTextAsync(std::string(kFolder) + "/Locales", ".json");
    if (list.Status != ResourceStatus::Loaded) {
        Log::Warning("No list of languages at {0}: the game is in English only", list.File.string());
        // Completed on the failure paths too, or the callers waiting in `InitializeAsync` would
        // never resume.
        ready.SetResult();
        co_return;
    }
    const JsonResult parsed = ParseJson(list.Text);
    std::vector<Locale> locales;
    std::string fallback;
    // Unreadable JSON is not reported apart: it leaves `locales` empty and ends in the error
    // below.
    if (parsed && parsed.Value.is_object()) {
        const Json& value = parsed.Value;
        if (const auto at = value.find("fallback"); at != value.end() && at->is_string()) fallback = *at;
        if (const auto at = value.find("locales"); at != value.end() && at->is_array()) {
            for (const Json& entry : *at) {
                if (!entry.is_object() || !entry.contains("code") || !entry["code"].is_string()) continue;
                Locale locale{entry["code"], entry.value("name", std::string())};
                // The first entry of a code wins: en, ru, en gives en, ru.
                if (locale.Code.empty() || std::ranges::find(locales, locale.Code, &Locale::Code) != locales.end())
                    continue;
                locales.push_back(std::move(locale));
            }
        }
    }
    if (locales.empty()) {
        Log::Error("{0} names no language: the game is in English only", list.File.string());
        ready.SetResult();
        co_return;
    }
    // Covers a fallback that is absent as well as one not in the list: "de" with en and ru listed
    // becomes "en".
    if (std::ranges::none_of(locales, [&](const Locale& locale) { return locale.Code == fallback; })) {
        fallback = locales.front().Code;
    }
    // Every table is read at once, so that the start waits for the slowest file rather than a frame per file.
    struct Pending {
        std::string LocaleCode;
        std::string Table;
        Task<LoadedText> Text;
    };
    std::vector<Pending> reads;
    for (const Locale& locale : locales) {
        const std::string folder = std::string(kFolder) + "/" + locale.Code;
        for (const std::string& path : resources.List(folder, ".json")) {
            // The table's name is the path below the folder: "Localization/en" has 15 characters,
            // so "Localization/en/Menu" cut from 16 gives "Menu".
            reads.push_back({locale.Code, path.substr(folder.size() + 1), resources.LoadTextAsync(path, ".json")});
        }
    }
    std::vector<StringTable> tables;
    // Awaited in the order of the list, so the order of the tables does not depend on which file
    // arrives first.
    for (Pending& read : reads) {
        const LoadedText text = co_await std::move(read.Text);
        if (text.Status != ResourceStatus::Loaded) continue;
        std::string error;
        auto table = StringTable::Parse(text.Text, read.Table, read.LocaleCode, error);
        // Error and table are checked separately, because a table with some bad members comes back
        // with both.
        if (!error.empty()) Log::Error("String table {0}: {1}", text.File.string(), error);
        if (table) tables.push_back(std::move(*table));
    }
    settings.SetLocales(std::move(locales), std::move(fallback));
    for (StringTable& table : tables) settings.AddTable(std::move(table));
    ready.SetResult();
}

const Locale* LocalizationSettings::FindLocale(std::string_view code) const {
    // Codes are compared exactly, so "EN" does not find "en".
    const auto found = std::ranges::find(_locales, code, &Locale::Code);
    return found == _locales.end() ? nullptr : &*found;
}

Task<> LocalizationSettings::SelectLocaleAsync(std::string code) {
    const Locale* locale = FindLocale(code);
    if (!locale || locale->Code == _selected.Code) co_return;
    // Stored as a copy before the event is raised, so a handler that calls `GetString` already
    // gets the new language.
    _selected = *locale;
    SelectedLocaleChanged.Raise(_selected.Code);
}

std::optional<std::string> LocalizationSettings::GetString(std::string_view table, std::string_view entry,
                                                           std::span<const FormatArg> args) const {
    const std::string* text = FindText(table, entry, _selected.Code);
    // A missing table and a missing entry both arrive here as null. With ru selected and en as
    // fallback, a text absent from ru is sought in en; when the two are the same, a second search
    // could find nothing new.
    if (!text && _selected.Code != _fallback) text = FindText(table, entry, _fallback);
    if (!text) return std::nullopt;
    // Without arguments the text skips `Format`, so placeholders stay as written.
    if (args.empty()) return *text;
    return Format(*text, args);
}

void LocalizationSettings::SetLocales(std::vector<Locale> locales, std::string fallbackCode) {
    // Keeps the list from ever being empty, which `front()` and the dereferenced fallback below
    // rely on.
    if (locales.empty()) locales.push_back(kEnglish);
    _locales = std::move(locales);
    // Looked up after the new list is in place, so the fallback is always one of its codes.
    _fallback = FindLocale(fallbackCode) ? std::move(fallbackCode) : _locales.front().Code;
    // The selection stays when the new list has it; otherwise the fallback is selected without news, as at start.
    if (const Locale* selected = FindLocale(_selected.Code)) {
        // Copied again because the new list may give the same code another name.
        _selected = *selected;
    } else {
        _selected = *FindLocale(_fallback);
    }
}

void LocalizationSettings::AddTable(StringTable table) {
    // Name and language together identify a table. A match is replaced whole, not merged, and
    // keeps its place in the order.
    const auto same = std::ranges::find_if(_tables, [&](const StringTable& existing) {
        return existing.Name() == table.Name() && existing.LocaleCode() == table.LocaleCode();
    });
    if (same != _tables.end()) {
        *same = std::move(table);
    } else {
        _tables.push_back(std::move(table));
    }
}

const StringTable* LocalizationSettings::FindTable(std::string_view table, std::string_view localeCode) const {
    const auto found = std::ranges::find_if(_tables, [&](const StringTable& existing) {
        return existing.Name() == table && existing.LocaleCode() == localeCode;
    });
    return found == _tables.end() ? nullptr : &*found;
}

std::vector<const StringTable*> LocalizationSettings::TablesOf(std::string_view localeCode) const {
    std::vector<const StringTable*> result;
    for (const StringTable& table : _tables) {
        if (table.LocaleCode() == localeCode) result.push_back(&table);
    }
    return result;
}

const std::string* LocalizationSettings::FindText(std::string_view table, std::string_view entry,
                                                  std::string_view localeCode) const {
    const StringTable* found = FindTable(table, localeCode);
    return found ? found->Find(entry) : nullptr;
}

}  // namespace Mitosa
