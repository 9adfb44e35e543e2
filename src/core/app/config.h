// Values fixed when the application is built, shared by several parts of it.
#pragma once

#include <string_view>

namespace Mitosa::Core {

struct Config {
    /// Sent in the server-list query and at log-in.
    static constexpr int PROTOCOL_VERSION = 19;
    /// Seconds within which a second tap counts as a double tap.
    static constexpr float CLICK_DELAY = 0.3F;
    /// Seconds of the ease that indents a cell's outline.
    static constexpr float VERTEX_OFFSET_DURATION = 0.2F;
    /// Seconds between two updates of a cell's outline.
    static constexpr float DEFORMATION_CALCULATION_DELAY = 0.065F;
    /// Colours of the clan tag where names are shown.
    static constexpr std::string_view CLANTAG_REQUEST_COLOR = "#AAAAAA";
    static constexpr std::string_view CLANTAG_CHAT_COLOR = "#AAAAAA";
    static constexpr std::string_view CLANTAG_FIELD_COLOR = "#AAAAAA";
    static constexpr std::string_view CLANTAG_LEADERBOARD_COLOR = "#888888";
};

}  // namespace Mitosa::Core
