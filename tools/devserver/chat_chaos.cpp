// The ways in which the chat garbles a message for a test: each keeps the message a text frame, as a broken peer's
// would be, and leaves the rest of the conversation in step.
#include <array>
#include <cstddef>
#include <random>
#include <string>

#include "devserver/chat_server.h"

namespace Mitosa::DevServer {
namespace {

/// What may stand in for a value or be pushed into the text.
constexpr std::array<std::string_view, 10> kJunk{
    "null", "\"\"", "-1", "1e308", "99999999999999999999999", "[]", "{}", "\"\\ud800\"", "\xC3\x28\xFF", "\"\\u0000\""};

/// Nesting far deeper than any reader should follow.
constexpr std::size_t kDeepNesting = 2000;

}  // namespace

void ChatServer::MangleText(std::string& text, std::mt19937& random) {
    const auto below = [&](std::size_t bound) {
        return bound == 0 ? std::size_t{0} : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    const std::size_t at = below(text.size() + 1);
    switch (below(8)) {
        case 0:
            // One character changed.
            if (!text.empty()) text[below(text.size())] = static_cast<char>(below(256));
            break;
        case 1: {
            // A value replaced by one of another type: the text after the first colon up to the next comma or brace.
            const std::size_t colon = text.find(':', at);
            if (colon == std::string::npos) break;
            const std::size_t end = text.find_first_of(",}", colon + 1);
            text.replace(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1,
                         kJunk[below(kJunk.size())]);
            break;
        }
        case 2:
            text.resize(at);
            break;
        case 3:
            text += text.substr(at);
            break;
        case 4: {
            // A field's name lost, or its quotes.
            const std::size_t quote = text.find('"', at);
            if (quote != std::string::npos) text.erase(quote, below(2) == 0 ? 1 : text.find('"', quote + 1) - quote);
            break;
        }
        case 5:
            text = std::string(kDeepNesting, '[') + text + std::string(kDeepNesting, ']');
            break;
        case 6:
            text.insert(at, kJunk[below(kJunk.size())]);
            break;
        default:
            // Another message's shape altogether.
            text = below(2) == 0 ? "[\"action\",\"message\"]"
                                 : "{\"action\":" + std::string(kJunk[below(kJunk.size())]) + "}";
            break;
    }
}

}  // namespace Mitosa::DevServer
