/*
 * Turns arriving JSON into plain structs and outgoing structs into JSON. Each reader starts from a
 * default struct, passes its fields through one FieldReader and checks Ok once at the end, so a
 * partly filled struct never reaches the caller. Each ToJson starts from Frame, which sets the
 * action, and adds its own fields. The quoted keys are the wire contract, independent of the
 * member names.
 */
#include "screens/chat/chat_frames.h"

#include <limits>

namespace Mitosa::UI {
namespace {

constexpr std::string_view kSystemName = "System";

/// Reads fields of one frame; the first that does not fit spoils the whole frame.
class FieldReader {
public:
    // A frame that is not an object, such as an array, starts out failed, so Find never looks up a
    // key in it.
    explicit FieldReader(const Json& frame) : _frame(frame), _ok(frame.is_object()) {}

    bool Ok() const { return _ok; }

    // Stores the number only when Int can hold it exactly. For a 32-bit field 2147483647 is
    // stored, while 2147483648 fails the frame instead of wrapping.
    template <class Int>
    void Number(std::string_view key, Int& out) {
        const Json* value = Find(key);
        if (!value) return;
        // is_number_integer is also true for unsigned values, so the second test leaves only
        // signed ones here, and both limits can be compared in 64-bit signed arithmetic.
        if (value->is_number_integer() && !value->is_number_unsigned()) {
            const auto number = value->get<std::int64_t>();
            if (number >= std::numeric_limits<Int>::min() && number <= std::numeric_limits<Int>::max()) {
                out = static_cast<Int>(number);
                return;
            }
        } else if (value->is_number_unsigned()) {
            // Read as unsigned, a value above the signed 64-bit maximum stays large and is
            // refused, where a signed read could turn it negative.
            const auto number = value->get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<Int>::max())) {
                out = static_cast<Int>(number);
                return;
            }
        }
        // Reached by integers out of range and by every other type: 5.0, "5" and true all fail,
        // and out keeps its old value.
        _ok = false;
    }

    void Text(std::string_view key, std::string& out) {
        const Json* value = Find(key);
        if (!value) return;
        if (value->is_string()) {
            out = value->get<std::string>();
        } else {
            _ok = false;
        }
    }

private:
    /// The value of `key`, or none when it is missing or null.
    const Json* Find(std::string_view key) const {
        // After one failure every later lookup finds nothing, so no following field can be written
        // or bring Ok back.
        if (!_ok) return nullptr;
        const auto found = _frame.find(key);
        if (found == _frame.end() || found->is_null()) return nullptr;
        return &*found;
    }

    // Held by reference: the frame must outlive the reader.
    const Json& _frame;
    bool _ok;
};

Json Frame(std::string_view action) {
    Json frame = Json::object();
    frame["action"] = action;
    return frame;
}

}  // namespace

// The user id is what makes IsSystem true; level, age and clan keep their defaults.
ChatMessageIn::ChatMessageIn(std::string text)
    : id(-1), userId(kSystemUserId), name(kSystemName), message(std::move(text)) {}

namespace ChatFrames {

// No field is required: an empty object gives a message with id 0 and user 0, which counts as a
// user message, not a system line.
std::optional<ChatMessageIn> ReadMessage(const Json& frame) {
    ChatMessageIn message;
    FieldReader reader(frame);
    reader.Number("id", message.id);
    reader.Number("userId", message.userId);
    reader.Number("level", message.level);
    reader.Text("name", message.name);
    reader.Text("message", message.message);
    reader.Number("secondsAgo", message.secondsAgo);
    reader.Number("clanId", message.clanId);
    reader.Text("clanTag", message.clanTag);
    if (!reader.Ok()) return std::nullopt;
    return message;
}

std::optional<FriendRequestIn> ReadFriendRequest(const Json& frame) {
    FriendRequestIn request;
    FieldReader reader(frame);
    reader.Number("userId", request.userId);
    reader.Number("level", request.level);
    reader.Text("name", request.name);
    reader.Number("clanId", request.clanId);
    reader.Text("clanTag", request.clanTag);
    if (!reader.Ok()) return std::nullopt;
    return request;
}

std::optional<ClanInviteIn> ReadClanInvite(const Json& frame) {
    ClanInviteIn invite;
    FieldReader reader(frame);
    reader.Number("userId", invite.userId);
    reader.Number("clanId", invite.clanId);
    reader.Text("clanTag", invite.clanTag);
    reader.Number("level", invite.level);
    reader.Text("name", invite.name);
    if (!reader.Ok()) return std::nullopt;
    return invite;
}

std::optional<PermissionsChangedIn> ReadPermissions(const Json& frame) {
    std::int32_t bits = 0;
    FieldReader reader(frame);
    reader.Number("permissions", bits);
    if (!reader.Ok()) return std::nullopt;
    // The number is cast as received, without a check that the enum names it; a missing field
    // gives 0, where bits starts.
    return PermissionsChangedIn{.permissions = static_cast<Model::PermissionsEnum>(bits)};
}

}  // namespace ChatFrames

Json JoinRoom::ToJson() const {
    Json frame = Frame("join");
    frame["deviceId"] = deviceId;
    frame["room"] = room;
    return frame;
}

Json ChatMessageOut::ToJson() const {
    Json frame = Frame("message");
    frame["message"] = message;
    frame["name"] = name;
    return frame;
}

Json FriendRequestOut::ToJson() const {
    Json frame = Frame(ACTION);
    frame["targetId"] = targetId;
    frame["name"] = name;
    return frame;
}

Json FriendAnswerOut::ToJson() const {
    Json frame = Frame("friendAnswer");
    frame["requesterId"] = requesterId;
    frame["name"] = name;
    frame["answer"] = answer;
    return frame;
}

Json ClanInviteOut::ToJson() const {
    Json frame = Frame("requestClanInvite");
    frame["targetId"] = targetId;
    frame["name"] = name;
    return frame;
}

Json ClanInviteAnswerOut::ToJson() const {
    Json frame = Frame("clanInviteAnswer");
    frame["requesterId"] = requesterId;
    frame["answer"] = answer;
    frame["name"] = name;
    return frame;
}

Json ChatReportOut::ToJson() const {
    Json frame = Frame("report");
    frame["userId"] = userId;
    frame["nick"] = nick;
    frame["message"] = message;
    return frame;
}

Json BanUserOut::ToJson() const {
    Json frame = Frame("ban");
    frame["messageId"] = messageId;
    frame["warn"] = warn;
    frame["seconds"] = seconds;
    return frame;
}

Json BanNickOut::ToJson() const {
    Json frame = Frame("bannickname");
    frame["messageId"] = messageId;
    frame["seconds"] = seconds;
    return frame;
}

}  // namespace Mitosa::UI
