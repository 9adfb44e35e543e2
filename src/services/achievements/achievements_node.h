// The leaderboard of best masses and the five mass achievements.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/nodes/facade_node.h"
#include "model/facades/social.h"
#include "storage/achievements_storage.h"
#include "storage/local_storage.h"

namespace Mitosa::Platform {

/// Signs in to the games service when asked to post or show, and does nothing when that fails. An achievement is
/// reported once per device: its id is stored once the platform confirms it, and a failed report is tried again
/// at the next commit that reaches it. A commit that comes before the storage is read waits for it.
class AchievementsNode final : public Core::FacadeNode<Model::IAchievements>, public Model::IAchievements {
public:
    /// The scores at which the mass achievements unlock, lowest first.
    static constexpr std::array<std::int32_t, 5> kMassThresholds{1000, 3000, 8000, 15000, 25000};

    void CommitScore(int hiScore) override;
    void ShowScoreLeaderBoard() override;

    void TryInit(std::function<void(bool)> callback);
    void ReportHiScore(int score);
    void TryUnlockMassAchievement(int score);
    void UnlockAchievement(const std::string& id);
    void ShowLeaderBoard();

protected:
    void OnConstruct() override { RegisterInParent(this); }
    Task<> OnActivate() override;
    void OnDispose() override { _alive.reset(); }

private:
    Storage::AchievementsStorage* _achievementsStorage = nullptr;
    /// Scores committed before the storage was read.
    std::vector<int> _waitingScores;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    Injected<Storage::ILocalStorage> _localStorage;

    REFLECT_INJECTABLE(AchievementsNode, (Core::FacadeNode<Model::IAchievements>, Model::IAchievements), (), (),
                       (_localStorage))
};

}  // namespace Mitosa::Platform
