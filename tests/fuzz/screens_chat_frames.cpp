// Feeds arbitrary text to the chat's frame readers, as the chat connection reads what arrives: the text is parsed,
// then read as each kind of frame. Beyond not crashing: a frame that reads keeps its texts exactly as they came.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "screens/chat/chat_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mitosa;
    using namespace Mitosa::UI;
    static const bool quiet = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const JsonResult parsed = ParseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed) return 0;
    const Json& frame = parsed.Value;
    if (const auto message = ChatFrames::ReadMessage(frame)) {
        const auto text = frame.find("message");
        if (text != frame.end() && text->is_string() && message->message != text->get<std::string>()) std::abort();
    }
    (void)ChatFrames::ReadFriendRequest(frame);
    (void)ChatFrames::ReadClanInvite(frame);
    (void)ChatFrames::ReadPermissions(frame);
    return 0;
}
