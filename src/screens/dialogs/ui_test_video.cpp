/*
 * Polls the platform's rewarded-video service on each update, mirrors whether it is showing into
 * the model, and rebuilds the localized countdown only when the whole second changes.
 */
#include "screens/dialogs/ui_test_video.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/sdk/platform_sdk.h"
#include "ui/localization/localization_extensions.h"

namespace Mitosa::UI {

using Core::Localization::LocalizationExtensions;

void UITestVideoController::OnModelSet() {
    Model->Skip
        .Subscribe([] {
            // The service is asked again at the tap, because the model learns only at the next
            // update that the video has ended.
            IRewardedVideoService& video = PlatformSdk::Current().RewardedVideo();
            if (video.IsShowing()) video.Skip();
        })
        .AddTo(Disposables);
}

void UITestVideoController::OnUpdate() {
    const IRewardedVideoService& video = PlatformSdk::Current().RewardedVideo();
    const bool showing = video.IsShowing();
    Model->IsShowing.SetValue(showing);
    if (!showing) {
        // No count can equal -1, so the next video writes its text even if it starts at the second
        // last shown.
        _shownSeconds = -1;
        return;
    }
    // The count stays whole and sane whatever the service reports.
    const double left = video.SecondsLeft();
    // NaN, infinity and negatives give 0, 4.2 gives 5, and 7200 is cut to 3600 before the cast to
    // int.
    const int seconds = std::isfinite(left) && left > 0.0 ? static_cast<int>(std::ceil(std::min(left, 3600.0))) : 0;
    if (seconds == _shownSeconds) return;
    _shownSeconds = seconds;
    const LocalizedString text =
        LocalizationExtensions::ToLocalizedString(Core::Localization::LocalizationKey("UI", kSecondsKey));
    const std::array<FormatArg, 1> args{static_cast<std::int64_t>(seconds)};
    Model->SecondsText.SetValue(LocalizationExtensions::Localized(&text, args));
}

}  // namespace Mitosa::UI
