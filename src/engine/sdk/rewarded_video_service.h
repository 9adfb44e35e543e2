// The platform's rewarded-video service: it loads a placement, shows it and says how the showing ended.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/enum.h"

namespace Mitosa {

enum class AdInitializationError : std::int32_t { InternalError = 0, InvalidArgument = 1, AdBlockerDetected = 2 };
REFLECT_ENUM(AdInitializationError, InternalError, InvalidArgument, AdBlockerDetected)

enum class AdLoadError : std::int32_t {
    InitializeFailed = 0,
    InternalError = 1,
    InvalidArgument = 2,
    NoFill = 3,
    Timeout = 4,
    Unknown = 5
};
REFLECT_ENUM(AdLoadError, InitializeFailed, InternalError, InvalidArgument, NoFill, Timeout, Unknown)

enum class AdShowError : std::int32_t {
    NotInitialized = 0,
    NotReady = 1,
    VideoPlayerError = 2,
    InvalidArgument = 3,
    NoConnection = 4,
    AlreadyShowing = 5,
    InternalError = 6,
    Unknown = 7
};
REFLECT_ENUM(AdShowError, NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing,
             InternalError, Unknown)

enum class AdShowCompletion : std::int32_t { Skipped = 0, Completed = 1, Unknown = 2 };
REFLECT_ENUM(AdShowCompletion, Skipped, Completed, Unknown)

/// What the service tells the game. Every call arrives on the main thread.
class IRewardedVideoListener {
public:
    virtual ~IRewardedVideoListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdInitializationError error, const std::string& message) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, AdLoadError error, const std::string& message) = 0;
    virtual void OnAdShowFailure(const std::string& placement, AdShowError error, const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& placement) = 0;
    virtual void OnAdShowClick(const std::string& placement) = 0;
    virtual void OnAdShowComplete(const std::string& placement, AdShowCompletion completion) = 0;
};

/// One per engine (`PlatformSdk`). Main thread only. The listener is held weakly, so that it may end first.
class IRewardedVideoService {
public:
    virtual ~IRewardedVideoService() = default;
    virtual void Initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<IRewardedVideoListener> listener) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual void Show(const std::string& placement) = 0;

    /// What a screen that draws the video needs: whether one is showing, and how long it has still to run.
    virtual bool IsShowing() const = 0;
    virtual double SecondsLeft() const = 0;
    /// Ends a showing video early, as skipped; nothing when none is showing.
    virtual void Skip() = 0;
};

/// The service where the platform has none: initialisation fails, so nothing ever loads.
class UnavailableRewardedVideoService final : public IRewardedVideoService {
public:
    static constexpr const char* kReason = "No rewarded videos are available on this platform";

    void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<IRewardedVideoListener> listener) override;
    void Load(const std::string& placement) override;
    void Show(const std::string& placement) override;
    bool IsShowing() const override { return false; }
    double SecondsLeft() const override { return 0.0; }
    void Skip() override {}

private:
    std::weak_ptr<IRewardedVideoListener> _listener;
};

}  // namespace Mitosa
