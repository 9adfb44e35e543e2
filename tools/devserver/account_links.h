// Which game account each social-network account is linked to, and the answers to the client's link requests.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/accounts.h"
#include "devserver/server_packets.h"

namespace Mitosa::Net {
class PacketReader;
}

namespace Mitosa::DevServer {

/// The client's request to link a social account: a dry run first, then the action chosen.
struct LinkRequest {
    enum class Action : std::uint8_t { DryRun = 0, AcceptLocal = 1, AcceptRemote = 2, Swap = 3, Add = 4 };

    Action Kind = Action::DryRun;
    std::uint8_t Network = 0;
    std::string UserId;
    /// A credential: never logged.
    std::string AccessToken;
    std::string FullName;
};

struct UnlinkRequest {
    std::uint8_t Network = 0;
};

/// Reads the bodies of the two requests after their id bytes; throws the reader's error for a short body or an
/// unknown action.
LinkRequest ReadLinkRequest(Net::PacketReader& reader);
UnlinkRequest ReadUnlinkRequest(Net::PacketReader& reader);

/// A social account belongs to at most one game account. The dry run tells the client what linking would do:
/// the account is already this one's (linked), nobody's (not exists: the client adds it), a guest's choice
/// between its own progress and the other account's (exists: merge), or, for an account that has links of its
/// own, a switch to the other account (swap). Taking the other account answers with its credential, which the
/// client logs in with from then on. A request without a user or a token is refused, since no network would
/// vouch for it.
class AccountLinks {
public:
    enum class Result : std::int32_t { Linked = 0, Exists = 1, Swap = 2, NotExists = 3, UnknownError = 10 };

    struct Link {
        std::string UserId;
        std::string FullName;
    };

    /// The frames that answer `request` from the account logged in with `credential`: the link result, and the
    /// account's links when they changed.
    std::vector<Frame> Answer(const AccountBook& accounts, const std::string& credential, const LinkRequest& request);
    std::vector<Frame> Answer(const std::string& credential, const UnlinkRequest& request);
    /// The account's links, for the log-in; none for an account without any.
    std::optional<Frame> InfoOnLogIn(const std::string& credential) const;

    /// The account's links by network.
    const std::map<std::uint8_t, Link>& Of(const std::string& credential) const;

private:
    void Attach(const std::string& credential, const LinkRequest& request);
    Frame Info(const std::string& credential) const;

    /// (network, social user) -> the credential of the game account that owns it.
    std::map<std::pair<std::uint8_t, std::string>, std::string> _owners;
    std::map<std::string, std::map<std::uint8_t, Link>> _links;
};

namespace ServerPackets {

Frame LinkAccountResult(std::int32_t result, std::int32_t level, const std::string& newAccountKey);
Frame GameAccountInfo(const std::map<std::uint8_t, AccountLinks::Link>& links);

}  // namespace ServerPackets

}  // namespace Mitosa::DevServer
