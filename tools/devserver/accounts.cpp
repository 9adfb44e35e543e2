/*
 * Keeps the game accounts by credential and applies what they earn. LogIn creates an account on
 * first use and Find only looks one up, while Earn adds coins and experience and raises the level.
 * Levels follow a table of experience totals that is built once; the two ExperienceTo functions
 * turn a level into an index into it, and both LogIn and Earn rely on them, so level and
 * experience stay on one scale.
 */
#include "devserver/accounts.h"

#include <algorithm>
#include <array>
#include <limits>

namespace Mitosa::DevServer {
namespace {

constexpr std::int32_t kMaxLevel = 100;
constexpr std::int64_t kFirstStep = 5000;
constexpr float kStepGrowth = 1.15f;

/// The client's level scale: entry k is where level k + 2 begins, each step 15% above the last, grown in single
/// precision and cut to a whole number.
const std::array<std::int64_t, kMaxLevel + 1>& LevelStarts() {
    static const std::array<std::int64_t, kMaxLevel + 1> table = [] {
        std::array<std::int64_t, kMaxLevel + 1> entries{};
        std::int64_t step = kFirstStep;
        entries[0] = kFirstStep;
        for (std::size_t i = 1; i < entries.size(); ++i) {
            // The step is cut before it grows again, so the cuts carry on: 5000, 5750, then 6612
            // from 6612.5, giving starts of 5000, 10750 and 17362. Other rounding or precision
            // could shift the later levels.
            step = static_cast<std::int64_t>(static_cast<float>(step) * kStepGrowth);
            entries[i] = entries[i - 1] + step;
        }
        return entries;
    }();
    return table;
}

}  // namespace

// The count of videos is clamped before it is narrowed to a byte; without that, 256 would wrap to
// 0.
ProfileCard Account::Profile() const {
    return {.Coins = Coins,
            .Level = Level,
            .Experience = Experience,
            .LastName = LastName,
            .SelectedSkin = SelectedSkin,
            .VideosLeft = static_cast<std::uint8_t>(std::clamp(Goods.VideosLeft, 0, 255)),
            .Smiles = Goods.Smiles,
            .SkinsUnlocked = Goods.SkinsUnlocked,
            .Skins = Goods.Skins,
            .Boosts = Shop::BoostSecondsLeft(Goods),
            .ClanId = ClanId,
            .ClanPermissions = ClanPermissions};
}

Account& AccountBook::LogIn(const std::string& credential) {
    const auto [entry, added] = _accounts.try_emplace(credential);
    // Only a new account takes the options. Its experience is set to where its level begins, 10750
    // for level 3, so that the next earnings count from there.
    if (added) {
        entry->second.Coins = _options.Coins;
        entry->second.Level = _options.Level;
        entry->second.Experience = ExperienceToReach(_options.Level);
        entry->second.ChatRights = _options.ChatRights;
    }
    return entry->second;
}

const Account* AccountBook::Find(const std::string& credential) const {
    const auto found = _accounts.find(credential);
    return found != _accounts.end() ? &found->second : nullptr;
}

bool AccountBook::Earn(Account& account, std::int32_t coins, std::int64_t experience) {
    // Added in 64 bits so that the sum cannot overflow before it is capped at the 32-bit maximum.
    const std::int64_t balance = std::int64_t{account.Coins} + coins;
    account.Coins =
        static_cast<std::int32_t>(std::min<std::int64_t>(balance, std::numeric_limits<std::int32_t>::max()));
    account.Experience += experience;
    bool levelled = false;
    // One reward can pass several levels: 12000 experience at level 1 with none before passes 5000
    // and 10750 and stops at level 3. The level check is what ends the loop at 100, since
    // ExperienceToLeave clamps its argument; experience itself goes on growing.
    while (account.Level < kMaxLevel && account.Experience >= ExperienceToLeave(account.Level)) {
        ++account.Level;
        levelled = true;
    }
    return levelled;
}

// Level 1 begins at 0 and has no table entry, so level 2 reads entry 0. Levels outside 1 to 100
// are clamped.
std::int64_t AccountBook::ExperienceToReach(std::int32_t level) {
    const std::int32_t held = std::clamp(level, 1, kMaxLevel);
    return held >= 2 ? LevelStarts()[static_cast<std::size_t>(held - 2)] : 0;
}

// Below the top level this equals ExperienceToReach of the next one: leaving level 1 and reaching
// level 2 both take 5000.
std::int64_t AccountBook::ExperienceToLeave(std::int32_t level) {
    return LevelStarts()[static_cast<std::size_t>(std::clamp(level, 1, kMaxLevel) - 1)];
}

}  // namespace Mitosa::DevServer
