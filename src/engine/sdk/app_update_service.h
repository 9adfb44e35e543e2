// The store's in-app update service: whether a newer build exists, its download and its installation. Desktop
// builds have none unless a test double is put in.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/base/enum.h"
#include "engine/sdk/platform_slot.h"

namespace Mitosa {

enum class UpdateAvailability : std::int32_t {
    Unknown = 0,
    UpdateNotAvailable = 1,
    UpdateAvailable = 2,
    DeveloperTriggeredUpdateInProgress = 3,
};
REFLECT_ENUM(UpdateAvailability, Unknown, UpdateNotAvailable, UpdateAvailable, DeveloperTriggeredUpdateInProgress)

/// How a started update ended.
enum class UpdateOutcome : std::int32_t { Downloaded = 0, Failed = 1, Canceled = 2 };
REFLECT_ENUM(UpdateOutcome, Downloaded, Failed, Canceled)

struct AppUpdateInfo {
    /// 0 when the request succeeded; else the service's error code, and the rest means nothing.
    std::int32_t ErrorCode = 0;
    UpdateAvailability Availability = UpdateAvailability::Unknown;
    std::int32_t AvailableVersionCode = 0;

    bool Succeeded() const { return ErrorCode == 0; }
};

/// Main thread only. Each callback is called once, on the main thread, and never before the call returns; it may
/// come after the caller has gone, so it must hold nothing of it.
class IAppUpdateService {
public:
    virtual ~IAppUpdateService() = default;
    virtual void RequestUpdateInfo(std::function<void(AppUpdateInfo)> done) = 0;
    /// A flexible update: downloaded in the background while the game goes on; asset packs are kept.
    virtual void StartFlexibleUpdate(const AppUpdateInfo& info, std::function<void(UpdateOutcome)> done) = 0;
    /// Installs a downloaded update and restarts the app.
    virtual void CompleteUpdate() = 0;
};

using AppUpdateService = PlatformSlot<IAppUpdateService>;

}  // namespace Mitosa
