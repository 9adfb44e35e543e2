/*
 * Keeps the engine-wide sharing state and runs the social link buttons. Awake publishes the
 * component, marks it ready but not social, and deactivates its object. As IsSocial stays false,
 * NewRecord and Finish get no further than noting the call. The buttons work apart from this:
 * Start binds the click and sets the visibility, and a click opens the address that UrlOf reads
 * from the config.
 */
#include "services/sharing/social_web_manager.h"

#include <stdexcept>

#include "core/app/application_util.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/canvas/button.h"
#include "engine/scene/scene_object.h"
#include "engine/sdk/url_opener.h"
#include "services/platform_config.h"

namespace Mitosa::Platform {
namespace {

/// A record below this is not worth a picture.
constexpr int kLowestSharedRecord = 5000;

/// What would be static: it belongs to the running engine.
struct SharingState {
    // Empty until Awake has run, which NewRecord and Finish test before going on.
    Handle<SocialWebManager> Instance;
    bool IsReady = false;
    bool IsSocial = false;
    bool CaptureScreenshot = false;
    int NextCaptureScore = 0;
    int LastScore = 0;
    int BestScoreEverPostedInSession = 0;
    SocialWebManager::Calls Made;
};

SharingState& State() {
    return Services::Get<SharingState>();
}

}  // namespace

void SocialWebManager::Awake() {
    SharingState& state = State();
    state.Instance = this;
    // Ready says only that Awake has run; whether sharing is available is what IsSocial answers.
    state.IsReady = true;
    state.IsSocial = false;
    Owner().SetActive(false);
    Log::Info("Social: Not supported platform");
}

void SocialWebManager::NewRecord(int score) {
    SharingState& state = State();
    // Noted before the checks, so Made also shows requests that are then turned away, such as a
    // score of 4999.
    state.Made.NewRecords.push_back(score);
    if (!state.Instance || score < kLowestSharedRecord) return;
    if (state.IsSocial && score >= state.BestScoreEverPostedInSession) {
        state.NextCaptureScore = score;
        state.CaptureScreenshot = true;
    }
}

void SocialWebManager::Finish() {
    SharingState& state = State();
    ++state.Made.Finishes;
    // Without a sharing platform no picture is ever captured, so nothing is ever posted.
    if (!state.Instance || !state.IsSocial || state.LastScore <= 0) return;
    if (state.LastScore > state.BestScoreEverPostedInSession) {
        state.BestScoreEverPostedInSession = state.LastScore;
        state.LastScore = 0;
    }
}

bool SocialWebManager::IsReady() {
    return State().IsReady;
}

bool SocialWebManager::IsSocial() {
    return State().IsSocial;
}

const SocialWebManager::Calls& SocialWebManager::Made() {
    return State().Made;
}

void SocialLinkButton::Start() {
    // The button is optional: without one no click is bound, but the visibility below is still
    // applied.
    if (auto* button = Owner().GetComponent<Button>()) {
        _click = button->Clicked.Subscribe([this] { OnClick(); });
    }
    const Core::RuntimePlatform platform = Core::ApplicationUtil::Platform();
    switch (_type) {
        case Type::Google:
            Owner().SetActive(platform == Core::RuntimePlatform::Android);
            break;
        case Type::Apple:
            Owner().SetActive(platform == Core::RuntimePlatform::IPhonePlayer);
            break;
        case Type::Amazon:
            // Hidden whatever the platform, although UrlOf still has an address for this type.
            Owner().SetActive(false);
            break;
        case Type::Vkontakte:
        case Type::Facebook:
            break;
    }
}

void SocialLinkButton::OnClick() {
    // The type is a reflected field, so it may hold a number with no enumerator. UrlOf throws for
    // that, and catching it here turns the click into a logged error with no page opened.
    try {
        OpenUrl(UrlOf(_type));
    } catch (const std::out_of_range& error) {
        Log::Error("{}", error.what());
    }
}

std::string SocialLinkButton::UrlOf(Type type) {
    const PlatformServicesConfig& config = PlatformServicesConfig::Current();
    switch (type) {
        case Type::Vkontakte:
            return config.VkCommunityUrl;
        case Type::Facebook:
            return config.FacebookPageUrl;
        case Type::Google:
            return config.PlayStoreUrl();
        case Type::Apple:
            return config.AppStoreUrl();
        case Type::Amazon:
            return config.AmazonStoreUrl();
    }
    // Reached only by a number outside the enumeration, since all five types return above; a 7
    // gives "A social link of type 7".
    throw std::out_of_range("A social link of type " + std::to_string(static_cast<std::int32_t>(type)));
}

}  // namespace Mitosa::Platform
