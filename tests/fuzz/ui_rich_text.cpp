// Feeds arbitrary text to the rich-text reader, with and without markup, and through the name helpers. Beyond not
// crashing: without markup every character is shown, and a shielded text reads back as exactly its own characters,
// whatever markup it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/render/text/rich_text.h"
#include "model/skins/player_name_utils.h"

namespace {

using namespace Mitosa;

std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> codes;
    Utf8Reader reader(text);
    while (!reader.AtEnd()) codes.push_back(reader.Next());
    return codes;
}

std::vector<char32_t> Shown(std::string_view text, bool markup) {
    std::vector<StyledCharacter> characters;
    ParseRichText(text, markup, 24.0f, FontStyle::Regular, Color32{255, 255, 255, 255}, characters);
    std::vector<char32_t> codes;
    codes.reserve(characters.size());
    for (const StyledCharacter& c : characters) codes.push_back(c.Code);
    return codes;
}

bool EndsWith(const std::vector<char32_t>& text, const std::vector<char32_t>& end) {
    return text.size() >= end.size() && std::equal(end.begin(), end.end(), text.end() - end.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<char32_t> literal = Decode(text);

    (void)Shown(text, true);
    if (Shown(text, false) != literal) std::abort();
    if (Shown(Model::PlayerNameUtils::Shield(text), true) != literal) std::abort();

    // The first line is the clan tag and the rest the name, as two players would choose them.
    const std::size_t cut = text.find('\n');
    const std::string_view tag = cut == std::string_view::npos ? std::string_view{} : text.substr(0, cut);
    const std::string_view name = cut == std::string_view::npos ? text : text.substr(cut + 1);
    const std::vector<char32_t> shownName = Decode(Model::PlayerNameUtils::GetMitosaName(name));
    for (auto compose : {&Model::PlayerNameUtils::GetBattleName, &Model::PlayerNameUtils::GetLeaderBoardName,
                         &Model::PlayerNameUtils::GetChatName, &Model::PlayerNameUtils::GetRequestName}) {
        const std::vector<char32_t> shown = Shown(compose(tag, Model::PlayerNameUtils::GetMitosaName(name)), true);
        if (!EndsWith(shown, shownName)) std::abort();
    }
    return 0;
}
