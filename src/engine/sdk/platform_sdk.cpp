/*
 * Hands out the engine's outside services, creating an unavailable one on the first request for
 * any that has not been provided.
 */
#include "engine/sdk/platform_sdk.h"

#include "engine/base/services.h"

namespace Mitosa {

PlatformSdk& PlatformSdk::Current() {
    return Services::Get<PlatformSdk>();
}

IStoreService& PlatformSdk::Store() {
    // Providing a store later destroys this object, and references already handed out end with it.
    if (!_store) _store = std::make_unique<UnavailableStoreService>();
    return *_store;
}

IRewardedVideoService& PlatformSdk::RewardedVideo() {
    if (!_video) _video = std::make_unique<UnavailableRewardedVideoService>();
    return *_video;
}

IAnalyticsNetwork& PlatformSdk::Analytics() {
    if (!_analytics) _analytics = std::make_unique<UnavailableAnalyticsNetwork>();
    return *_analytics;
}

}  // namespace Mitosa
