/*
 * Creates the in-app update offer as a child node and, while active, listens for the signal that
 * the client is outdated. That signal disposes of the offer, fills the shared confirmation context
 * and opens the confirmation screen directly. The player's answer closes the screen, then leads to
 * the store page or to quitting.
 */
#include "app/update/app_update_node.h"

#include <memory>

#include "app/update/google_app_update_node.h"
#include "core/app/application_util.h"
#include "engine/scene/application.h"
#include "engine/sdk/url_opener.h"
#include "screens/dialogs/ui_confirmation.h"
#include "services/platform_config.h"
#include "ui/localization/localization_keys.h"

namespace Mitosa::App {
namespace {

using Keys = Localization::LocalizationKeys::UI;

}  // namespace

void AppUpdateNode::OnConstruct() {
    auto inAppUpdate = std::make_unique<GoogleAppUpdateNode>();
    // The raw pointer has to be taken before the move, which leaves the local one null. The node
    // tree owns the child; this member only refers to it.
    _inAppUpdate = inAppUpdate.get();
    AddNode(std::move(inAppUpdate));
}

void AppUpdateNode::OnAfterActivate() {
    // The subscription is tied to deactivation, so each activation makes a fresh one and signals
    // do not pile up.
    _serverList->GameVersionOutdated.Subscribe([this] { OutdatedPopup(); }).AddTo(DeactivateDisposables);
}

void AppUpdateNode::OutdatedPopup() {
    // Once only: the offer's waits and its popup's answer end with it, and a second signal finds it gone.
    if (GoogleAppUpdateNode* inAppUpdate = std::exchange(_inAppUpdate, nullptr)) inAppUpdate->Dispose();

    auto* popup = _uiManager->GetController<UI::UIConfirmationController>();
    // Without the screen there is no prompt, but the offer has already been stopped by then.
    if (!popup) return;
    _confirmation->Data = Model::UIConfirmationRequest::OkCancel(
        Keys::Popup_Outdated_title().Localized(), Keys::Popup_Outdated_message().Localized(),
        [this](Model::ConfirmationResultEnum result) {
            // The screen is looked up again at the time of the answer instead of capturing the
            // earlier pointer.
            if (auto* open = _uiManager->GetController<UI::UIConfirmationController>()) open->ActivateUI(false);
            if (result == Model::ConfirmationResultEnum::Ok) {
                OpenStorePage();
            } else {
                Application::Current().Quit();
            }
        });
    // Opened only after the request is written, so the screen finds its texts and callback in
    // place.
    popup->ActivateUI(true);
}

void AppUpdateNode::OpenStorePage() {
    const Platform::PlatformServicesConfig& config = Platform::PlatformServicesConfig::Current();
    switch (Core::ApplicationUtil::Platform()) {
        case Core::RuntimePlatform::Android:
            OpenUrl(config.PlayStoreUrl());
            break;
        case Core::RuntimePlatform::IPhonePlayer:
            OpenUrl(config.AppStoreUrl());
            break;
        case Core::RuntimePlatform::WebGLPlayer:
        case Core::RuntimePlatform::Desktop:
            break;
    }
}

}  // namespace Mitosa::App
