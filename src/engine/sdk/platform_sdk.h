// The platform's outside services: the store, the rewarded videos and the analytics network.
#pragma once

#include <memory>

#include "engine/sdk/analytics_network.h"
#include "engine/sdk/rewarded_video_service.h"
#include "engine/sdk/store_service.h"

namespace Mitosa {

/// One per engine. Each service reports honestly that it is unavailable unless the platform, a sandbox or a test
/// has provided its own before the game first asks for it.
class PlatformSdk {
public:
    static PlatformSdk& Current();

    IStoreService& Store();
    IRewardedVideoService& RewardedVideo();
    IAnalyticsNetwork& Analytics();

    void ProvideStore(std::unique_ptr<IStoreService> service) { _store = std::move(service); }
    void ProvideRewardedVideo(std::unique_ptr<IRewardedVideoService> service) { _video = std::move(service); }
    void ProvideAnalytics(std::unique_ptr<IAnalyticsNetwork> service) { _analytics = std::move(service); }

private:
    std::unique_ptr<IStoreService> _store;
    std::unique_ptr<IRewardedVideoService> _video;
    std::unique_ptr<IAnalyticsNetwork> _analytics;
};

}  // namespace Mitosa
