#include "devserver/request_log.h"

#include <fmt/format.h>

#include <type_traits>

namespace Mitosa::DevServer {
namespace {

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
    return std::visit(
        [](const auto& value) -> std::string {
            using Kind = std::decay_t<decltype(value)>;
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
                    if (!actions.empty()) actions += ", ";
                    actions +=
                        fmt::format("{} at ({:.0f}, {:.0f})", ActionName(entry.Action), entry.Point.x, entry.Point.y);
                }
                return actions.empty() ? std::string("no action") : actions;
            } else if constexpr (std::is_same_v<Kind, SpectateRequest>) {
                return "spectate";
            } else {
                return fmt::format("request {:02X} {:02X}", value.Module, value.Message);
            }
        },
        request);
}

}  // namespace Mitosa::DevServer
