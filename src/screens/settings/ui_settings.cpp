/*
 * Binds the settings screen to the stored settings, and runs the linking and unlinking of social
 * accounts. Binding happens once, after both storage records have loaded. A link is a chain:
 * platform sign-in, a dry-run request, a merge or swap question if the answer calls for one, then
 * the main request. `_linking` holds the running attempt and `_attempt` its number; callbacks
 * check `IsCurrent` to drop answers to an older attempt, and `EndAttempt` closes the chain.
 * Unlinking has its own wait and flag, but shares the screen block and `IsLinkingSocial` with
 * linking.
 */
#include "screens/settings/ui_settings.h"

#include <array>
#include <utility>
#include <vector>

#include "binding/widgets/widget_lookup.h"
#include "core/app/application_settings.h"
#include "core/gamestate/state_switch_flags.h"
#include "engine/base/enum.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "foundation/rx/operators/transform.h"
#include "model/config/game_config.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "storage/game_controls_storage.h"
#include "storage/settings_storage.h"
#include "ui/localization/localization_extensions.h"
#include "ui/localization/localization_keys.h"
#include "ui/localization/localization_service.h"

namespace Mitosa::UI {

using Keys = Localization::LocalizationKeys::UI;
using Core::StateSwitchFlagsEnum;
using Core::Localization::LocalizationKey;
using Core::Localization::LocalizationService;
using Model::ConfirmationResultEnum;
using Model::MergeConfirmationResultEnum;
using Net::SocialTypeEnum;

namespace {

/// The networks that may get a button, in their order on screen, with their texts.
struct SocialTexts {
    // The texts are kept as keys, so the link and unlink messages are localized at the moment of
    // the press, in the language then set.
    SocialTypeEnum Network;
    LocalizationKey Name;
    LocalizationKey ShortName;
    LocalizationKey LinkText;
    LocalizationKey UnlinkText;
};

// A network missing from this list gets no button, even if it has an account controller.
std::vector<SocialTexts> SocialNetworks() {
    return {
        {SocialTypeEnum::GooglePlay, Keys::Settings_textGp(), Keys::Settings_textGpShort(), Keys::Settings_textGpLink(),
         Keys::Settings_textGpUnlink()},
        {SocialTypeEnum::FB, Keys::Settings_textFb(), Keys::Settings_textFbShort(), Keys::Settings_textFbLink(),
         Keys::Settings_textFbUnlink()},
        {SocialTypeEnum::VK, Keys::Settings_textVk(), Keys::Settings_textVkShort(), Keys::Settings_textVkLink(),
         Keys::Settings_textVkUnlink()},
    };
}

/// Subscribes a switch of the view to a stored value: it shows the value now, and writes every change back.
void BindSwitch(Binding::BoolProperty& shown, Rx::ReactiveProperty<bool>& stored, Rx::CompositeDisposable& owner) {
    // The stored value goes in before the subscription, so that the view's default is not written
    // over it. `stored` is captured by reference and must outlive `owner`.
    shown.SetValue(stored.Value());
    shown.Subscribe([&stored](bool on) { stored.SetValue(on); }).AddTo(owner);
}

}  // namespace

UISettingsModel::UISettingsModel() {
    Binding::Base::PropertyKinds::Current().Register<DropdownListProperty<BatteryDropdownElementData>>();
    Binding::Base::PropertyKinds::Current().Register<DropdownListProperty<LanguageDropdownElementData>>();
}

// Drops the waits and the running attempt before the base class is disposed, so that none of their
// handlers runs on a half-closed controller.
void UISettingsController::Dispose() {
    *_alive = false;
    _languageChanged.Dispose();
    _linkWait.Dispose();
    _connectionWatch.Dispose();
    _unlinkWait.Dispose();
    _linking.reset();
    UIBaseController::Dispose();
}

// Tab switching works at once; the other bindings wait for storage, because `BindAll` is a
// coroutine that may finish after this method has returned.
void UISettingsController::OnModelSet() {
    Model->SelectTab.Subscribe([this](int tab) { Model->SelectedTab.SetValue(tab); }).AddTo(Disposables);
    _binding = BindAll();
}

Task<> UISettingsController::BindAll() {
    // Both records must be loaded before the calls below, which dereference `_controls` and
    // `_settings` without a check.
    _controls = co_await _storage->GetAsync<Storage::GameControlsStorage>();
    _settings = co_await _storage->GetAsync<Storage::SettingsStorage>();
    BindBackgrounds();
    BindHelp();
    Model->Close.Subscribe([this] { _states->Reset<App::MainMenuState>(StateSwitchFlagsEnum::Simultaneous); })
        .AddTo(Disposables);
    BindSwitches();
    BindLanguages();
    Model->RestorePurchases.Subscribe([this] { _inApp->Restore(); }).AddTo(Disposables);
    BindSocialButtons();
}

void UISettingsController::BindBackgrounds() {
    Model->Backgrounds.Clear();
    for (const auto& [background, data] : Model::GameConfigSingleton::Instance().Backgrounds.Backgrounds) {
        const std::shared_ptr<BackgroundData> item = Model->Backgrounds.Add();
        item->Background = background;
        item->Icon.SetValue(Core::Bindings::Components::FindSprite(data.Icon));
        item->IsSelected.SetValue(background == _settings->Background.Value());
    }
    // A click only writes to storage; the subscription below moves the mark. With A selected, a
    // click on B stores B, and the loop then sets A to false and B to true. A change of the stored
    // background from elsewhere takes the same path.
    Model->Backgrounds.OnClick = [this](BackgroundData& item) { _settings->Background.SetValue(item.Background); };
    _settings->Background
        .Subscribe([this](Storage::BackgroundEnum stored) {
            for (int i = 0; i < Model->Backgrounds.Count(); ++i) {
                const std::shared_ptr<BackgroundData> item = Model->Backgrounds[i];
                item->IsSelected.SetValue(item->Background == stored);
            }
        })
        .AddTo(Disposables);
}

void UISettingsController::BindHelp() {
    // `DeviceIdText` shows the player's id from the room model.
    _room->PlayerId.Subscribe([this](std::int32_t id) { Model->DeviceIdText.SetValue(std::to_string(id)); })
        .AddTo(Disposables);
    _account->Level.Subscribe([this](std::int32_t level) { Model->CurrentLevel.SetValue(level); }).AddTo(Disposables);
    // Without an application instance the version text stays as it was.
    if (const Core::ApplicationSettings* application = Core::ApplicationSettings::Instance()) {
        Model->VersionText.SetValue(application->Version() + " / " + std::to_string(application->BuildNumber()));
    }
    Model->ControlsV2HelpEnabled.SetValue(false);
    _controls->ControlsV2
        .Subscribe([this](bool two) {
            // The two help pages exclude each other: whichever control scheme is stored, exactly
            // one page is on.
            Model->ControlsV1HelpEnabled.SetValue(!two);
            Model->ControlsV2HelpEnabled.SetValue(two);
        })
        .AddTo(Disposables);
}

void UISettingsController::BindSwitches() {
    BindSwitch(Model->SwapControls, _controls->SwapControls, Disposables);
    BindSwitch(Model->ControlsV2, _controls->ControlsV2, Disposables);
    BindSwitch(Model->FloatingJoystick, _controls->FloatingJoystick, Disposables);
    BindSwitch(Model->HandBrake, _controls->HandBrake, Disposables);
    BindSwitch(Model->Superfeed, _controls->Superfeed, Disposables);
    BindSwitch(Model->PingFps, _settings->PingFps, Disposables);
}

void UISettingsController::BindLanguages() {
    RebuildLanguages();
    Model->Languages.OnSelectionChanged.Subscribe([](const LanguageDropdownElementData* selected) {
        if (selected) LocalizationService::SetLocale(selected->Code, nullptr);
    });
    // The settings record stores the choice itself; the list marks it again.
    _languageChanged =
        LocalizationService::OnLanguageChanged().Subscribe([this](const std::string&) { RebuildLanguages(); });
}

// Builds the whole list anew from the config. It runs once at binding and again after each
// language change, so the marked entry follows the locale in use rather than the last press.
void UISettingsController::RebuildLanguages() {
    const std::string current = LocalizationService::LocaleCode();
    std::vector<std::unique_ptr<LanguageDropdownElementData>> items;
    int selection = -1;
    for (const auto& entry : Model::GameConfigSingleton::Instance().Languages.Languages) {
        auto item = std::make_unique<LanguageDropdownElementData>(entry.LanguageNativeName,
                                                                  Core::Bindings::Components::FindSprite(entry.Flag));
        item->Code = entry.LanguageCode;
        // Read before the push, the size is the index this item is about to get: if the third
        // language matches, two items are in the list and the selection is 2. With no match it
        // stays -1.
        if (entry.LanguageCode == current) selection = static_cast<int>(items.size());
        items.push_back(std::move(item));
    }
    Model->Languages.Set(std::move(items), selection);
}

void UISettingsController::BindSocialButtons() {
    Model->SocialButtons.Clear();
    for (SocialTexts& texts : SocialNetworks()) {
        Model::IAccountController* controller = _social->GetController(texts.Network);
        // A network with no controller, or one whose platform support is off, is left out, so the
        // handlers below can dereference `controller`.
        if (!controller || !controller->IsPlatformEnabled()) continue;
        const std::shared_ptr<SocialElementData> item = Model->SocialButtons.Add();
        item->SocialNetworkId.SetValue(static_cast<int>(texts.Network));
        item->SocialNetworkName.SetValue(Core::Localization::LocalizationExtensions::ToLocalizedString(texts.Name));
        item->SocialNetworkShortName.SetValue(
            Core::Localization::LocalizationExtensions::ToLocalizedString(texts.ShortName));
        // The handlers outlive this loop and the list behind `texts`, so they take copies of the
        // network and the key. The controller is held by plain pointer and must live as long as
        // these subscriptions.
        const SocialTypeEnum network = texts.Network;
        item->Link
            .Subscribe(
                [this, network, controller, key = texts.LinkText] { Link(network, *controller, key.Localized()); })
            .AddTo(Disposables);
        item->Unlink
            .Subscribe(
                [this, network, controller, key = texts.UnlinkText] { Unlink(network, *controller, key.Localized()); })
            .AddTo(Disposables);
        // The item's own subscriptions hold it weakly: the list owns it.
        const std::weak_ptr<SocialElementData> weak = item;
        _links->Observe(network)
            .Subscribe([weak](const Model::SocialAccountModel::Entry& entry) {
                const auto live = weak.lock();
                if (!live) return;
                live->Linked.SetValue(entry.Linked);
                // An entry without a name or id shows empty text, which also wipes what an earlier
                // link left there.
                live->Name.SetValue(entry.FullName.value_or(std::string()));
                live->Id.SetValue(entry.UserId.value_or(std::string()));
            })
            .AddTo(Disposables);
    }
}

// Nothing to refresh on opening: the bindings are in `Disposables`, not tied to a single
// activation.
Task<> UISettingsController::OnActivate() {
    return CompletedTask();
}

void UISettingsController::OnAfterDeactivate() {
    // An unlink waits only while the screen is open; the flag must not outlive its wait.
    if (_unlinking) {
        _unlinking = false;
        _unlinkWait.Set({});
        // `IsLinkingSocial` is shared, so it is cleared only when no link attempt still needs it.
        if (!_linking) Model->IsLinkingSocial.SetValue(false);
    }
}

// Starts an attempt: blocks the screen, watches the connection and asks the platform to sign the
// player in. Success leads to `DryRun`; a failed sign-in or a lost connection ends the attempt.
void UISettingsController::Link(SocialTypeEnum network, Model::IAccountController& controller, std::string linkText) {
    // A new attempt ends the one before, whose answer would otherwise be taken for this one's.
    _linkWait.Set({});
    _connectionWatch.Set({});
    // The number tells attempts apart. If attempt 4 is waiting for its sign-in and a new press
    // starts 5, the late answer carries 4 and is dropped.
    const std::uint64_t attempt = ++_attempt;
    _linking = LinkData{.Controller = &controller, .SocialNetwork = network};
    Model->IsLinkingSocial.SetValue(true);
    _block->FeedBlock(kLinkBlockSeconds, std::move(linkText));
    // `Skip(1)` passes over the state held at subscription, so only a later change to
    // `Disconnected` ends the attempt. The watch stays on while a merge or swap question is open.
    _connectionWatch.Set(_room->RoomConnectionState.Skip(1)
                             .Filter([](Model::RoomConnectionStateEnum state) {
                                 return state == Model::RoomConnectionStateEnum::Disconnected;
                             })
                             .Subscribe([this, attempt] { EndAttempt(attempt, false); }));
    controller.Authorize([this, alive = std::weak_ptr<bool>(_alive), attempt, network, &controller](
                             bool success, std::optional<Model::LinkedUserInfo> info) {
        // The order matters: `IsCurrent` is a member, so it may be called only once `_alive` is
        // known to exist.
        if (!alive.lock() || !IsCurrent(attempt)) return;
        if (!success || !info) {
            // No sign-out here: the platform reported no usable sign-in to undo.
            EndAttempt(attempt, false);
            return;
        }
        Log::Warning("{} Auth OK", EnumName(network));
        // `LocalLevel` is fixed now and is what the merge question compares later. `RemoteLevel`
        // is a placeholder until the dry-run answer brings the real one.
        DryRun(LinkData{.Controller = &controller,
                        .SocialNetwork = network,
                        .Action = ActionType::DRY_RUN,
                        .UserId = info->UserId,
                        .AccessToken = info->AccessToken,
                        .FullName = info->UserFullName,
                        .LocalLevel = _account->Level.Value(),
                        .RemoteLevel = 0});
    });
}

// Sends one link request and hands its first answer to `then`, along with the data it was sent
// for. It serves both the dry run and the main request; setting `_linkWait` replaces the wait of
// the step before.
void UISettingsController::Request(LinkData data,
                                   std::function<void(LinkData, const Net::LinkAccountResultPacket&)> then) {
    const std::uint64_t attempt = _attempt;
    // The wait starts before the send, so that an answer delivered within the send is not missed.
    _linkWait.Set(_links->LinkResult.First().Subscribe(
        [this, attempt, data, then = std::move(then)](const Net::LinkAccountResultPacket& answer) {
            // Checked once here for both kinds of request, so `then` can use `_attempt` as the
            // number of its own attempt.
            if (!IsCurrent(attempt)) return;
            Log::Warning("{} Auth {} {}", EnumName(data.SocialNetwork),
                         data.Action == ActionType::DRY_RUN ? "DRY" : "MAIN", answer.ToString());
            // Taken out of the slot first: the step may start the next wait.
            auto step = then;
            step(data, answer);
        }));
    auto* network = Services::Find<Net::INetworkManager>();
    const auto request = Net::RequestLinkAccount::MakeRequest(data.SocialNetwork, data.Action, data.UserId,
                                                              data.AccessToken, data.FullName);
    // A missing network manager and a refused send end alike: no answer will come, so the wait is
    // dropped and the platform account signed out.
    if (!network || !network->SendPacket(request)) {
        Log::Warning("{} Auth request not sent", EnumName(data.SocialNetwork));
        EndAttempt(attempt, true);
    }
}

// Asks the server what linking would do before anything is changed, and picks the next step from
// the answer: a merge question, a swap question, or a plain `ADD` with no question.
void UISettingsController::DryRun(LinkData data) {
    Request(std::move(data), [this](LinkData data, const Net::LinkAccountResultPacket& answer) {
        data.RemoteLevel = answer.Level;
        switch (answer.Result) {
            case ResultType::DRY_RESULT_EXISTS:
                AskMerge(std::move(data));
                return;
            case ResultType::DRY_RESULT_SWAP:
                AskSwap(std::move(data));
                return;
            case ResultType::DRY_RESULT_NOT_EXISTS:
                data.Action = ActionType::ADD;
                MainRequest(std::move(data));
                return;
            case ResultType::RESULT_LINKED:
            case ResultType::RESULT_UNKNOWN_ERROR:
                break;
        }
        // Reached by an error, and also by `RESULT_LINKED`, which is not an expected answer to a
        // dry run.
        EndAttempt(_attempt, true);
    });
}

void UISettingsController::AskMerge(LinkData data) {
    _linkWait.Set({});
    // The player decides with the screen free; the answer goes on with the same attempt.
    Release();
    const std::uint64_t attempt = _attempt;
    const std::array<FormatArg, 1> remote{static_cast<std::int64_t>(data.RemoteLevel)};
    const std::array<FormatArg, 1> local{static_cast<std::int64_t>(data.LocalLevel)};
    Model::MergeAccountRequest request;
    request.Title = Keys::Popup_MergeAccount_title().Localized();
    // Keeping the local progress is offered only if its level is strictly higher: 12 against 7
    // enables it, while 7 against 7 does not.
    request.AcceptLocalEnabled = data.LocalLevel > data.RemoteLevel;
    request.AcceptRemoteText = Keys::Popup_MergeAccount_buttonAcceptRemote().Localized(remote);
    request.AcceptLocalText = Keys::Popup_MergeAccount_buttonAcceptLocal().Localized(local);
    // Request and callback must both be in the context before the state is set below, since the
    // popup reads the request when it opens.
    _mergeContext->Request = std::move(request);
    // The popup closes itself after this returns, so the callback does not step back, unlike the
    // one in `AskSwap`. The data is captured by value because the question outlives this call.
    _mergeContext->Callback = [this, alive = std::weak_ptr<bool>(_alive), attempt,
                               data](MergeConfirmationResultEnum answer) {
        if (!alive.lock() || !IsCurrent(attempt)) return;
        LinkData next = data;
        switch (answer) {
            case MergeConfirmationResultEnum::AcceptRemote:
                next.Action = ActionType::ACCEPT_REMOTE;
                MainRequest(std::move(next));
                return;
            case MergeConfirmationResultEnum::AcceptLocal:
                next.Action = ActionType::ACCEPT_LOCAL;
                MainRequest(std::move(next));
                return;
            case MergeConfirmationResultEnum::Cancel:
                break;
        }
        EndAttempt(attempt, true);
    };
    _states->Set<App::MergeAccountConfirmationState>(StateSwitchFlagsEnum::Additive);
}

// Like `AskMerge`, but with a single choice, so the common confirmation popup serves. `Release`
// frees the screen while `_linking` stays set, so the answer can go on with the same attempt.
void UISettingsController::AskSwap(LinkData data) {
    _linkWait.Set({});
    Release();
    const std::uint64_t attempt = _attempt;
    const std::array<FormatArg, 1> remote{static_cast<std::int64_t>(data.RemoteLevel)};
    _confirmationContext->Data = Model::UIConfirmationRequest::OkCancel(
        std::string(), Keys::Popup_SwapAccounts_title().Localized(remote),
        [this, alive = std::weak_ptr<bool>(_alive), attempt, data](ConfirmationResultEnum answer) {
            if (!alive.lock()) return;
            // Comes before the `IsCurrent` check, so the popup closes even if the attempt ended
            // while it was open, for instance by a lost connection.
            _states->Back(StateSwitchFlagsEnum::Simultaneous);
            if (!IsCurrent(attempt)) return;
            if (answer != ConfirmationResultEnum::Ok) {
                EndAttempt(attempt, true);
                return;
            }
            LinkData next = data;
            next.Action = ActionType::SWAP;
            MainRequest(std::move(next));
        });
    _states->Set<App::CommonConfirmationState>(StateSwitchFlagsEnum::Additive);
}

// The last step, for `ADD`, `SWAP` and both merge choices. Any answer but `RESULT_LINKED` counts
// as a failure and signs the platform account out.
void UISettingsController::MainRequest(LinkData data) {
    Request(std::move(data), [this](LinkData, const Net::LinkAccountResultPacket& answer) {
        if (answer.Result != ResultType::RESULT_LINKED) {
            EndAttempt(_attempt, true);
            return;
        }
        // Ended before the disconnect below, so the connection watch is already gone and does not
        // take it for a failure. The platform account stays signed in.
        EndAttempt(_attempt, false);
        if (answer.AccountChanged()) {
            // The player is now that account: its key is the credential, and a new connection logs in with it.
            _settings->SetAuthCredentials(answer.NewAccountAccessKey);
            if (auto* network = Services::Find<Net::INetworkManager>()) network->Disconnect();
        }
    });
}

// The common end of an attempt, successful or not. A second call with the same number does
// nothing, so competing events such as an answer and a disconnect need no ordering between them.
void UISettingsController::EndAttempt(std::uint64_t attempt, bool signOut) {
    if (!IsCurrent(attempt)) return;
    // Taken out first, because the reset on the next line destroys the data that holds it.
    Model::IAccountController* controller = _linking->Controller;
    _linking.reset();
    _linkWait.Set({});
    _connectionWatch.Set({});
    // Runs after the attempt is cleared, so anything the sign-out sets off finds no attempt to
    // end.
    if (signOut && controller) controller->SignOut();
    Release();
}

// Frees the screen only. `_linking`, `_attempt` and the connection watch are left alone, which
// lets the questions use it in the middle of an attempt.
void UISettingsController::Release() {
    Model->IsLinkingSocial.SetValue(false);
    _block->Release();
}

void UISettingsController::Unlink(SocialTypeEnum network, Model::IAccountController& controller,
                                  std::string unlinkText) {
    // At least one linked account must remain: with one active link the player gets a message and
    // nothing is sent, with two the request goes out.
    if (_links->GetActiveCount() < 2) {
        ShowLastAccountMessage();
        return;
    }
    Model->IsLinkingSocial.SetValue(true);
    _block->FeedBlock(kUnlinkBlockSeconds, std::move(unlinkText));
    _unlinking = true;
    // The wait is set before the send, so a change of the links made within the send is not
    // missed. The platform sign-out waits for that change rather than for the press.
    _unlinkWait.Set(_links->Links.ObserveReplace().First().Subscribe([this, &controller] {
        _unlinking = false;
        controller.SignOut();
        if (!_linking) Model->IsLinkingSocial.SetValue(false);
        _block->Release();
    }));
    if (auto* send = Services::Find<Net::INetworkManager>()) send->SendPacket(Net::RequestUnlinkAccountPacket(network));
}

// The popup has one button, so the answer is ignored and any press just closes it.
void UISettingsController::ShowLastAccountMessage() {
    _confirmationContext->Data =
        Model::UIConfirmationRequest::Ok(std::string(), Keys::Popup_DeleteLastAccount_title().Localized(),
                                         [this, alive = std::weak_ptr<bool>(_alive)](ConfirmationResultEnum) {
                                             if (alive.lock()) _states->Back(StateSwitchFlagsEnum::Simultaneous);
                                         });
    _states->Set<App::CommonConfirmationState>(StateSwitchFlagsEnum::Additive);
}

}  // namespace Mitosa::UI
