// The root of the application's node tree: it owns the shared models and adds the top-level nodes.
#pragma once

#include <functional>
#include <memory>

#include "core/gamestate/ui_manager.h"
#include "core/nodes/facade_node.h"
#include "core/nodes/root_updater_node.h"
#include "model/account/account_info_model.h"
#include "model/account/boost_model.h"
#include "model/account/clan_model.h"
#include "model/account/emoticon_model.h"
#include "model/account/friends_model.h"
#include "model/account/player_skins_model.h"
#include "model/account/shop_model.h"
#include "model/account/social_account_model.h"
#include "model/app/app_access.h"
#include "model/room/camera_models.h"
#include "model/room/core_events.h"
#include "model/room/game_model.h"
#include "model/room/input_model.h"
#include "model/room/network_model.h"
#include "model/room/room_list_model.h"
#include "model/room/room_model.h"
#include "model/room/screen_block_model.h"
#include "model/room/server_list_model.h"
#include "model/room/ui_resolution_helper.h"
#include "storage/local_storage.h"

namespace Mitosa::App {

/// Makes the eight models that the application also hands out statically as soon as it exists; registers every
/// shared model, and itself as the tree's updater, in its container; then adds the storage, the input, the
/// pools, the game states, the screens, the reward flows, the platform services and last the game. Once the tree
/// is up it keeps the application running in the background and binds the frame rate to the stored battery
/// saving (when the settings cannot be read, that is logged and the engine's rate stays). It lives as long as the
/// application and owns its models, which outlive every node.
class RootNode final : public Core::RootUpdaterNode {
public:
    static constexpr int kHighFrameRate = 60;
    static constexpr int kBatterySavingFrameRate = 30;

    /// The screen manager's node is the real one unless `screens` gives another, as a test does.
    explicit RootNode(Model::AppContext context, std::unique_ptr<Core::FacadeNode<Core::IUIManager>> screens = nullptr);
    ~RootNode() override;

    std::unique_ptr<Model::GameModel> GameModel;
    std::unique_ptr<Model::NetworkModel> NetworkModel;
    std::unique_ptr<Model::ServerListModel> ServerListModel;
    std::unique_ptr<Model::AccountInfoModel> AccountInfoModel;
    std::unique_ptr<Model::RoomModel> RoomModel;
    std::unique_ptr<Model::BoostModel> Boosts;
    std::unique_ptr<Model::FriendsModel> Friends;
    std::unique_ptr<Model::ScreenBlockModel> ScreenBlock;
    /// Called first when the tree is constructed. A service registered in the root's container there is found
    /// before the tree's own, as a test's stand-in for a platform service is.
    std::function<void(RootNode&)> BeforeConstruct;
    /// Made with the root and added as its first child when the tree is constructed.
    Storage::LocalStorage* Storage = nullptr;

    /// The engine's watch of the screen, which the screens follow too; the application events hand out its streams.
    Model::UIResolutionHelper& Resolution() { return _resolution; }

protected:
    void OnConstruct() override;
    void OnAfterActivate() override;

private:
    Task<> BindFrameRate();

    Model::AppContext _appContext;
    Model::UIResolutionHelper& _resolution = Model::UIResolutionHelper::Current();
    std::unique_ptr<Storage::LocalStorage> _pendingStorage;
    std::unique_ptr<Core::FacadeNode<Core::IUIManager>> _pendingScreens;
    /// The models made while the tree is constructed, in the order they are registered.
    std::unique_ptr<Model::CameraModel> _camera;
    std::unique_ptr<Model::CoreEvents> _coreEvents;
    std::unique_ptr<Model::RoomListModel> _roomList;
    std::unique_ptr<Model::EmoticonModel> _emoticons;
    std::unique_ptr<Model::ClanModel> _clan;
    std::unique_ptr<Model::ShopModel> _shop;
    std::unique_ptr<Model::PlayerSkinsModel> _playerSkins;
    std::unique_ptr<Model::SocialAccountModel> _socialAccounts;
    std::unique_ptr<Model::InputModel> _input;
    std::unique_ptr<Model::CinematicCameraModel> _cinematicCamera;
    Task<> _frameRateBinding;

    REFLECT_INJECTABLE(RootNode, (Core::RootUpdaterNode), (), (), ())
};

}  // namespace Mitosa::App
