/*
 * Keeps a rewarded video loading or ready and turns the service's events into a yes or no for
 * whoever asked. The listener forwards each event to the node: finished initialisation starts the
 * first load, a loaded video makes the node available, and a show uses it up. One slot holds the
 * current requester's callback, which is taken out before it is called. A finished show starts the
 * next load whatever its outcome, while failures go through a single delayed retry.
 */
#include "services/ads/ads_node.h"

#include <algorithm>

#include "engine/base/enum.h"
#include "engine/base/log.h"
#include "engine/base/waits.h"
#include "engine/sdk/platform_sdk.h"
#include "services/services_settings.h"

namespace Mitosa::Platform {

/// The service's view of the node; it lives exactly as long as the node, so the service's weak hold expires
/// with it.
class AdsNode::VideoListener final : public IRewardedVideoListener {
public:
    explicit VideoListener(AdsNode& node) : _node(node) {}
    void OnInitializationComplete() override { _node.OnInitializationComplete(); }
    void OnInitializationFailed(AdInitializationError error, const std::string& message) override {
        _node.OnInitializationFailed(error, message);
    }
    void OnAdLoaded(const std::string& /*placement*/) override { _node.OnAdLoaded(); }
    void OnAdFailedToLoad(const std::string& /*placement*/, AdLoadError error, const std::string& message) override {
        _node.OnAdFailedToLoad(error, message);
    }
    void OnAdShowFailure(const std::string& /*placement*/, AdShowError error, const std::string& message) override {
        _node.OnAdShowFailure(error, message);
    }
    void OnAdShowStart(const std::string& /*placement*/) override {}
    void OnAdShowClick(const std::string& /*placement*/) override {}
    void OnAdShowComplete(const std::string& /*placement*/, AdShowCompletion completion) override {
        _node.OnAdShowComplete(completion);
    }

private:
    AdsNode& _node;
};

AdsNode::AdsNode() : _listener(std::make_shared<VideoListener>(*this)) {}

AdsNode::~AdsNode() = default;

void AdsNode::OnConstruct() {
    RegisterInParent(this);
}

void AdsNode::OnAfterActivate() {
    // The service is initialised at the first activation only; later activations keep the same
    // service and listener.
    if (_initialized) return;
    _initialized = true;
    const AdsSettings& settings = AdsSettings::Instance();
    _service = &PlatformSdk::Current().RewardedVideo();
    _service->Initialize(settings.GameId, settings.TestMode, _listener);
}

void AdsNode::OnDispose() {
    // Dropping these tasks ends the pending reload and the delayed answers, so neither runs on
    // into a disposed node.
    _adLoadTimer = {};
    _answers.clear();
}

void AdsNode::OnInitializationComplete() {
    Log::Info("Rewarded videos initialised");
    Load();
}

void AdsNode::OnInitializationFailed(AdInitializationError error, const std::string& message) {
    Log::Info("Rewarded videos failed to initialise: {} - {}", EnumName(error), message);
}

void AdsNode::OnAdLoaded() {
    _hasRewardedAd = true;
}

void AdsNode::OnAdFailedToLoad(AdLoadError error, const std::string& message) {
    Log::Info("Rewarded video failed to load: {} - {}", EnumName(error), message);
    // Only these kinds start the timer; after another load error this handler schedules nothing.
    if (error == AdLoadError::NoFill || error == AdLoadError::Timeout || error == AdLoadError::Unknown) {
        RetryLoadLater();
    }
}

void AdsNode::ShowAds(Callback callback) {
    if (!_hasRewardedAd) {
        Log::Warning("The rewarded video is not ready");
        Call(std::move(callback), false);
        return;
    }
    Callback earlier = std::move(_adCallback);
    _adCallback = std::move(callback);
    _hasRewardedAd = false;
    // The earlier requester, if one is still in the slot, is told no only after the new callback
    // is stored and the video marked as used. If its callback asks for a video again right away,
    // it finds none ready and is refused, and the new requester's slot stays untouched.
    Call(std::move(earlier), false);
    if (_service != nullptr) _service->Show(REWARDED_AD_UNIT_ID);
}

void AdsNode::OnAdShowFailure(AdShowError error, const std::string& message) {
    Log::Info("Rewarded video failed to show: {} - {}", EnumName(error), message);
    // The slot is emptied before the call, so a callback that asks again cannot be overwritten or
    // answered twice.
    Call(std::exchange(_adCallback, nullptr), false);
    if (error == AdShowError::NotReady || error == AdShowError::VideoPlayerError ||
        error == AdShowError::NoConnection || error == AdShowError::Unknown) {
        RetryLoadLater();
    }
}

void AdsNode::OnAdShowComplete(AdShowCompletion state) {
    // The answer is taken out of the slot first: a requester that comes while this one waits its frames gets its
    // own answer and never this one's reward.
    Callback callback = std::exchange(_adCallback, nullptr);
    // A retry still waiting is dropped because the load below takes its place; otherwise a second
    // load would follow when the delay ran out.
    _adLoadTimer = {};
    Load();
    switch (state) {
        case AdShowCompletion::Skipped:
            Log::Warning("The ad was skipped before reaching the end.");
            Call(std::move(callback), false);
            break;
        case AdShowCompletion::Completed:
            Log::Info("The ad was successfully shown.");
            // Answers already given are cleared out here, so the list holds little more than those
            // still waiting. Erasing a waiting one would end it and lose its reward.
            std::erase_if(_answers, [](const Task<>& answer) { return answer.IsCompleted(); });
            _answers.push_back(AnswerAfterFrames(std::move(callback)));
            break;
        default:
            Log::Warning("The ad was failed with '{}'", EnumName(state));
            Call(std::move(callback), false);
            break;
    }
}

// Static, and given the callback by value, so the wait depends on no state of the node.
Task<> AdsNode::AnswerAfterFrames(Callback callback) {
    co_await WaitFrames(kRewardDelayFrames);
    Call(std::move(callback), true);
}

void AdsNode::Load() {
    if (_service != nullptr) _service->Load(REWARDED_AD_UNIT_ID);
}

void AdsNode::RetryLoadLater() {
    _adLoadTimer = LoadAfterDelay();
}

Task<> AdsNode::LoadAfterDelay() {
    co_await Delay(kRetrySeconds);
    // The load comes last because a failure reported during it may replace the timer task, which
    // is the one running here.
    Load();
}

void AdsNode::Call(Callback callback, bool rewarded) {
    if (callback) callback(rewarded);
}

}  // namespace Mitosa::Platform
