// The accounts the server knows, kept in memory for as long as it runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "devserver/options.h"
#include "devserver/server_packets.h"
#include "devserver/shop.h"

namespace Mitosa::DevServer {

struct Account {
    std::int32_t Coins = 0;
    std::int32_t Level = 1;
    std::int64_t Experience = 0;
    std::int32_t ChatRights = 0;
    std::string LastName;
    std::int32_t SelectedSkin = 0;
    Belongings Goods;
    /// 0 for no clan.
    std::int32_t ClanId = 0;
    std::int32_t ClanPermissions = 0;
    /// The id of the account's latest log-in, which the chat names it by; 0 before one.
    std::int32_t PlayerId = 0;

    ProfileCard Profile() const;
};

/// Accounts by the credential the client logs in with. An unknown credential opens a new account with the
/// starting values of the options.
class AccountBook {
public:
    explicit AccountBook(const ServerOptions& options) : _options(options) {}

    Account& LogIn(const std::string& credential);
    std::size_t Count() const { return _accounts.size(); }
    /// The account of that credential, or null when nobody has logged in with it.
    const Account* Find(const std::string& credential) const;
    /// Adds earnings; gives true when the account went up a level.
    static bool Earn(Account& account, std::int32_t coins, std::int64_t experience);
    /// The experience at which `level` begins, and the experience that takes an account past it, on the client's
    /// scale; levels outside 1 to 100 count as the nearest of those.
    static std::int64_t ExperienceToReach(std::int32_t level);
    static std::int64_t ExperienceToLeave(std::int32_t level);

private:
    ServerOptions _options;
    std::map<std::string, Account> _accounts;
};

}  // namespace Mitosa::DevServer
