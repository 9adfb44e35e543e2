/*
 * Turns a clan tag and a name into one rich-text string. The four public builders differ only in
 * the tag colour they hand to `Compose`, which shields the player's text. `GetMitosaName` stands
 * apart: no builder calls it, so an empty name stays empty unless the caller has run it first.
 */
#include "model/skins/player_name_utils.h"

#include "core/app/config.h"
#include "engine/base/format.h"
#include "engine/base/text.h"

namespace Mitosa::Model {
namespace {

constexpr std::string_view kOpenShield = "<noparse>";
constexpr std::string_view kCloseShield = "</noparse>";

}  // namespace

std::string PlayerNameUtils::GetMitosaName(std::string_view name) {
    const std::string_view trimmed = Trim(name);
    return trimmed.empty() ? std::string(DefaultMitosaName) : std::string(trimmed);
}

/// The inside of a shield: each "<" is followed by a closed and reopened shield.
std::string PlayerNameUtils::ShieldInner(std::string_view text) {
    std::string inner;
    for (const char c : text) {
        inner += c;
        // For the name a<b the output is a<, a closing tag, an opening tag, then b: what follows
        // the < lies in a new shield and can't complete a closing tag.
        if (c == '<') {
            inner += kCloseShield;
            inner += kOpenShield;
        }
    }
    return inner;
}

std::string PlayerNameUtils::Shield(std::string_view text) {
    return std::string(kOpenShield) + ShieldInner(text) + std::string(kCloseShield);
}

std::string PlayerNameUtils::Compose(std::string_view tagColor, std::string_view clanTag, std::string_view mitosaName) {
    // Without a tag the format would leave an empty colour pair and a leading space.
    if (clanTag.empty()) return Shield(mitosaName);
    const std::string tag = clanTag.find('<') == std::string_view::npos ? std::string(clanTag) : Shield(clanTag);
    // The format already puts a shield around the name, hence `ShieldInner` and not `Shield`.
    return Format(CLANTAG_NICKNAME_FORMAT, std::string(tagColor), tag, ShieldInner(mitosaName));
}

std::string PlayerNameUtils::GetLeaderBoardName(std::string_view clanTag, std::string_view mitosaName) {
    return Compose(Core::Config::CLANTAG_LEADERBOARD_COLOR, clanTag, mitosaName);
}

std::string PlayerNameUtils::GetBattleName(std::string_view clanTag, std::string_view mitosaName) {
    return Compose(Core::Config::CLANTAG_FIELD_COLOR, clanTag, mitosaName);
}

std::string PlayerNameUtils::GetChatName(std::string_view clanTag, std::string_view mitosaName) {
    return Compose(Core::Config::CLANTAG_CHAT_COLOR, clanTag, mitosaName);
}

std::string PlayerNameUtils::GetRequestName(std::string_view clanTag, std::string_view mitosaName) {
    return Compose(Core::Config::CLANTAG_REQUEST_COLOR, clanTag, mitosaName);
}

}  // namespace Mitosa::Model
