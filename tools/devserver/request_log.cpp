/*
 * Turns a decoded client request into one short line of text for the log. The request is a
 * variant: a visitor picks the wording by the type it holds, and a list of cell actions becomes
 * one entry per action, joined by commas. Kinds without wording of their own are shown by their
 * module and message numbers. Nothing is kept between calls.
 */
#include "devserver/request_log.h"

#include <fmt/format.h>

#include <type_traits>

namespace Mitosa::DevServer {
namespace {

// The views point at string literals, so they outlive the call. The return after the switch
// catches a value outside the three named actions, which an enum can hold when it is made from a
// number.
std::string_view ActionName(CellAction action) {
    switch (action) {
        case CellAction::Split:
            return "split";
        case CellAction::Feed:
            return "feed";
        case CellAction::Sprint:
            return "sprint";
    }
    return "unknown action";
}

}  // namespace

std::string DescribeRequest(const ClientRequest& request) {
    // `std::visit` needs the same return type for every alternative, so the lambda names
    // `std::string`; otherwise the branches that return a literal would differ from those that
    // return formatted text.
    return std::visit(
        [](const auto& value) -> std::string {
            using Kind = std::decay_t<decltype(value)>;
            // The chain has to be `if constexpr`: the lambda is compiled once per request type,
            // and a plain `if` would make each type need the fields of all the others.
            if constexpr (std::is_same_v<Kind, LoginRequest>) {
                return fmt::format("log-in to room {} of type {}", value.RoomId, value.RoomType);
            } else if constexpr (std::is_same_v<Kind, PingRequest>) {
                return "ping";
            } else if constexpr (std::is_same_v<Kind, PlayRequest>) {
                return fmt::format("play as \"{}\"", value.Name);
            } else if constexpr (std::is_same_v<Kind, MoveRequest>) {
                return fmt::format("move to ({:.0f}, {:.0f})", value.Target.x, value.Target.y);
            } else if constexpr (std::is_same_v<Kind, ActionsRequest>) {
                std::string actions;
                for (const ActionsRequest::Entry& entry : value.Entries) {
                    // The separator goes before every entry but the first, as in "split at (3,
                    // -4), feed at (3, -4)".
                    if (!actions.empty()) actions += ", ";
                    actions +=
                        fmt::format("{} at ({:.0f}, {:.0f})", ActionName(entry.Action), entry.Point.x, entry.Point.y);
                }
                return actions.empty() ? std::string("no action") : actions;
            } else if constexpr (std::is_same_v<Kind, SpectateRequest>) {
                return "spectate";
            } else if constexpr (std::is_same_v<Kind, BuyRequest>) {
                return fmt::format("buy item {} of group {}", value.ItemId, value.Group);
            } else if constexpr (std::is_same_v<Kind, SyncInAppRequest>) {
                // The receipt itself stays out of the log.
                return fmt::format("store receipt of system {}", value.System);
            } else if constexpr (std::is_same_v<Kind, LinkRequest>) {
                // So do the user and the token.
                return fmt::format("link step {} on network {}", static_cast<int>(value.Kind), value.Network);
            } else if constexpr (std::is_same_v<Kind, UnlinkRequest>) {
                return fmt::format("unlink network {}", value.Network);
            } else {
                // An alternative without a branch above must have `Module` and `Message`, or this
                // does not compile. Both print as at least two hex digits: 10 and 3 give "request
                // 0A 03".
                return fmt::format("request {:02X} {:02X}", value.Module, value.Message);
            }
        },
        request);
}

}  // namespace Mitosa::DevServer
