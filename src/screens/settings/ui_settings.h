// The settings: the control and display switches, the language, the board background, the build and the player,
// restoring store purchases, and linking the game account to social networks.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "binding/command_property.h"
#include "binding/list_element_data.h"
#include "binding/list_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "engine/base/task.h"
#include "foundation/rx/serial_disposable.h"
#include "model/account/account_info_model.h"
#include "model/account/social_account_model.h"
#include "model/facades/in_app.h"
#include "model/facades/social.h"
#include "model/popups/confirmation_request.h"
#include "model/popups/social_popups.h"
#include "model/room/room_model.h"
#include "model/room/screen_block_model.h"
#include "protocol/packets/in/friend_packets.h"
#include "protocol/packets/out/friend_requests.h"
#include "storage/background_enum.h"
#include "storage/battery_saving.h"
#include "storage/local_storage.h"
#include "ui/localization/localization_key.h"
#include "ui/localization/localized_string_property.h"
#include "ui/manager/ui_base_controller.h"
#include "ui/widgets/dropdown_list_property.h"

namespace Mitosa::Storage {
class GameControlsStorage;
class SettingsStorage;
}  // namespace Mitosa::Storage

namespace Mitosa::UI {

class UISettingsModel final : public UIBaseCanvasModel {
public:
    enum class SettingsTabEnum : std::int32_t { Main = 0, About = 1, Account = 2 };

    struct BatteryDropdownElementData final : BaseDropdownElementData {
        Storage::BatterySavingEnum Data = Storage::BatterySavingEnum::None;
    };

    struct LanguageDropdownElementData final : BaseDropdownElementData {
        using BaseDropdownElementData::BaseDropdownElementData;
        /// A locale code.
        std::string Code;
    };

    class BackgroundData final : public Binding::BaseListElementData {
    public:
        Storage::BackgroundEnum Background = Storage::BackgroundEnum::Mitosal;
        Binding::SpriteProperty Icon;
        Binding::BoolProperty IsSelected;

        REFLECT_TARGET(BackgroundData, (Binding::BaseListElementData), (Icon, IsSelected), (), ())
    };

    class SocialElementData final : public Binding::BaseListElementData {
    public:
        /// A `SocialTypeEnum`.
        Binding::IntProperty SocialNetworkId;
        /// The linked social user's id.
        Binding::StringProperty Id;
        Core::Localization::Bindings::LocalizedStringProperty SocialNetworkName;
        Core::Localization::Bindings::LocalizedStringProperty SocialNetworkShortName;
        /// The linked user's full name.
        Binding::StringProperty Name;
        Binding::BoolProperty Linked;
        Binding::CommandProperty<> Link;
        Binding::CommandProperty<> Unlink;

        REFLECT_TARGET(SocialElementData, (Binding::BaseListElementData),
                       (SocialNetworkId, Id, SocialNetworkName, SocialNetworkShortName, Name, Linked, Link, Unlink), (),
                       ())
    };

    UISettingsModel();

    /// A `SettingsTabEnum`; the view's tabs write it through `SelectTab`.
    Binding::IntProperty SelectedTab;
    Binding::CommandIntProperty SelectTab;
    Binding::BoolProperty SwapControls;
    Binding::BoolProperty ControlsV2;
    Binding::BoolProperty FloatingJoystick;
    Binding::BoolProperty HandBrake;
    Binding::BoolProperty PingFps;
    Binding::BoolProperty Superfeed;
    /// Declared for the view but never filled: the settings offer no battery saving.
    DropdownListProperty<BatteryDropdownElementData> BatterySaving;
    Binding::CommandProperty<> RestorePurchases;
    Binding::StringProperty VersionText;
    Binding::IntProperty CurrentLevel;
    /// The player's id (never the device's, which is a credential).
    Binding::StringProperty DeviceIdText;
    Binding::BoolProperty WebGLHelpEnabled;
    Binding::BoolProperty ControlsV1HelpEnabled;
    Binding::BoolProperty ControlsV2HelpEnabled;
    Binding::ListProperty<BackgroundData> Backgrounds;
    /// A link or an unlink is under way.
    Binding::BoolProperty IsLinkingSocial;
    Binding::ListProperty<SocialElementData> SocialButtons;
    DropdownListProperty<LanguageDropdownElementData> Languages;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UISettingsModel, (UIBaseCanvasModel),
                   (SelectedTab, SelectTab, SwapControls, ControlsV2, FloatingJoystick, HandBrake, PingFps, Superfeed,
                    BatterySaving, RestorePurchases, VersionText, CurrentLevel, DeviceIdText, WebGLHelpEnabled,
                    ControlsV1HelpEnabled, ControlsV2HelpEnabled, Backgrounds, IsLinkingSocial, SocialButtons,
                    Languages),
                   (), ())
};

