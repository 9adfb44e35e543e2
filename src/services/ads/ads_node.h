// Rewarded videos: one placement kept loaded, shown on request, each requester answered once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/nodes/facade_node.h"
#include "engine/base/task.h"
#include "engine/sdk/rewarded_video_service.h"
#include "model/facades/ads.h"

namespace Mitosa::Platform {

/// Answers true only for a video watched to the end; the reward itself comes from the game server. Failed loads
/// and shows of the passing kinds are retried after `kRetrySeconds`, and a new video loads after every show.
class AdsNode final : public Core::FacadeNode<Model::IAds>, public Model::IAds {
public:
    static constexpr const char* REWARDED_AD_UNIT_ID = "Android_Rewarded";
    static constexpr double kRetrySeconds = 5.0;
    /// A completed show answers this many frames after the service reports it.
    static constexpr int kRewardDelayFrames = 5;

    AdsNode();
    ~AdsNode() override;

    bool Available() const override { return _hasRewardedAd; }
    void ShowAds(Callback callback) override;

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;
    void OnDispose() override;

private:
    class VideoListener;
    friend class VideoListener;

    void OnInitializationComplete();
    void OnInitializationFailed(AdInitializationError error, const std::string& message);
    void OnAdLoaded();
    void OnAdFailedToLoad(AdLoadError error, const std::string& message);
    void OnAdShowFailure(AdShowError error, const std::string& message);
    void OnAdShowComplete(AdShowCompletion state);

    void Load();
    void RetryLoadLater();
    static void Call(Callback callback, bool rewarded);
    Task<> LoadAfterDelay();
    static Task<> AnswerAfterFrames(Callback callback);

    std::shared_ptr<VideoListener> _listener;
    IRewardedVideoService* _service = nullptr;
    bool _initialized = false;
    bool _hasRewardedAd = false;
    Callback _adCallback;
    /// The one pending reload: a new one replaces it, even from inside its own run.
    Task<> _adLoadTimer;
    /// Completed shows whose answers wait their frames; they end with the node.
    std::vector<Task<>> _answers;

    REFLECT_INJECTABLE(AdsNode, (Core::FacadeNode<Model::IAds>, Model::IAds), (), (), ())
};

}  // namespace Mitosa::Platform
