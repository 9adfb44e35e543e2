/*
 * Shortens qualified type names by copying them word by word and dropping whatever stands before a
 * "::".
 */
#include "engine/base/type_name.h"

namespace Mitosa {

std::string ShortTypeName(std::string_view qualified) {
    // A class in an anonymous namespace is named as if the namespace had a name.
    std::string named(qualified);
    // Its space would otherwise end a word below and leave "(anonymous" in the result.
    constexpr std::string_view anonymous = "(anonymous namespace)::";
    for (auto at = named.find(anonymous); at != std::string::npos; at = named.find(anonymous)) {
        named.erase(at, anonymous.size());
    }
    const std::string_view fullName = named;
    std::string result;
    std::size_t wordStart = 0;
    // Runs one step past the end so that the last word is flushed as well.
    for (std::size_t i = 0; i <= fullName.size(); ++i) {
        const bool end = i == fullName.size();
        const char c = end ? '\0' : fullName[i];
        if (!end && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
            // Moving the start of the word forgets the qualifier just read: in "A::B<C::D>" first
            // A and later C are lost, giving "B<D>".
            wordStart = i + 2;
            ++i;
            continue;
        }
        if (end || c == '<' || c == '>' || c == ',' || c == ' ' || c == '*' || c == '&') {
            result.append(fullName.substr(wordStart, i - wordStart));
            if (!end) result.push_back(c);
            wordStart = i + 1;
        }
    }
    return result;
}

std::string_view TemplateName(std::string_view fullName) {
    const auto open = fullName.find('<');
    return open == std::string_view::npos ? fullName : fullName.substr(0, open);
}

}  // namespace Mitosa
