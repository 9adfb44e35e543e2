/*
 * Checks how player names and clan tags are turned into display text, and which colours skin data
 * reports. Names are trimmed or replaced by a default, then wrapped in rich text that differs
 * between the leader board and the other places. A small reader of that rich text serves to prove
 * that markup typed by a remote player is shown as plain characters. The skin data checks at the
 * end stand apart from the names.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/skins/player_name_utils.h"
#include "model/skins/skin_data.h"

namespace Mitosa::Model {
namespace {

TEST(PlayerNames, TheShownNameIsTrimmedOrTheDefault) {
    struct Case {
        const char* Name;
        const char* Shown;
    };
    // The third kind of input is wrapped in a no-break space and an em space, written as UTF-8
    // bytes. The literals are split because a hex escape takes every hex digit that follows:
    // "\xA0" joined to "Ann" would swallow the A.
    for (const Case& test : {Case{"", "Unnamed Cell"}, Case{"   ", "Unnamed Cell"}, Case{" \t Bob  ", "Bob"},
                             Case{"\xC2\xA0"
                                  "Ann"
                                  "\xE2\x80\x83",
                                  "Ann"},
                             Case{"A B", "A B"}}) {
        EXPECT_EQ(PlayerNameUtils::GetMitosaName(test.Name), test.Shown) << test.Name;
    }
}

TEST(PlayerNames, PlainTagsAndNamesComeOutInTheirUsualForm) {
    EXPECT_EQ(PlayerNameUtils::GetLeaderBoardName("", "Bob"), "<noparse>Bob</noparse>");
    // The leader board uses a darker grey for the tag than the three forms below. With an empty
    // tag, both the colour markup and the separating space are left out.
    EXPECT_EQ(PlayerNameUtils::GetLeaderBoardName("TAG", "Bob"), "<color=#888888>TAG</color> <noparse>Bob</noparse>");
    for (const auto form :
         {&PlayerNameUtils::GetBattleName, &PlayerNameUtils::GetChatName, &PlayerNameUtils::GetRequestName}) {
        // The braces must come through unchanged, so a name may not be used as a format string.
        EXPECT_EQ(form("TAG", "Bob {0}"), "<color=#AAAAAA>TAG</color> <noparse>Bob {0}</noparse>");
        EXPECT_EQ(form("", "Bob"), "<noparse>Bob</noparse>");
    }
}

/// Reads rich text as a renderer that honours colour tags and no-parse shields would, and returns what it shows.
std::string Shown(const std::string& rich) {
    std::string shown;
    bool literal = false;
    for (std::size_t i = 0; i < rich.size();) {
        const std::string_view rest(rich.data() + i, rich.size() - i);
        // Inside a shield nothing but the closing tag has meaning; any other '<' is copied as
        // text. The steps of 10 and 9 are the lengths of the closing and opening tags.
        if (literal) {
            if (rest.starts_with("</noparse>")) {
                literal = false;
                i += 10;
            } else {
                shown += rich[i++];
            }
        } else if (rest.starts_with("<noparse>")) {
            literal = true;
            i += 9;
        } else if (rich[i] == '<') {
            const std::size_t close = rich.find('>', i);
            if (close == std::string::npos) return shown + "[broken]";
            shown += "[tag]";  // any markup that takes effect
            i = close + 1;
        } else {
            shown += rich[i++];
        }
    }
    // A shield left open adds a marker, so unbalanced output fails the comparison even if the
    // visible text is right.
    return literal ? shown + "[open]" : shown;
}

TEST(PlayerNames, RemoteTagsAndNamesNeverBecomeMarkup) {
    struct Case {
        const char* Tag;
        const char* Name;
    };
    for (const Case& test : {Case{"", "a</noparse><size=99>b"}, Case{"<b>X", "Bob"}, Case{"T", "</noparse>"},
                             Case{"</color><i>", "<<</noparse>>"}, Case{"", "<"}}) {
        const std::string rich = PlayerNameUtils::GetBattleName(test.Tag, test.Name);
        // The two markers stand for the colour tags around the clan tag. For "<b>X" and "Bob" the
        // expected text is "[tag]<b>X[tag] Bob"; a third marker would mean that the remote "<b>"
        // took effect.
        const std::string tagShown = std::string(test.Tag).empty() ? "" : "[tag]" + std::string(test.Tag) + "[tag] ";
        EXPECT_EQ(Shown(rich), tagShown + test.Name) << rich;
    }
}

TEST(SkinData, OnlyTheDefaultLookIsTinted) {
    const Color red{1, 0, 0, 1};
    EXPECT_EQ(PlayerSkinData(PlayerSkinEnum::Default, 0, red, "").TextureColor(), red);
    EXPECT_EQ(PlayerSkinData(PlayerSkinEnum::Saw, 2, red, "saw").TextureColor(), Color::White());
    // The skin reports white for its texture but still keeps the player's red, which stays
    // available through RealColor().
    EXPECT_EQ(PlayerSkinData(PlayerSkinEnum::Saw, 2, red, "saw").RealColor(), red);
    EXPECT_EQ(MassSkinData(MassSkinEnum::Default, red, "").TextureColor(), red);
    EXPECT_EQ(MassSkinData(MassSkinEnum::Heart, red, "heart").TextureColor(), Color::White());
    EXPECT_EQ(MassSkinData(MassSkinEnum::Heart, red, "heart").Texture(), "heart");
}

}  // namespace
}  // namespace Mitosa::Model
