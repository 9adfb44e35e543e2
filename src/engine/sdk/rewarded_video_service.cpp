/*
 * Answers initialisation, loading and showing with a failure, delivered to the listener before the
 * call itself returns.
 */
#include "engine/sdk/rewarded_video_service.h"

namespace Mitosa {

void UnavailableRewardedVideoService::Initialize(const std::string& /*gameId*/, bool /*testMode*/,
                                                 std::weak_ptr<IRewardedVideoListener> listener) {
    _listener = std::move(listener);
    // The lock keeps the listener alive during the callback; once the listener has ended it gives
    // null and nothing is reported.
    if (const auto target = _listener.lock())
        target->OnInitializationFailed(AdInitializationError::InternalError, kReason);
}

void UnavailableRewardedVideoService::Load(const std::string& placement) {
    // The same silence applies before Initialize has set a listener.
    if (const auto target = _listener.lock())
        target->OnAdFailedToLoad(placement, AdLoadError::InitializeFailed, kReason);
}

void UnavailableRewardedVideoService::Show(const std::string& placement) {
    if (const auto target = _listener.lock()) target->OnAdShowFailure(placement, AdShowError::NotInitialized, kReason);
}

}  // namespace Mitosa
