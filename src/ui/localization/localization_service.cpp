/*
 * Drives the language change and forwards text lookups to the engine's localization package.
 * `SetLocale` runs `SetLocaleAsync`, which waits for the package and selects the locale; the
 * package's own event then reaches `OnLocaleChanged`, which stores the code and tells the
 * listeners. The state sits in `Services` and is shared by all the static methods.
 */
#include "ui/localization/localization_service.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/localization/localization_settings.h"

namespace Mitosa::Core::Localization {

namespace {

/// The service's state for one engine.
struct ServiceState {
    std::optional<std::string> CurrentLocale;
    bool IsInitialized = false;
    Event<std::string> LanguageChanged;
    Event<> Initialize;
    DisposableHandle PackageSubscription;

    // `OnLocaleChanged` fetches this state through `Services`, so the package must stop calling it
    // once the state goes.
    ~ServiceState() { PackageSubscription.Dispose(); }
};

ServiceState& State() {
    return Services::Get<ServiceState>();
}

void OnLocaleChanged(const std::string& code) {
    ServiceState& state = State();
    // Stored before the event is raised, so a handler that asks for `LocaleCode` gets the new
    // code.
    state.CurrentLocale = code;
    // Each handler is guarded on its own: one that throws is logged and the others still hear of the change.
    state.LanguageChanged.Raise(code);
}

void Answer(const std::function<void(const std::string&)>& callback, const std::string& code) {
    // Calling an empty `std::function` would throw, hence the test.
    if (callback) CallGuarded([&] { callback(code); });
}

}  // namespace

std::optional<std::string> LocalizationService::Localize(std::string_view tableName, std::string_view key,
                                                         std::span<const FormatArg> args) {
    return LocalizationSettings::Current().GetString(tableName, key, args);
}

std::optional<std::string> LocalizationService::Localize(const LocalizedString& reference) {
    return Localize(reference, reference.Arguments);
}

std::optional<std::string> LocalizationService::Localize(const LocalizedString& reference,
                                                         std::span<const FormatArg> args) {
    // "" is a text and not a missing entry, so no missing-entry mark appears for it.
    if (reference.IsEmpty()) return std::string();
    return Localize(reference.TableReference, reference.TableEntryReference, args);
}

std::string LocalizationService::LocaleCode() {
    const ServiceState& state = State();
    return state.CurrentLocale ? *state.CurrentLocale : LocalizationSettings::Current().SelectedLocale().Code;
}

bool LocalizationService::Initialized() {
    return State().IsInitialized;
}

void LocalizationService::SetLocale(std::string localeCode, std::function<void(const std::string&)> callback) {
    if (State().CurrentLocale == localeCode) {
        // On this path the callback runs before `SetLocale` returns.
        Answer(callback, localeCode);
        return;
    }
    // The lambda takes its values as parameters and captures nothing: the coroutine's frame keeps
    // the parameters, while the lambda object itself is gone after this statement, possibly with
    // the coroutine still waiting.
    FireAndForget([](std::string code, std::function<void(const std::string&)> callback) -> Task<> {
        const std::string result = co_await SetLocaleAsync(std::move(code));
        Answer(callback, result);
    }(std::move(localeCode), std::move(callback)));
}

Task<std::string> LocalizationService::SetLocaleAsync(std::string localeCode) {
    ServiceState& state = State();
    if (state.CurrentLocale == localeCode) co_return localeCode;
    LocalizationSettings& package = LocalizationSettings::Current();
    if (!state.IsInitialized) {
        // Attached exactly once, however often this runs before the package is ready.
        state.PackageSubscription.Dispose();
        state.PackageSubscription = package.SelectedLocaleChanged.Subscribe(&OnLocaleChanged);
    }
    co_await package.InitializeAsync();
    // Tested again after the wait, since several calls may have been waiting together and only the
    // first may raise the event. The flag is set first, so handlers already see `Initialized` as
    // true.
    if (!State().IsInitialized) {
        State().IsInitialized = true;
        State().Initialize.Raise();
    }
    // An unknown code is refused only here, so such a call still initialises the service.
    if (!package.FindLocale(localeCode)) co_return LocaleCode();
    co_await package.SelectLocaleAsync(localeCode);
    // Asks for the code in force and does not assume that the requested one was selected.
    co_return LocaleCode();
}

Event<std::string>& LocalizationService::OnLanguageChanged() {
    return State().LanguageChanged;
}

Event<>& LocalizationService::OnInitialize() {
    return State().Initialize;
}

}  // namespace Mitosa::Core::Localization
