/*
 * Offers an in-app update once the launch has settled. Activation starts a task that loads the
 * stored request history, waits, and asks the platform service what is available; a popup then
 * passes the player's answer to Answer. Yes starts a download followed by the install, and no
 * pushes the next question further into the future. Both tasks carry the deactivation token, and
 * disposal drops them.
 */
#include "app/update/google_app_update_node.h"

#include <utility>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/task_completion_source.h"
#include "engine/base/waits.h"
#include "screens/dialogs/ui_update_confirmation.h"
#include "ui/localization/localization_keys.h"

namespace Mitosa::App {
namespace {

using Keys = Localization::LocalizationKeys::UI;

constexpr double kCheckAfterSeconds = 1.5;
constexpr int kFramesBeforeDownload = 5;
constexpr double kInstallAfterSeconds = 2.0;

}  // namespace

void GoogleAppUpdateNode::OnAfterActivate() {
    if (!AppUpdateService::Find()) {
        Log::Info("App update: this platform has no in-app update service");
        return;
    }
    // The task is held in a member so that OnDispose can drop it while it is still waiting.
    _check = RunAfterLaunch(GetDeactivationCancellationToken());
}

void GoogleAppUpdateNode::OnAfterDeactivate() {
    if (auto* popup = _uiManager->GetController<UI::UIUpdateConfirmationController>()) popup->ActivateUI(false);
}

void GoogleAppUpdateNode::OnDispose() {
    // Resetting this makes the popup callback's weak pointer expire, so an answer that comes after
    // disposal never touches the node.
    _alive.reset();
    _check.Reset();
    _update.Reset();
}

Task<> GoogleAppUpdateNode::RunAfterLaunch(CancellationToken cancellation) {
    // The history has to be loaded before the check, because CanAskUser refuses while it is null.
    _appUpdateStorage = co_await _localStorage->GetAsync<Storage::AppUpdateStorage>();
    co_await Delay(kCheckAfterSeconds, cancellation);
    co_await CheckUpdate(cancellation);
}

Task<> GoogleAppUpdateNode::CheckUpdate(CancellationToken cancellation) {
    IAppUpdateService* service = AppUpdateService::Find();
    if (!service) co_return;
    TaskCompletionSource<AppUpdateInfo> reply;
    // The service answers through a callback; the completion source turns that into something the
    // coroutine can await. TrySetResult lets a repeated reply pass without effect.
    service->RequestUpdateInfo([reply](AppUpdateInfo info) mutable { reply.TrySetResult(info); });
    const AppUpdateInfo info = co_await reply;
    // The request itself takes no token, so a deactivation during the wait is noticed only here,
    // before any popup opens or storage changes.
    cancellation.ThrowIfCancellationRequested();
    if (!info.Succeeded()) {
        Log::Info("App update: the update info could not be had (error {})", info.ErrorCode);
        co_return;
    }
    // With nothing to install, the refusal history is cleared. Any availability other than the two
    // handled here changes nothing.
    if (info.Availability == UpdateAvailability::UpdateNotAvailable) {
        ResetUpdateInfo();
    } else if (info.Availability == UpdateAvailability::UpdateAvailable && CanAskUser()) {
        if (auto* popup = _uiManager->GetController<UI::UIUpdateConfirmationController>()) {
            // The info is captured by value because this coroutine ends long before the player
            // answers.
            popup->Open([alive = std::weak_ptr(_alive), this, info](bool update) {
                if (!alive.expired()) Answer(update, info);
            });
        }
    }
}

void GoogleAppUpdateNode::Answer(bool update, const AppUpdateInfo& info) {
    if (auto* popup = _uiManager->GetController<UI::UIUpdateConfirmationController>()) popup->ActivateUI(false);
    if (update) {
        // A second yes while a download is still running is ignored; a finished one may be
        // followed by another.
        if (!_update.IsValid() || _update.IsCompleted()) {
            _update = StartFlexibleUpdate(info, GetDeactivationCancellationToken());
        }
    } else {
        DelayUpdate(info.AvailableVersionCode);
    }
}

Task<> GoogleAppUpdateNode::StartFlexibleUpdate(AppUpdateInfo info, CancellationToken cancellation) {
    co_await WaitFrames(kFramesBeforeDownload, FrameStep::Update, cancellation);
    // The service is looked up afresh after the wait, and again before the install, rather than
    // kept across the awaits.
    IAppUpdateService* service = AppUpdateService::Find();
    if (!service) co_return;
    Toast(Keys::Messages_appUpdateDownload().Localized());
    TaskCompletionSource<UpdateOutcome> finished;
    service->StartFlexibleUpdate(info, [finished](UpdateOutcome outcome) mutable { finished.TrySetResult(outcome); });
    const UpdateOutcome outcome = co_await finished;
    // Stops here if the node was deactivated during the download, so neither the toast nor the
    // install follows.
    cancellation.ThrowIfCancellationRequested();
    // A failed or cancelled download is not ready to install: say nothing and install nothing.
    if (outcome != UpdateOutcome::Downloaded) {
        Log::Info("App update: the download ended as {}", EnumName(outcome));
        co_return;
    }
    Toast(Keys::Messages_appUpdateInstall().Localized());
    co_await Delay(kInstallAfterSeconds, cancellation);
    if (IAppUpdateService* installer = AppUpdateService::Find()) installer->CompleteUpdate();
}

bool GoogleAppUpdateNode::CanAskUser() const {
    // Asking needs loaded storage and a stored date strictly in the past. Dates are written and
    // compared in UTC, so a change of time zone does not shift the delay.
    return _appUpdateStorage && _appUpdateStorage->NextRequestDate.Value() < DateTime::UtcNow();
}

void GoogleAppUpdateNode::DelayUpdate(std::int32_t updateVersionCode) {
    if (!_appUpdateStorage) return;
    Storage::AppUpdateStorage& storage = *_appUpdateStorage;
    // Refusals are counted per version: a different version code starts again from zero and so
    // gets the shortest step of the sequence first.
    if (updateVersionCode != storage.LastBuildNumber.Value()) {
        storage.LastBuildNumber.SetValue(updateVersionCode);
        storage.Attempts.SetValue(0);
    }
    const std::int32_t attempts = storage.Attempts.Value() + 1;
    storage.Attempts.SetValue(attempts);
    // For example, a first refusal raises the count from 0 to 1 and uses kFirstDelayDays, the
    // second makes it 2 and uses kSecondDelayDays, and the third and later ones use
    // kLaterDelayDays.
    const double days = attempts == 1 ? kFirstDelayDays : attempts == 2 ? kSecondDelayDays : kLaterDelayDays;
    storage.NextRequestDate.SetValue(DateTime::UtcNow().AddDays(days));
}

void GoogleAppUpdateNode::ResetUpdateInfo() {
    if (_appUpdateStorage) _appUpdateStorage->ResetToDefaults();
}

void GoogleAppUpdateNode::Toast(const std::string& text) {
    // The text goes out as a core event, so this node needs no reference to the screen that shows
    // it.
    _coreEvents->GodVoice.Execute(text);
}

}  // namespace Mitosa::App
