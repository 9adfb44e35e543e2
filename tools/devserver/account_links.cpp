/*
 * Decodes the client's link and unlink requests, decides what each one does to the link tables and
 * encodes the answers. Two maps hold the state and must agree: `_owners` leads from a social user
 * to a game account, `_links` from a game account to its social users. Attach and the unlink
 * answer are where they change, and both update the two together. Answers that carry links are
 * built from `_links` after the change, so the client gets the new state.
 */
#include "devserver/account_links.h"

#include <functional>

#include "engine/base/log.h"
#include "protocol/codec/packet_encoder.h"
#include "protocol/codec/packet_reader.h"

namespace Mitosa::DevServer {
namespace {

using Action = LinkRequest::Action;
using Result = AccountLinks::Result;

/// The social networks whose links the account packet can carry: VK up to Twitter.
constexpr std::uint8_t kFirstNetwork = 1;
// Inclusive: ReadNetwork takes 1 to 5 and throws for 0 or 6.
constexpr std::uint8_t kLastNetwork = 5;

class AccountFrame final : public Net::INetOutPacket {
public:
    AccountFrame(std::uint8_t message, std::function<void(Net::NetOutputStream&)> fields)
        : _message(message), _fields(std::move(fields)) {}

    // The first byte is the same for both account messages; the second tells them apart, 0x09 for
    // a link result and 0x0A for the list of links.
    void Write(Net::NetOutputStream& stream) const override {
        stream.WriteC(0x04);
        stream.WriteC(_message);
        _fields(stream);
    }

private:
    std::uint8_t _message;
    std::function<void(Net::NetOutputStream&)> _fields;
};

// The callbacks capture their caller's arguments by reference, which holds because the packet is
// written before this returns. If encoding yields nothing, the result is an empty frame.
Frame Encode(std::uint8_t message, std::function<void(Net::NetOutputStream&)> fields) {
    return Net::EncodePacket(AccountFrame(message, std::move(fields))).value_or(Frame{});
}

std::uint8_t ReadNetwork(Net::PacketReader& reader) {
    const std::uint8_t network = reader.ReadC();
    if (network < kFirstNetwork || network > kLastNetwork) {
        throw Net::PacketReadError("an unknown social network " + std::to_string(network));
    }
    return network;
}

const char* ActionName(Action action) {
    switch (action) {
        case Action::DryRun:
            return "dry run";
        case Action::AcceptLocal:
            return "keep this account";
        case Action::AcceptRemote:
            return "take the other account";
        case Action::Swap:
            return "swap";
        case Action::Add:
            return "add";
    }
    return "?";
}

}  // namespace

// The reads follow the order of the fields on the wire, so they cannot be rearranged. The action
// is checked as a plain byte before the cast: 4 is Add, 5 throws.
LinkRequest ReadLinkRequest(Net::PacketReader& reader) {
    LinkRequest request;
    const std::uint8_t action = reader.ReadC();
    if (action > static_cast<std::uint8_t>(Action::Add)) {
        throw Net::PacketReadError("an unknown link action " + std::to_string(action));
    }
    request.Kind = static_cast<Action>(action);
    request.Network = ReadNetwork(reader);
    request.UserId = reader.ReadUTF8();
    request.AccessToken = reader.ReadASCII();
    request.FullName = reader.ReadUTF8();
    return request;
}

UnlinkRequest ReadUnlinkRequest(Net::PacketReader& reader) {
    return {ReadNetwork(reader)};
}

// Works out who owns the social user first, then picks a result by action. These flags are taken
// before Attach runs, since it rewrites the owner entry they come from.
std::vector<Frame> AccountLinks::Answer(const AccountBook& accounts, const std::string& credential,
                                        const LinkRequest& request) {
    // Find and not LogIn, so that answering a request never creates an account; an account not in
    // the book counts as level 0.
    const Account* own = accounts.Find(credential);
    const std::int32_t ownLevel = own ? own->Level : 0;
    const auto ownerEntry = _owners.find({request.Network, request.UserId});
    const std::string* owner = ownerEntry != _owners.end() ? &ownerEntry->second : nullptr;
    const bool ownedHere = owner && *owner == credential;
    const bool ownedElsewhere = owner && !ownedHere;
    const Account* other = ownedElsewhere ? accounts.Find(*owner) : nullptr;
    const std::int32_t otherLevel = other ? other->Level : 0;

    // Stands for every refusal: a branch that cannot act just breaks out and leaves this result,
    // the asker's own level and no new key.
    Result result = Result::UnknownError;
    std::int32_t level = ownLevel;
    std::string newKey;
    bool changed = false;
    if (request.UserId.empty() || request.AccessToken.empty()) {
        Log::Warning("A link request for network {} without a user or a token is refused", request.Network);
    } else {
        switch (request.Kind) {
            case Action::DryRun:
                if (ownedHere) {
                    result = Result::Linked;
                } else if (ownedElsewhere) {
                    // Tells a guest from an account with links by whether Of is empty. The level
                    // sent is the other account's: a guest at level 3 asking for a user held by a
                    // level 20 account gets Exists with 20.
                    result = Of(credential).empty() ? Result::Exists : Result::Swap;
                    level = otherLevel;
                } else {
                    result = Result::NotExists;
                }
                break;
            // Add refuses a social user held by another account, while AcceptLocal takes it. For a
            // user already linked here both succeed and store the full name again.
            case Action::Add:
            case Action::AcceptLocal:
                // Keeping this account takes the social account over from the other one.
                if (ownedElsewhere && request.Kind == Action::Add) break;
                Attach(credential, request);
                result = Result::Linked;
                changed = true;
                break;
            case Action::AcceptRemote:
            case Action::Swap:
                // With no other account holding the user there is nothing to switch to, so the
                // request is refused.
                if (!ownedElsewhere) break;
                result = Result::Linked;
                level = otherLevel;
                // The tables stay as they are: the client moves to the owner's account, and no
                // list of links follows.
                newKey = *owner;
                break;
        }
    }
    // The new key is a credential, so the log only notes that there is one.
    Log::Info("Link {} on network {}: result {}, level {}{}", ActionName(request.Kind), request.Network,
              static_cast<std::int32_t>(result), level, newKey.empty() ? "" : ", to another account");

    std::vector<Frame> frames{ServerPackets::LinkAccountResult(static_cast<std::int32_t>(result), level, newKey)};
    if (changed) frames.push_back(Info(credential));
    return frames;
}

// Answers with the current links even when the network was not linked. Looking up by index may
// leave an empty entry for the credential, which InfoOnLogIn treats like none.
std::vector<Frame> AccountLinks::Answer(const std::string& credential, const UnlinkRequest& request) {
    auto& links = _links[credential];
    if (const auto link = links.find(request.Network); link != links.end()) {
        // The owner entry goes first, because its key is read from the link that is erased next.
        _owners.erase({request.Network, link->second.UserId});
        links.erase(link);
        Log::Info("Unlinked network {}", request.Network);
    }
    return {Info(credential)};
}

std::optional<Frame> AccountLinks::InfoOnLogIn(const std::string& credential) const {
    if (Of(credential).empty()) return std::nullopt;
    return Info(credential);
}

// Unknown credentials share one static empty map, so no entry is added. Otherwise the reference
// leads into `_links` and shows later changes.
const std::map<std::uint8_t, AccountLinks::Link>& AccountLinks::Of(const std::string& credential) const {
    static const std::map<std::uint8_t, Link> none;
    const auto found = _links.find(credential);
    return found != _links.end() ? found->second : none;
}

// Say A has user x and B has user y on network 1. Attaching y to A removes B's link, frees x in
// `_owners`, then records y on both sides. When A already holds y, the first step drops its own
// link, so the check for an earlier user finds nothing and the link is written anew.
void AccountLinks::Attach(const std::string& credential, const LinkRequest& request) {
    const auto key = std::make_pair(request.Network, request.UserId);
    // The social account leaves the game account that had it, and this one lets go of its earlier user there.
    if (const auto owner = _owners.find(key); owner != _owners.end()) _links[owner->second].erase(request.Network);
    auto& links = _links[credential];
    if (const auto earlier = links.find(request.Network); earlier != links.end()) {
        _owners.erase({request.Network, earlier->second.UserId});
    }
    links[request.Network] = {request.UserId, request.FullName};
    _owners[key] = credential;
}

Frame AccountLinks::Info(const std::string& credential) const {
    return ServerPackets::GameAccountInfo(Of(credential));
}

namespace ServerPackets {

// The key is empty unless the client is to log in with another account from then on.
Frame LinkAccountResult(std::int32_t result, std::int32_t level, const std::string& newAccountKey) {
    return Encode(0x09, [&](Net::NetOutputStream& stream) {
        stream.WriteD(result);
        stream.WriteD(level);
        stream.WriteASCII(newAccountKey);
    });
}

// The count comes first so that the reader knows how many entries follow; the map yields them in
// ascending order of network.
Frame GameAccountInfo(const std::map<std::uint8_t, AccountLinks::Link>& links) {
    return Encode(0x0A, [&](Net::NetOutputStream& stream) {
        stream.WriteC(static_cast<std::uint8_t>(links.size()));
        for (const auto& [network, link] : links) {
            stream.WriteC(network);
            stream.WriteASCII(link.UserId);
            stream.WriteUTF8(link.FullName);
        }
    });
}

}  // namespace ServerPackets

}  // namespace Mitosa::DevServer
