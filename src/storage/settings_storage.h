// The player's settings and identity.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/rx/reactive_property.h"
#include "protocol/ids/cluster.h"
#include "protocol/ids/room_type.h"
#include "storage/background_enum.h"
#include "storage/battery_saving.h"
#include "storage/reactive_storage.h"

namespace Mitosa::Storage {

/// After its read it always holds a device id and an account id (the device id until the server hands out an
/// account key), a cluster and a locale. The identity is the log-in credential: it is never logged, and kept
/// nowhere but in the record's enciphered entry.
///
/// Older versions kept the identity in the preferences under "UUID" and "UserAccessToken". The first read takes
/// them into the record for a field that is still empty, and deletes each key only once a flushed catalog file
/// holds its value, so that a crash or a failed save never loses the old account.
class SettingsStorage final : public ReactiveStorageT<SettingsStorage> {
public:
    static constexpr std::string_view kLegacyDeviceIdKey = "UUID";
    static constexpr std::string_view kLegacyAccountIdKey = "UserAccessToken";

    Rx::ReactiveProperty<std::string> NickName{""};
    Rx::ReactiveProperty<bool> PingFps{false};
    Rx::ReactiveProperty<BackgroundEnum> Background{BackgroundEnum::Mitosal};
    /// Not watched: a change alone schedules no save.
    Rx::ReactiveProperty<bool> TutorialCompleted{true};
    /// Not watched, as `TutorialCompleted`.
    Rx::ReactiveProperty<bool> TutorialFirstTime{true};
    Rx::ReactiveProperty<Net::ClusterEnum> LastConnectedCluster{Net::ClusterEnum::None};
    /// Not reset by the defaults.
    Rx::ReactiveProperty<Net::RoomType> LastRoomType{Net::RoomType::FFA};
    /// The chosen locale code; not reset by the defaults.
    Rx::ReactiveProperty<std::string> Locale{""};
    Rx::ReactiveProperty<BatterySavingEnum> BatterySaving{BatterySavingEnum::None};

    /// The account id when there is one, otherwise the device id: sent at log-in and when joining the chat.
    const std::string& GetAuthCredentials() const;
    /// Stores the account key that the server handed out.
    void SetAuthCredentials(std::string credentials);

    /// The system's device identifier, or a new random GUID when the system gives none.
    static std::string GenerateDeviceId();
    /// The cluster and the locale for the system language, or for `language` (an ISO 639 code).
    static Net::ClusterEnum SelectDefaultCluster();
    static Net::ClusterEnum SelectDefaultCluster(std::string_view language);
    static std::string SelectDefaultLocale();
    static std::string SelectDefaultLocale(std::string_view language);

    /// Takes the identity that the preferences hold for a field that is empty (see the class comment).
    void TryMigrateFromPlayerPrefs();
    /// The preference keys whose values wait for a flushed file before they are deleted.
    std::vector<std::string> KeysAwaitingDeletion() const;

    void ResetToDefaults() override;
    Rx::Observable<Rx::Unit> ObserveAnyChange() const override;
    void Dispose() override;

    Json ToDocument() const;
    void Populate(const Json& document);

protected:
    void OnAfterInitialize() override;
    void OnWritten(const Json& document, std::uint64_t change) override;

private:
    /// A preference key taken into the record, deleted once a flushed file holds `Value` in `Field`.
    struct PendingDeletion {
        std::string_view Key;
        std::string_view Field;
        std::string Value;
        /// The newest catalog change that holds the value; 0 while none does.
        std::uint64_t Change = 0;
    };

    void WatchFlushes();
    void DeleteFlushedKeys();

    Rx::ReactiveProperty<std::string> _deviceId{""};
    Rx::ReactiveProperty<std::string> _accountId{""};

    std::vector<PendingDeletion> _pendingDeletions;
    std::uint64_t _flushedChange = 0;
    DisposableHandle _flushes;
    DisposableHandle _localeChanges;

    REFLECT_CLASS(SettingsStorage, (ReactiveStorageT<SettingsStorage>), (), (), ())
};

}  // namespace Mitosa::Storage
