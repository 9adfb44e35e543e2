#include "devserver/accounts.h"

#include <limits>

namespace Mitosa::DevServer {
namespace {

constexpr std::int64_t kExperiencePerLevel = 1000;
constexpr std::int32_t kMaxLevel = 100;

}  // namespace

ProfileCard Account::Profile() const {
    return {.Coins = Coins,
            .Level = Level,
            .Experience = Experience,
            .LastName = LastName,
            .SelectedSkin = SelectedSkin,
            .VideosLeft = 3};
}

Account& AccountBook::LogIn(const std::string& credential) {
    const auto [entry, added] = _accounts.try_emplace(credential);
    if (added) {
        entry->second.Coins = _options.Coins;
        entry->second.Level = _options.Level;
        entry->second.ChatRights = _options.ChatRights;
    }
    return entry->second;
}

bool AccountBook::Earn(Account& account, std::int32_t coins, std::int64_t experience) {
    const std::int64_t balance = std::int64_t{account.Coins} + coins;
    account.Coins =
        static_cast<std::int32_t>(std::min<std::int64_t>(balance, std::numeric_limits<std::int32_t>::max()));
    account.Experience += experience;
    bool levelled = false;
    while (account.Level < kMaxLevel && account.Experience >= ExperienceToLeave(account.Level)) {
        ++account.Level;
        levelled = true;
    }
    return levelled;
}

std::int64_t AccountBook::ExperienceToLeave(std::int32_t level) {
    return kExperiencePerLevel * level * (level + 1) / 2;
}

}  // namespace Mitosa::DevServer
