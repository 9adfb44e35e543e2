// Accounts open with the options' values and climb levels with experience.
#include <gtest/gtest.h>

#include <limits>

#include "devserver/accounts.h"

namespace Mitosa::DevServer {
namespace {

TEST(Accounts, OpenWithTheOptionsAndClimbLevelsWithExperience) {
    AccountBook book({.Level = 5, .Coins = 10, .ChatRights = 7});
    Account& account = book.LogIn("device");
    EXPECT_EQ(account.Level, 5);
    EXPECT_EQ(account.Coins, 10);
    EXPECT_EQ(account.ChatRights, 7);
    EXPECT_EQ(&book.LogIn("device"), &account);
    EXPECT_NE(&book.LogIn("other"), &account);

    EXPECT_EQ(account.Experience, AccountBook::ExperienceToReach(5));
    EXPECT_EQ(AccountBook::ExperienceToReach(5), 24965) << "the client's scale";
    EXPECT_EQ(AccountBook::ExperienceToLeave(4), AccountBook::ExperienceToReach(5));

    EXPECT_FALSE(AccountBook::Earn(account, 5, AccountBook::ExperienceToLeave(5) - 1 - account.Experience));
    EXPECT_EQ(account.Coins, 15);
    EXPECT_TRUE(AccountBook::Earn(account, 0, 1));
    EXPECT_EQ(account.Level, 6);
    // Several levels at once, and a balance that stops at the most its field holds.
    const std::int64_t toNine = AccountBook::ExperienceToLeave(8) - account.Experience;
    EXPECT_TRUE(AccountBook::Earn(account, std::numeric_limits<std::int32_t>::max(), toNine));
    EXPECT_EQ(account.Level, 9);
    EXPECT_EQ(account.Coins, std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace Mitosa::DevServer
