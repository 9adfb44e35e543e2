/*
 * Keeps a player's settings and identity as observable values, fills gaps with defaults after
 * loading, and turns the record into a JSON document and back. Ids found under legacy preference
 * keys are copied in first, and such a key is deleted only once the id is in the store's file.
 * `OnWritten` notes the number of the change that holds the id, the backend's `Flushed` event
 * tells how far the file has got, and `DeleteFlushedKeys` compares the two.
 */
#include "storage/settings_storage.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <random>

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/io/crypto.h"
#include "engine/io/preferences.h"
#include "engine/localization/localization_settings.h"
#include "foundation/rx/operators/combine.h"
#include "storage/entry_document.h"
#include "storage/system_info.h"

namespace Mitosa::Storage {
namespace {

// Keys in stored documents, not display names: after renaming one, the value in an existing file
// is no longer found.
constexpr std::string_view kNickName = "name";
constexpr std::string_view kPingFps = "ping";
constexpr std::string_view kBackground = "back";
constexpr std::string_view kTutorialCompleted = "tutor";
constexpr std::string_view kTutorialFirstTime = "tutorFirstTime";
constexpr std::string_view kLastConnectedCluster = "lastCluster";
constexpr std::string_view kLastRoomType = "lastRoomType";
constexpr std::string_view kLocale = "locale";
constexpr std::string_view kBatterySaving = "hidden_battery";
constexpr std::string_view kDeviceId = "deviceId";
constexpr std::string_view kAccountId = "accountId";

struct LanguageDefaults {
    std::string_view Language;
    Net::ClusterEnum Cluster;
    std::string_view Locale;
};

constexpr std::array kLanguageDefaults = {
    LanguageDefaults{"be", Net::ClusterEnum::Ru, "ru"}, LanguageDefaults{"ru", Net::ClusterEnum::Ru, "ru"},
    LanguageDefaults{"uk", Net::ClusterEnum::Ru, "ru"}, LanguageDefaults{"en", Net::ClusterEnum::En, "en"},
    LanguageDefaults{"fr", Net::ClusterEnum::Eu, "fr"}, LanguageDefaults{"pt", Net::ClusterEnum::Eu, "pt"},
};
constexpr LanguageDefaults kOtherLanguage{"", Net::ClusterEnum::Eu, "en"};

// Compares the whole code, so `de` and `en-US` both get the fallback: cluster `Eu`, locale `en`.
// The reference stays valid because both candidates are constants with static storage.
const LanguageDefaults& DefaultsFor(std::string_view language) {
    const auto found = std::find_if(kLanguageDefaults.begin(), kLanguageDefaults.end(),
                                    [language](const LanguageDefaults& entry) { return entry.Language == language; });
    return found == kLanguageDefaults.end() ? kOtherLanguage : *found;
}

constexpr std::size_t kGuidBytes = 16;

/// A version-4 GUID in its usual text: 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
std::string NewRandomGuid() {
    std::array<std::uint8_t, kGuidBytes> bytes{};
    if (!Crypto::FillSecureRandom(bytes)) {
        Log::Warning("The secure random generator failed; the new device id comes from the system's random device");
        std::random_device device;
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(device());
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A dash before bytes 4, 6, 8 and 10 splits the 16 bytes into 4, 2, 2, 2 and 6. Each byte
        // gives two digits, 7 becoming 07, so the text is always 36 characters long.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text += fmt::format("{:02x}", bytes[i]);
    }
    return text;
}

}  // namespace

// An account id wins; the device id stands in while there is none. The result refers into the
// record, so copy it to keep it past a change.
const std::string& SettingsStorage::GetAuthCredentials() const {
    return _accountId.Value().empty() ? _deviceId.Value() : _accountId.Value();
}

void SettingsStorage::SetAuthCredentials(std::string credentials) {
    _accountId = std::move(credentials);
}

// The random id differs with each call, so the result has to be stored; `OnAfterInitialize` asks
// only when the record has no id.
std::string SettingsStorage::GenerateDeviceId() {
    const std::string& system = SystemInfo::Current().DeviceUniqueIdentifier;
    return system.empty() ? NewRandomGuid() : system;
}

Net::ClusterEnum SettingsStorage::SelectDefaultCluster() {
    return SelectDefaultCluster(SystemInfo::Current().Language);
}

Net::ClusterEnum SettingsStorage::SelectDefaultCluster(std::string_view language) {
    return DefaultsFor(language).Cluster;
}

std::string SettingsStorage::SelectDefaultLocale() {
    return SelectDefaultLocale(SystemInfo::Current().Language);
}

std::string SettingsStorage::SelectDefaultLocale(std::string_view language) {
    return std::string(DefaultsFor(language).Locale);
}

void SettingsStorage::TryMigrateFromPlayerPrefs() {
    const Preferences& preferences = Services::Get<Preferences>();
    const auto migrate = [&](Rx::ReactiveProperty<std::string>& field, std::string_view key, std::string_view name) {
        // A value already in the record wins, and its preference key is then neither read nor
        // queued for deletion.
        if (!field.Value().empty() || !preferences.HasKey(key)) return;
        std::string value = preferences.GetString(key);
        // A key that holds no text carries nothing to keep, and deleting it would gain nothing.
        if (value.empty()) return;
        field = value;
        _pendingDeletions.push_back(PendingDeletion{key, name, std::move(value)});
    };
    migrate(_deviceId, kLegacyDeviceIdKey, kDeviceId);
    migrate(_accountId, kLegacyAccountIdKey, kAccountId);
    if (!_pendingDeletions.empty()) WatchFlushes();
}

std::vector<std::string> SettingsStorage::KeysAwaitingDeletion() const {
    std::vector<std::string> keys;
    for (const PendingDeletion& pending : _pendingDeletions) keys.emplace_back(pending.Key);
    return keys;
}

// The order matters. Migration runs before an id is generated, because it skips a field that is
// already filled; the account id comes after the device id it falls back on; the base class, which
// starts watching for changes, comes last.
void SettingsStorage::OnAfterInitialize() {
    // The identity is complete before anyone waiting for the record hears that it is initialised.
    TryMigrateFromPlayerPrefs();
    if (_deviceId.Value().empty()) _deviceId = GenerateDeviceId();
    if (_accountId.Value().empty()) _accountId = _deviceId.Value();
    // A number from the file that names no cluster would fail wherever the cluster is used.
    if (LastConnectedCluster.Value() == Net::ClusterEnum::None || !IsDefined(LastConnectedCluster.Value())) {
        LastConnectedCluster = SelectDefaultCluster();
    }
    if (Locale.Value().empty()) Locale = SelectDefaultLocale();
    _localeChanges.Dispose();
    _localeChanges = LocalizationSettings::Current().SelectedLocaleChanged.Subscribe(
        [this](const std::string& code) { Locale = code; });
    ReactiveStorageT::OnAfterInitialize();
}

void SettingsStorage::WatchFlushes() {
    if (_flushes || Backend() == nullptr) return;
    _flushes = Backend()->Flushed.Subscribe([this](std::uint64_t change) {
        _flushedChange = std::max(_flushedChange, change);
        DeleteFlushedKeys();
    });
}

// A pending key becomes deletable only if this document holds the migrated value. Written as
// change 7, it waits for a flush that reports 7 or more; a document with another value sets
// `Change` to 0, which bars deletion.
void SettingsStorage::OnWritten(const Json& document, std::uint64_t change) {
    for (PendingDeletion& pending : _pendingDeletions) {
        const auto field = document.find(pending.Field);
        bool holds = false;
        if (field != document.end() && field->is_object()) {
            const auto value = field->find(kValueName);
            holds = value != field->end() && *value == pending.Value;
        }
        pending.Change = holds ? change : 0;
    }
    // The flush may have been reported before this result arrived, and then no further event need
    // follow for it.
    DeleteFlushedKeys();
}

void SettingsStorage::DeleteFlushedKeys() {
    const auto flushed = [this](const PendingDeletion& pending) {
        return pending.Change != 0 && pending.Change <= _flushedChange;
    };
    // Without this return the preferences would be saved at every flush while a key is waiting.
    if (std::none_of(_pendingDeletions.begin(), _pendingDeletions.end(), flushed)) return;
    Preferences& preferences = Services::Get<Preferences>();
    for (const PendingDeletion& pending : _pendingDeletions) {
        if (flushed(pending)) preferences.DeleteKey(pending.Key);
    }
    std::erase_if(_pendingDeletions, flushed);
    // A failed save is logged and stays pending in the preferences, which try again when they are saved next.
    (void)preferences.Save();
    if (_pendingDeletions.empty()) _flushes.Dispose();
}

// The empty ids and the cluster `None` are not final: `OnAfterInitialize` replaces them with real
// values when it runs.
void SettingsStorage::ResetToDefaults() {
    NickName = "";
    PingFps = false;
    BatterySaving = BatterySavingEnum::None;
    Background = BackgroundEnum::Mitosal;
    TutorialCompleted = true;
    TutorialFirstTime = true;
    _deviceId = "";
    _accountId = "";
    LastConnectedCluster = Net::ClusterEnum::None;
}

// The base class marks the record dirty on changes of the values listed here. The two tutorial
// flags are not among them, so a change of one does not mark the record dirty by this path.
Rx::Observable<Rx::Unit> SettingsStorage::ObserveAnyChange() const {
    return Rx::Merge(std::vector<Rx::Observable<Rx::Unit>>{NickName.AsUnit(), PingFps.AsUnit(), BatterySaving.AsUnit(),
                                                           Background.AsUnit(), _accountId.AsUnit(), _deviceId.AsUnit(),
                                                           LastConnectedCluster.AsUnit(), LastRoomType.AsUnit(),
                                                           Locale.AsUnit()})
        .ThrottleFrame();
}

void SettingsStorage::Dispose() {
    ReactiveStorageT::Dispose();
    _localeChanges.Dispose();
    _flushes.Dispose();
    _pendingDeletions.clear();
    // The store counts its changes from 0 again after its own `Dispose`. A kept 40 would make a
    // key written as change 1 look flushed before it is.
    _flushedChange = 0;
}

// This and `Populate` must name the same members: one added only here is written but not read
// back. `OnWritten` expects each id as an object with its value under `kValueName`.
Json SettingsStorage::ToDocument() const {
    Json document = Json::object();
    WriteField(document, kNickName, NickName);
    WriteField(document, kPingFps, PingFps);
    WriteField(document, kBackground, Background);
    WriteField(document, kTutorialCompleted, TutorialCompleted);
    WriteField(document, kTutorialFirstTime, TutorialFirstTime);
    WriteField(document, kLastConnectedCluster, LastConnectedCluster);
    WriteField(document, kLastRoomType, LastRoomType);
    WriteField(document, kLocale, Locale);
    WriteField(document, kBatterySaving, BatterySaving);
    WriteField(document, kDeviceId, _deviceId);
    WriteField(document, kAccountId, _accountId);
    return document;
}

// Takes the values as stored; empty ids, an empty locale and an undefined cluster number are
// replaced later, in `OnAfterInitialize`.
void SettingsStorage::Populate(const Json& document) {
    ReadField(document, kNickName, NickName);
    ReadField(document, kPingFps, PingFps);
    ReadField(document, kBackground, Background);
    ReadField(document, kTutorialCompleted, TutorialCompleted);
    ReadField(document, kTutorialFirstTime, TutorialFirstTime);
    ReadField(document, kLastConnectedCluster, LastConnectedCluster);
    ReadField(document, kLastRoomType, LastRoomType);
    ReadField(document, kLocale, Locale);
    ReadField(document, kBatterySaving, BatterySaving);
    ReadField(document, kDeviceId, _deviceId);
    ReadField(document, kAccountId, _accountId);
}

}  // namespace Mitosa::Storage