/// Binds everything once the stored records have been read, for the controller's lifetime. Each switch shows
/// its stored value then and writes every change back; the language and the background take effect at once and
/// are stored too.
///
/// Linking runs one attempt at a time: the social log-in, a dry run that tells whether the social user owns a game
/// account, a merge or swap question when it does, and the real request. Each request takes the next link answer;
/// a new attempt, a send that fails or a lost connection ends the attempt that waits, so no answer is ever taken
/// by an attempt it was not meant for. The wait for the real request outlives the screen, because its answer may
/// carry the credential of the account that the player now plays as. Access tokens and keys are never logged.
class UISettingsController final : public UIBaseController<UISettingsModel> {
public:
    using BackgroundData = UISettingsModel::BackgroundData;
    using LanguageDropdownElementData = UISettingsModel::LanguageDropdownElementData;
    using SocialElementData = UISettingsModel::SocialElementData;
    using ActionType = Net::RequestLinkAccount::ActionType;
    using ResultType = Net::LinkAccountResultPacket::ResultType;

    static constexpr float kLinkBlockSeconds = 10.0f;
    static constexpr float kUnlinkBlockSeconds = 1.0f;

    /// One link attempt.
    struct LinkData {
        /// The network's log-in, a service that lives for the run; not owned.
        Model::IAccountController* Controller = nullptr;
        Net::SocialTypeEnum SocialNetwork = Net::SocialTypeEnum::NONE;
        ActionType Action = ActionType::DRY_RUN;
        std::string UserId;
        std::string AccessToken;
        std::string FullName;
        std::int32_t LocalLevel = 0;
        std::int32_t RemoteLevel = 0;
    };

    /// Ends the attempt and the waits.
    void Dispose() override;

protected:
    void OnModelSet() override;
    Task<> OnActivate() override;
    void OnAfterDeactivate() override;

private:
    Task<> BindAll();
    void BindBackgrounds();
    void BindHelp();
    void BindSwitches();
    void BindLanguages();
    void RebuildLanguages();
    void BindSocialButtons();

    void Link(Net::SocialTypeEnum network, Model::IAccountController& controller, std::string linkText);
    void Unlink(Net::SocialTypeEnum network, Model::IAccountController& controller, std::string unlinkText);
    void DryRun(LinkData data);
    void AskMerge(LinkData data);
    void AskSwap(LinkData data);
    void MainRequest(LinkData data);
    /// Sends the request and hands its answer, and only its answer, to `then`; a failed send ends the attempt.
    void Request(LinkData data, std::function<void(LinkData, const Net::LinkAccountResultPacket&)> then);
    /// Ends the attempt `attempt` when it is still the current one: signs out of the network when asked to,
    /// and lifts the block.
    void EndAttempt(std::uint64_t attempt, bool signOut);
    bool IsCurrent(std::uint64_t attempt) const { return _attempt == attempt && _linking.has_value(); }
    void Release();
    void ShowLastAccountMessage();

    Injected<Core::IGameStateModel> _states;
    Injected<Model::RoomModel> _room;
    Injected<Model::AccountInfoModel> _account;
    Injected<Storage::ILocalStorage> _storage;
    Injected<Model::ISocial> _social;
    Injected<Model::IInApp> _inApp;
    Injected<Model::SocialAccountModel> _links;
    Injected<Model::ScreenBlockModel> _block;
    Injected<Model::MergeAccountContext> _mergeContext;
    Injected<Model::ConfirmationContext> _confirmationContext;
    Storage::GameControlsStorage* _controls = nullptr;
    Storage::SettingsStorage* _settings = nullptr;
    Task<> _binding;
    DisposableHandle _languageChanged;

    /// The number of the latest attempt; answers and callbacks of older ones are dropped.
    std::uint64_t _attempt = 0;
    /// The network and log-in of the attempt under way.
    std::optional<LinkData> _linking;
    /// The running attempt's wait for its answer.
    Rx::SerialDisposable _linkWait;
    /// Ends the running attempt when the game connection drops.
    Rx::SerialDisposable _connectionWatch;
    /// The unlink's wait for the new link entries; it ends with the screen.
    Rx::SerialDisposable _unlinkWait;
    bool _unlinking = false;
    /// Tells a log-in answer that comes after the controller is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    REFLECT_INJECTABLE(UISettingsController, (UIBaseController<UISettingsModel>), (), (),
                       (_states, _room, _account, _storage, _social, _inApp, _links, _block, _mergeContext,
                        _confirmationContext))
};

}  // namespace Mitosa::UI
