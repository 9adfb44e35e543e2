/*
 * Wires the menu's buttons to state changes and requests, and derives the flags that tell which of
 * them can be used. The flags follow the room, account, clan and server-list models through
 * subscriptions made once, when the model is set. Play is the one button with a follow-up: after
 * its request is sent a timer waits for the player to appear in the room, and drops the connection
 * if that does not happen.
 */
#include "screens/menu/ui_main_menu_buttons.h"

#include <array>
#include <string>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/services.h"
#include "engine/render/screen.h"
#include "foundation/rx/operators/combine.h"
#include "foundation/rx/operators/transform.h"
#include "foundation/rx/timers.h"
#include "model/config/game_config.h"
#include "model/states.h"
#include "net/manager/network_manager_api.h"
#include "protocol/packets/out/room_requests.h"
#include "storage/settings_storage.h"
#include "ui/localization/localization_keys.h"

namespace Mitosa::UI {

using Core::StateSwitchFlagsEnum;
using Model::RoomConnectionStateEnum;

void UIMainMenuButtonsController::OnModelSet() {
    _config = &Model::GameConfigSingleton::Instance();

    _room->RoomConnectionState
        .Map([](RoomConnectionStateEnum state) { return state == RoomConnectionStateEnum::Online; })
        .Subscribe([this](bool online) { Model->IsOnline.SetValue(online); })
        .AddTo(Disposables);
    // A clan member below `kClanLevel` has the button unlocked too: membership is enough, whatever
    // the level.
    Rx::CombineLatest(_account->Level.AsObservable(), _clan->HasClan().AsObservable(),
                      [](int level, bool hasClan) { return level >= kClanLevel || hasClan; })
        .Subscribe([this](bool unlocked) {
            // Kept beside the property for `OpenClan`, which decides by it at the click.
            _clanButtonIsUnlocked = unlocked;
            Model->IsClanButtonUnlocked.SetValue(unlocked);
        })
        .AddTo(Disposables);
    _serverList->ServerList
        .Subscribe([this](const std::shared_ptr<const Net::ServerListConfig>& list) {
            // A missing list counts as no chat, as does a list without a chat entry.
            Model->IsChatAvailable.SetValue(list != nullptr && list->Chat.has_value());
        })
        .AddTo(Disposables);
    // The argument is ignored and both flags are read again, so one handler serves both
    // subscriptions. Online without an available chat gives false, and so does the reverse.
    const auto chatEnabled = [this](bool) {
        Model->IsChatEnabled.SetValue(Model->IsOnline.Value() && Model->IsChatAvailable.Value());
    };
    Model->IsOnline.Subscribe(chatEnabled).AddTo(Disposables);
    Model->IsChatAvailable.Subscribe(chatEnabled).AddTo(Disposables);

    const auto set = [this](auto token) {
        // The returned handler outlives this call, so it holds the token by value; a reference to
        // the parameter would dangle by the time of the click.
        return [this, token] { _states->Set(token, StateSwitchFlagsEnum::Simultaneous); };
    };
    Model->Friends.Subscribe(set(Core::TypeToken::Of<App::FriendsState>())).AddTo(Disposables);
    Model->Shop.Subscribe(set(Core::TypeToken::Of<App::ShopState>())).AddTo(Disposables);
    Model->Settings.Subscribe(set(Core::TypeToken::Of<App::SettingsState>())).AddTo(Disposables);
    Model->Chat.Subscribe(set(Core::TypeToken::Of<App::ChatState>())).AddTo(Disposables);
    Model->Clan.Subscribe([this] { OpenClan(); }).AddTo(Disposables);
    Model->IsFullscreenAvailable.SetValue(false);
    Model->Fullscreen.Subscribe([this] { FullscreenClick(); }).AddTo(Disposables);
    Model->Play.Subscribe([this] { Play(); }).AddTo(Disposables);
    _room->Player
        .Subscribe([this](const std::shared_ptr<Model::Player>& player) {
            // The player's arrival is the awaited answer and cancels the deadline. A null player
            // is no answer and leaves it running.
            if (player) _playAnswer.Set({});
        })
        .AddTo(Disposables);
    Model->Spectate.Subscribe([this] { Spectate(); }).AddTo(Disposables);
    Model->Ratings.Subscribe([this] { _social->Achievements().ShowScoreLeaderBoard(); }).AddTo(Disposables);
}

void UIMainMenuButtonsController::Play() {
    if (State() != UIStateEnum::Opened) return;
    const std::string name = _storage->Get<Storage::SettingsStorage>().NickName.Value();
    const Model::PlayerSkinItem* skin = _config->Skins.GetPlayerSkinOrDefault(_skins->SelectedSkin.Value());
    if (skin == nullptr) {
        Log::Error("No skin is configured, not even the default one: the play request is not sent");
        return;
    }
    auto& random = Services::Get<Random>();
    const Model::PlayerSkinEnum skinId = skin->Skin();
    // Material and colour are drawn anew at each press, so two requests with the same skin may
    // look different.
    const int material = skin->GetRandomMaterialId(random);
    const Color32 colour = skin->GetWorldColor(random);
    auto* network = Services::Find<Net::INetworkManager>();
    // When nothing was sent there is no answer to wait for, so no deadline is started.
    if (!network || !network->SendPacket(Net::RequestPlay(name, skinId, material, colour))) return;
    // Pressing again does not put the deadline off.
    if (_playAnswer.Get()) return;
    _playAnswer.Set(Rx::Timer(kPlayAnswerSeconds, TimeKind::Unscaled).Subscribe([this] {
        // Empties the slot so that a later press can start a new deadline; a spent timer left here
        // would make `Play` return early at the check above.
        _playAnswer.Set({});
        // A player already in play needs no help, and a connection already lost needs no
        // disconnect.
        if (_room->IsPlaying() || !_room->IsConnected()) return;
        Log::Warning("The server did not put the player into play within {} s: reconnecting", kPlayAnswerSeconds);
        if (auto* connection = Services::Find<Net::INetworkManager>()) connection->Disconnect();
    }));
}

void UIMainMenuButtonsController::Spectate() {
    if (State() != UIStateEnum::Opened) return;
    _states->Reset<App::SpectateState>();
}

void UIMainMenuButtonsController::FullscreenClick() {
    Screen& screen = Screen::Current();
    screen.SetFullScreen(!screen.FullScreen());
}

void UIMainMenuButtonsController::OpenClan() {
    if (_clanButtonIsUnlocked) {
        _states->Set<App::ClanState>(StateSwitchFlagsEnum::Simultaneous);
        return;
    }
    // A locked button still responds: the message names the level that unlocks it.
    const std::array<FormatArg, 1> args{std::string(std::to_string(kClanLevel))};
    _events->GodVoice.Execute(Localization::LocalizationKeys::UI::Clan_locked().Localized(args));
}

}  // namespace Mitosa::UI
