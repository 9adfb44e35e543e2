// The menu's button bar: Play and Spectate, and the doors to the shop, friends, clan, chat and settings.
#pragma once

#include "binding/command_property.h"
#include "binding/properties.h"
#include "core/gamestate/game_state_model.h"
#include "foundation/rx/serial_disposable.h"
#include "model/account/account_info_model.h"
#include "model/account/clan_model.h"
#include "model/account/player_skins_model.h"
#include "model/facades/social.h"
#include "model/room/core_events.h"
#include "model/room/room_model.h"
#include "model/room/server_list_model.h"
#include "storage/local_storage.h"
#include "ui/manager/ui_base_controller.h"

namespace Mitosa::Model {
class GameConfigSingleton;
}

namespace Mitosa::UI {

class UIMainMenuButtonsModel final : public UIBaseCanvasModel {
public:
    Binding::CommandProperty<> Play;
    Binding::CommandProperty<> Spectate;
    Binding::CommandProperty<> Settings;
    Binding::CommandProperty<> Shop;
    Binding::CommandProperty<> Friends;
    Binding::CommandProperty<> Clan;
    Binding::CommandProperty<> Chat;
    Binding::CommandProperty<> Ratings;
    Binding::CommandProperty<> Fullscreen;
    /// The room connection is online: Play, Spectate, Clan and Chat need it.
    Binding::BoolProperty IsOnline;
    Binding::BoolProperty IsClanButtonUnlocked;
    /// The server list names a chat service.
    Binding::BoolProperty IsChatAvailable;
    /// Online with a chat service: the chat button works.
    Binding::BoolProperty IsChatEnabled;
    Binding::BoolProperty IsFullscreenAvailable;

    UILayerEnum Layer() const override { return UILayerEnum::Common; }

    REFLECT_TARGET(UIMainMenuButtonsModel, (UIBaseCanvasModel),
                   (Play, Spectate, Settings, Shop, Friends, Clan, Chat, Ratings, Fullscreen, IsOnline,
                    IsClanButtonUnlocked, IsChatAvailable, IsChatEnabled, IsFullscreenAvailable),
                   (), ())
};

/// Play sends the play request and Spectate starts watching, both only while the bar is `Opened`, so a press
/// during its opening or closing does nothing; the battle begins when the server adds the player to the room.
/// A room that still has not added the own player `kPlayAnswerSeconds` after the last press is out of step with
/// the client (the server knows the player by another id than the one the client was told): the connection is
/// dropped, so that a fresh log-in sets both sides straight. The other buttons switch state whenever they are
/// pressed.
class UIMainMenuButtonsController final : public UIBaseController<UIMainMenuButtonsModel> {
public:
    /// Clans open at this level, or with a clan at any level.
    static constexpr int kClanLevel = 5;
    static constexpr double kPlayAnswerSeconds = 10.0;

    void Play();
    void Spectate();
    /// Opens the clan screen, or says in a toast why it is locked.
    void OpenClan();
    /// Asks the platform to enter or leave full screen. The bar shows no button for it (`IsFullscreenAvailable`
    /// stays false): the window has its own key.
    void FullscreenClick();

protected:
    void OnModelSet() override;

private:
    Injected<Model::ServerListModel> _serverList;
    Injected<Model::AccountInfoModel> _account;
    Injected<Model::ClanModel> _clan;
    Injected<Model::RoomModel> _room;
    Injected<Core::IGameStateModel> _states;
    Injected<Storage::ILocalStorage> _storage;
    Injected<Model::PlayerSkinsModel> _skins;
    Injected<Model::CoreEvents> _events;
    Injected<Model::ISocial> _social;
    const Model::GameConfigSingleton* _config = nullptr;
    bool _clanButtonIsUnlocked = false;
    /// Runs from a play request until the own player comes.
    Rx::SerialDisposable _playAnswer;

    REFLECT_INJECTABLE(UIMainMenuButtonsController, (UIBaseController<UIMainMenuButtonsModel>), (), (),
                       (_serverList, _account, _clan, _room, _states, _storage, _skins, _events, _social))
};

}  // namespace Mitosa::UI
