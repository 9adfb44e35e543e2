// How player names are shown: on the board, in the leaderboard, the chat and requests.
#pragma once

#include <string>
#include <string_view>

namespace Mitosa::Model {

/// Names and clan tags come from other players, so they are shown as literal text: neither can open, close or
/// inject markup. A name is shielded inside "<noparse>"; inside it only the exact sequence "</noparse>" ends the
/// literal text, so every "<" of a name is followed by a closed and reopened shield, which keeps "</noparse>" from
/// ever forming. A tag without "<" is written as it is; one with "<" gets a shield of its own. Text without "<"
/// comes out exactly as the plain rule writes it.
class PlayerNameUtils {
public:
    static constexpr std::string_view DefaultMitosaName = "Unnamed Cell";
    static constexpr std::string_view CLANTAG_NICKNAME_FORMAT = "<color={0}>{1}</color> <noparse>{2}</noparse>";

    /// The name without white space at its ends, or "Unnamed Cell" when nothing is left.
    static std::string GetMitosaName(std::string_view name);
    static std::string GetLeaderBoardName(std::string_view clanTag, std::string_view mitosaName);
    static std::string GetBattleName(std::string_view clanTag, std::string_view mitosaName);
    static std::string GetChatName(std::string_view clanTag, std::string_view mitosaName);
    static std::string GetRequestName(std::string_view clanTag, std::string_view mitosaName);

    /// `text` as literal rich text: "<noparse>" + text + "</noparse>", with every "<" of it made harmless.
    static std::string Shield(std::string_view text);

private:
    static std::string ShieldInner(std::string_view text);
    static std::string Compose(std::string_view tagColor, std::string_view clanTag, std::string_view mitosaName);
};

}  // namespace Mitosa::Model
