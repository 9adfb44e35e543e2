/*
 * Follows the room's connection and the best mass through subscriptions that last as long as one
 * activation. The best mass found on activation is submitted directly, while the subscription to
 * it feeds only the announcement.
 */
#include "app/main_menu_node.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/io/preferences.h"
#include "foundation/rx/timers.h"
#include "net/manager/network_manager_api.h"
#include "services/sharing/social_web_manager.h"

namespace Mitosa::App {

Task<> MainMenuNode::OnActivate() {
    _roomModel->RoomConnectionState
        .Subscribe([this](Model::RoomConnectionStateEnum state) { OnRoomConnectionState(state); })
        .AddTo(DeactivateDisposables);
    SubmitHiScore(_gameModel->MaxMass.Value());
    _gameModel->MaxMass.Subscribe([this](std::int32_t mass) { TakeScreenShotOfNewRecord(mass); })
        .AddTo(DeactivateDisposables);
    co_return;
}

void MainMenuNode::OnDispose() {
    // Drops the node's strong pointer, so a commit still waiting on its timer finds nothing to
    // lock and does nothing.
    _lifetime.reset();
}

void MainMenuNode::OnRoomConnectionState(Model::RoomConnectionStateEnum state) {
    switch (state) {
        case Model::RoomConnectionStateEnum::Disconnected:
            break;
        case Model::RoomConnectionStateEnum::LoadingData:
            _gameModel->GameState.SetValue(Model::GameStateEnum::MenuNetConnected);
            break;
        case Model::RoomConnectionStateEnum::Online:
            _gameModel->GameState.SetValue(Model::GameStateEnum::MenuRoomJoined);
            if (auto* network = Services::Find<Net::INetworkManager>()) {
                network->SendScheduled();
            } else {
                Log::Error("The room is online but there is no network manager to send the held packets");
            }
            break;
    }
}

void MainMenuNode::SubmitHiScore(std::int32_t hiScore) {
    if (hiScore < kLowestSubmittedScore) return;
    // Stands before the upper limit, so a mass of 150000 still gets this call but is neither
    // committed nor stored, while 149999 goes all the way.
    Platform::SocialWebManager::Finish();
    if (hiScore > kHighestCredibleScore) return;

    *_lifetime = _social.Get();
    Rx::Timer(kCommitDelaySeconds).Subscribe([lifetime = std::weak_ptr(_lifetime), hiScore] {
        const std::shared_ptr<Model::ISocial*> social = lifetime.lock();
        // Two checks are needed: the node may be gone, or the pointer it kept may be null.
        if (social && *social) (*social)->Achievements().CommitScore(hiScore);
    });

    Preferences& preferences = Services::Get<Preferences>();
    const int stored = preferences.GetInt(kMaxScoreKey, 0);
    // A missing record reads as 0, and an equal score leaves the stored one untouched.
    if (hiScore > stored) preferences.SetInt(kMaxScoreKey, hiScore);
}

void MainMenuNode::TakeScreenShotOfNewRecord(std::int32_t score) {
    if (score > kAnnouncedAbove) Platform::SocialWebManager::NewRecord(score);
}

}  // namespace Mitosa::App
