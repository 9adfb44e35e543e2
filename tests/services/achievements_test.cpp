// The leaderboard and the mass achievements: thresholds, one report per device, retries and failed sign-ins.
#include <gtest/gtest.h>

#include "services/achievements/achievements_node.h"
#include "social_fixture.h"

namespace Mitosa::Platform::Testing {
namespace {

class AchievementsTest : public SocialFixture {
protected:
    // Every test gets a new fixture object, so the services are already started when its body
    // begins.
    AchievementsTest() { Start(); }

    Model::IAchievements& Achievements() { return _root->Social->Achievements(); }
    // The first count ids in configured order, taken from a copy. A count beyond the configured
    // number would pad the result with empty strings.
    std::vector<std::string> Ids(std::size_t count) {
        std::vector<std::string> ids = PlatformServicesConfig::Current().GetMassAchievementIds();
        ids.resize(count);
        return ids;
    }
};

TEST_F(AchievementsTest, AScoreIsPostedAndUnlocksEveryThresholdItReaches) {
    const std::string leaderboard = PlatformServicesConfig::Current().LeaderboardId;
    ASSERT_FALSE(leaderboard.empty());
    const struct {
        int Score;
        std::size_t Unlocked;
    } cases[] = {{999, 0}, {1000, 1}, {8000, 3}, {24999, 4}, {25000, 5}};
    // Thresholds are inclusive: 999 unlocks nothing and 1000 the first, while 24999 stops at four
    // and 25000 reaches the fifth.
    for (const auto& [score, unlocked] : cases) {
        SCOPED_TRACE(score);
        // Stored unlocks are cleared for each case, as they would otherwise suppress the reports
        // expected from the next score.
        _root->Storage->Achievements.AchievementsUnlocked.Clear();
        Games->Scores.clear();
        Games->Progress.clear();
        Achievements().CommitScore(score);
        ASSERT_EQ(Games->Scores.size(), 1u);
        EXPECT_EQ(Games->Scores[0], std::make_pair(leaderboard, std::int64_t{score}));
        EXPECT_EQ(Games->Progress, Ids(unlocked));
    }
    // Once stored, an achievement is not reported again.
    Games->Progress.clear();
    // The last case stored all five, so nothing is left to report. The score itself is still
    // posted, making two.
    Achievements().CommitScore(30000);
    EXPECT_TRUE(Games->Progress.empty());
    EXPECT_EQ(Games->Scores.size(), 2u);
}

TEST_F(AchievementsTest, AFailedUnlockIsTriedAgainAtTheNextCommit) {
    Games->UnlocksSucceed = false;
    Achievements().CommitScore(3000);
    EXPECT_EQ(Games->Progress, Ids(2));
    // An unlock is stored only after it succeeds, so the same score reports both again later.
    EXPECT_EQ(_root->Storage->Achievements.AchievementsUnlocked.Count(), 0u);
    Games->UnlocksSucceed = true;
    Games->Progress.clear();
    Achievements().CommitScore(3000);
    EXPECT_EQ(Games->Progress, Ids(2));
    EXPECT_EQ(_root->Storage->Achievements.AchievementsUnlocked.Count(), 2u);
}

TEST_F(AchievementsTest, AFailedSignInPostsAndShowsNothing) {
    Games->SignInSucceeds = false;
    Achievements().CommitScore(30000);
    Achievements().ShowScoreLeaderBoard();
    EXPECT_TRUE(Games->Scores.empty());
    EXPECT_TRUE(Games->Progress.empty());
    EXPECT_TRUE(Games->Shown.empty());
    // The failed sign-in is not held against later calls: the leaderboard opens at the next
    // request.
    Games->SignInSucceeds = true;
    Achievements().ShowScoreLeaderBoard();
    EXPECT_EQ(Games->Shown, std::vector<std::string>{PlatformServicesConfig::Current().LeaderboardId});
}

}  // namespace
}  // namespace Mitosa::Platform::Testing
