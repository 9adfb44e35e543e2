// The node that is on while the main menu is shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/nodes/node.h"
#include "model/facades/social.h"
#include "model/room/game_model.h"
#include "model/room/room_model.h"

namespace Mitosa::App {

/// Derives the menu's game phase from the room's connection, sends the packets held for the joined room once it
/// is online, and submits the best mass of the last battle to the leaderboard and to the stored best score. Each
/// activation subscribes afresh and each deactivation lets go.
class MainMenuNode final : public Core::Node {
public:
    /// The preference that keeps the best mass submitted from this device.
    static constexpr std::string_view kMaxScoreKey = "MaxScore";
    /// A best mass from here up is submitted.
    static constexpr std::int32_t kLowestSubmittedScore = 1000;
    /// A best mass above this goes neither to the leaderboard nor to the stored best score.
    static constexpr std::int32_t kHighestCredibleScore = 149999;
    /// A best mass above this (strictly) is announced to the score sharing.
    static constexpr std::int32_t kAnnouncedAbove = 1000;
    /// The leaderboard hears of a score this long after it is submitted.
    static constexpr double kCommitDelaySeconds = 1.0;

    void SubmitHiScore(std::int32_t hiScore);
    void TakeScreenShotOfNewRecord(std::int32_t score);

protected:
    void OnConstruct() override {}
    Task<> OnActivate() override;
    void OnDispose() override;

private:
    void OnRoomConnectionState(Model::RoomConnectionStateEnum state);

    Injected<Model::ISocial> _social;
    Injected<Model::GameModel> _gameModel;
    Injected<Model::RoomModel> _roomModel;
    /// The leaderboard's delayed commit outlives a switch-off, but not the node: it holds only a weak view of this.
    std::shared_ptr<Model::ISocial*> _lifetime = std::make_shared<Model::ISocial*>(nullptr);

    REFLECT_INJECTABLE(MainMenuNode, (Core::Node), (), (), (_social, _gameModel, _roomModel))
};

}  // namespace Mitosa::App
