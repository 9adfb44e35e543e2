// Offers an update that the store has for this app, at most as often as the player's declines allow.
#pragma once

#include <cstdint>
#include <memory>

#include "core/gamestate/ui_manager.h"
#include "core/nodes/node.h"
#include "engine/sdk/app_update_service.h"
#include "model/room/core_events.h"
#include "storage/app_update_storage.h"
#include "storage/local_storage.h"

namespace Mitosa::App {

/// 1.5 s after it becomes active it asks the store whether an update exists and, when one does and the last
/// decline has run its course, offers it. Declines of one version wait 1, 3 and then 7 days; a newer version starts
/// over, and "no update" clears the schedule. An accepted update is downloaded in the background; only once the
/// store reports it downloaded does the player hear that it will install. Every wait ends with the node's
/// activation, and nothing that answers later reaches a node that has gone.
class GoogleAppUpdateNode final : public Core::Node {
public:
    /// The pause after each decline of one version: the first, the second, and every later one.
    static constexpr double kFirstDelayDays = 1;
    static constexpr double kSecondDelayDays = 3;
    static constexpr double kLaterDelayDays = 7;

    bool CanAskUser() const;
    void DelayUpdate(std::int32_t updateVersionCode);
    void ResetUpdateInfo();

protected:
    void OnConstruct() override {}
    void OnAfterActivate() override;
    void OnAfterDeactivate() override;
    void OnDispose() override;

private:
    Task<> RunAfterLaunch(CancellationToken cancellation);
    Task<> CheckUpdate(CancellationToken cancellation);
    Task<> StartFlexibleUpdate(AppUpdateInfo info, CancellationToken cancellation);
    void Answer(bool update, const AppUpdateInfo& info);
    void Toast(const std::string& text);

    Storage::AppUpdateStorage* _appUpdateStorage = nullptr;
    Task<> _check;
    Task<> _update;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Injected<Core::IUIManager> _uiManager;
    Injected<Storage::ILocalStorage> _localStorage;
    Injected<Model::CoreEvents> _coreEvents;

    REFLECT_INJECTABLE(GoogleAppUpdateNode, (Core::Node), (), (), (_uiManager, _localStorage, _coreEvents))
};

}  // namespace Mitosa::App
