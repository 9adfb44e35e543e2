/*
 * Sets up the application's tree in two stages. The constructor makes what must be reachable
 * before the tree exists, and OnConstruct makes the remaining models, registers them all and only
 * then adds the child nodes, so that a child finds its dependencies in the container. After
 * activation a coroutine waits for the settings and leaves behind a subscription that drives the
 * frame rate.
 */
#include "app/root_node.h"

#include "app/game_node.h"
#include "battle/input/pointer_input_node.h"
#include "core/app/application_util.h"
#include "core/app/pool_node.h"
#include "core/gamestate/game_state_manager_node.h"
#include "engine/base/log_failure.h"
#include "engine/scene/application.h"
#include "services/ads/ads_node.h"
#include "services/social/social_node.h"
#include "services/store/in_app_node.h"
#include "storage/battery_saving.h"
#include "storage/settings_storage.h"
#include "ui/manager/ui_manager_node.h"
#include "ui/particles/ui_particle_flow_node.h"

namespace Mitosa::App {

RootNode::RootNode(Model::AppContext context, std::unique_ptr<Core::FacadeNode<Core::IUIManager>> screens)
    : GameModel(std::make_unique<Model::GameModel>()),
      NetworkModel(std::make_unique<Model::NetworkModel>()),
      ServerListModel(std::make_unique<Model::ServerListModel>()),
      AccountInfoModel(std::make_unique<Model::AccountInfoModel>()),
      RoomModel(std::make_unique<Model::RoomModel>()),
      Boosts(std::make_unique<Model::BoostModel>()),
      Friends(std::make_unique<Model::FriendsModel>()),
      ScreenBlock(std::make_unique<Model::ScreenBlockModel>()),
      _appContext(std::move(context)),
      _pendingStorage(std::make_unique<Storage::LocalStorage>()),
      _pendingScreens(std::move(screens)) {
    // Taken while the pointer is still here; it stays valid after ownership moves into the tree,
    // when the pending pointer becomes null.
    Storage = _pendingStorage.get();
    // Uses the member, because the context parameter has already been moved from.
    if (!_pendingScreens) _pendingScreens = std::make_unique<UI::UIManagerNode>(_appContext);
}

RootNode::~RootNode() = default;

void RootNode::OnConstruct() {
    if (BeforeConstruct) BeforeConstruct(*this);
    _camera = std::make_unique<Model::CameraModel>();
    _camera->BattleCamera = _appContext.WorldCamera;
    _camera->UICamera = _appContext.UICamera;
    RegisterInChildren(_camera.get());
    // Registered under the interface type, so nodes ask for the updater without knowing this
    // class.
    RegisterInChildren<Core::IUpdater>(this);
    _coreEvents = std::make_unique<Model::CoreEvents>(_resolution);
    RegisterInChildren(_coreEvents.get());
    RegisterInChildren(GameModel.get());
    RegisterInChildren(NetworkModel.get());
    RegisterInChildren(ServerListModel.get());
    // Built over the server-list model's own list, so that model must exist first; the constructor
    // has made it.
    _roomList = std::make_unique<Model::RoomListModel>(ServerListModel->ServerList);
    RegisterInChildren(_roomList.get());
    RegisterInChildren(AccountInfoModel.get());
    _emoticons = std::make_unique<Model::EmoticonModel>();
    RegisterInChildren(_emoticons.get());
    _clan = std::make_unique<Model::ClanModel>();
    RegisterInChildren(_clan.get());
    RegisterInChildren(RoomModel.get());
    _shop = std::make_unique<Model::ShopModel>();
    RegisterInChildren(_shop.get());
    _playerSkins = std::make_unique<Model::PlayerSkinsModel>();
    RegisterInChildren(_playerSkins.get());
    RegisterInChildren(Boosts.get());
    RegisterInChildren(Friends.get());
    RegisterInChildren(ScreenBlock.get());
    _socialAccounts = std::make_unique<Model::SocialAccountModel>();
    RegisterInChildren(_socialAccounts.get());
    _input = std::make_unique<Model::InputModel>();
    RegisterInChildren(_input.get());
    _cinematicCamera = std::make_unique<Model::CinematicCameraModel>();
    RegisterInChildren(_cinematicCamera.get());

    // This move and that of the screens below empty their pending pointers, so the tree can be
    // constructed only once for each root.
    AddNode(std::move(_pendingStorage));
    AddNode(std::make_unique<Battle::PointerInputNode>());
    AddNode(std::make_unique<Core::PoolNode>());
    AddNode(std::make_unique<Core::GameStateManagerNode>(this));
    AddNode(std::move(_pendingScreens));
    AddNode(std::make_unique<UI::UIParticleFlowNode>());
    AddNode(std::make_unique<Platform::SocialNode>());
    AddNode(std::make_unique<Platform::InAppNode>());
    AddNode(std::make_unique<Platform::AdsNode>());
    // Its activation requests the first game state, so the nodes that states rely on, such as the
    // state manager and the screens, are added before it.
    AddNode(std::make_unique<GameNode>());
}

void RootNode::OnAfterActivate() {
    Application::Current().RunInBackground = true;
    // On WebGL the frame rate is left alone, though running in the background is still switched
    // on.
    if (Core::ApplicationUtil::Platform() == Core::RuntimePlatform::WebGLPlayer) return;
    _frameRateBinding = LogFailure(BindFrameRate());
}

Task<> RootNode::BindFrameRate() {
    Storage::SettingsStorage* settings =
        co_await Resolve<Storage::ILocalStorage>()->GetAsync<Storage::SettingsStorage>();
    // The subscription is kept in the node's disposables, so later changes of the setting still
    // reach the engine after this coroutine has ended. A high level gives 60 frames a second, the
    // others 30.
    settings->BatterySaving
        .Subscribe([](Storage::BatterySavingEnum level) {
            Application::Current().TargetFrameRate =
                Storage::BatterySavingHelper::IsHighFps(level) ? kHighFrameRate : kBatterySavingFrameRate;
        })
        .AddTo(Disposables);
}

}  // namespace Mitosa::App
