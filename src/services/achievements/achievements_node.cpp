/*
 * Posts scores to the platform's games service and unlocks the mass achievements that a score has
 * reached. A committed score waits in a queue until the stored list of unlocked ids is read, then
 * passes through sign-in, the leaderboard report and the threshold walk. The stored list keeps
 * confirmed achievements from being reported again.
 */
#include "services/achievements/achievements_node.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/sdk/play_games.h"
#include "services/platform_config.h"

namespace Mitosa::Platform {
namespace {

constexpr double kUnlocked = 100.0;

}  // namespace

Task<> AchievementsNode::OnActivate() {
    _achievementsStorage = co_await _localStorage->GetAsync<Storage::AchievementsStorage>();
    // The queue is emptied before the walk, so a score that CommitScore had to queue again would
    // not grow the list being walked.
    for (const int score : std::exchange(_waitingScores, {})) CommitScore(score);
}

void AchievementsNode::TryInit(std::function<void(bool)> callback) {
    IPlayGames* games = PlayGames::Find();
    if (!games) {
        callback(false);
        return;
    }
    if (games->IsAuthenticated()) {
        callback(true);
        return;
    }
    games->Authenticate(
        [alive = std::weak_ptr(_alive), callback = std::move(callback)](bool success, const std::string&) {
            if (!alive.expired()) callback(success);
        });
}

void AchievementsNode::CommitScore(int hiScore) {
    if (!_achievementsStorage) {
        _waitingScores.push_back(hiScore);
        return;
    }
    TryInit([this, hiScore](bool signedIn) {
        if (!signedIn) return;
        ReportHiScore(hiScore);
        TryUnlockMassAchievement(hiScore);
    });
}

void AchievementsNode::ShowScoreLeaderBoard() {
    TryInit([this](bool signedIn) {
        if (signedIn) ShowLeaderBoard();
    });
}

void AchievementsNode::ReportHiScore(int score) {
    if (IPlayGames* games = PlayGames::Find()) {
        games->ReportScore(score, PlatformServicesConfig::Current().LeaderboardId, [](bool) {});
    }
}

void AchievementsNode::TryUnlockMassAchievement(int score) {
    const std::vector<std::string> ids = PlatformServicesConfig::Current().GetMassAchievementIds();
    // The thresholds ascend, so the walk ends at the first one not reached: a score of 9000 passes
    // 1000, 3000 and 8000 and stops at 15000. Ids are matched to thresholds by position, so their
    // order in the config matters.
    for (std::size_t i = 0; i < kMassThresholds.size() && score >= kMassThresholds[i]; ++i) {
        if (i >= ids.size()) {
            Log::Error("Mass achievement {} has no id in {}", i + 1, PlatformServicesConfig::kAssetPath);
            return;
        }
        UnlockAchievement(ids[i]);
    }
}

void AchievementsNode::UnlockAchievement(const std::string& id) {
    if (!_achievementsStorage) return;
    const auto& unlocked = _achievementsStorage->AchievementsUnlocked;
    if (std::find(unlocked.begin(), unlocked.end(), id) != unlocked.end()) return;
    IPlayGames* games = PlayGames::Find();
    if (!games) return;
    games->ReportProgress(id, kUnlocked, [alive = std::weak_ptr(_alive), this, id](bool success) {
        if (alive.expired() || !success || !_achievementsStorage) return;
        auto& stored = _achievementsStorage->AchievementsUnlocked;
        // Searched again because two commits can both report the same id before either is
        // confirmed; the second confirmation must not store it twice.
        if (std::find(stored.begin(), stored.end(), id) == stored.end()) stored.Add(id);
    });
}

void AchievementsNode::ShowLeaderBoard() {
    if (IPlayGames* games = PlayGames::Find()) games->ShowLeaderboard(PlatformServicesConfig::Current().LeaderboardId);
}

}  // namespace Mitosa::Platform
