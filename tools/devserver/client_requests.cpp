/*
 * Turns the body of a client's request into a typed value. The first two bytes choose a reader
 * function, which takes the fields in the order they arrive. A field that cannot be read, or an
 * unknown cell action, throws, and ReadClientRequest turns that into a log line and an empty
 * result. An unfamiliar id is no failure: it comes back as OtherRequest.
 */
#include "devserver/client_requests.h"

#include <cmath>

#include "engine/base/log.h"
#include "protocol/codec/packet_reader.h"

namespace Mitosa::DevServer {
namespace {

using Net::PacketReader;

constexpr std::size_t kIdBytes = 2;

/// A float from the client that is not a finite number: the reader already logged it and gave 0.
Vector2 ReadPoint(PacketReader& reader) {
    const float x = reader.GetFloat();
    const float y = reader.GetFloat();
    return {x, y};
}

// Each read advances the reader, so the order of these lines is the wire format; swapping two
// would mix up their values.
ClientRequest ReadLogin(PacketReader& reader) {
    LoginRequest login;
    login.RandomInt = reader.ReadD();
    login.Protocol = reader.ReadD();
    login.AccountId = reader.ReadASCII();
    login.RoomId = reader.ReadD();
    login.RoomType = reader.ReadD();
    login.BuildNumber = reader.ReadD();
    login.Referer = reader.ReadD();
    return login;
}

ClientRequest ReadPlay(PacketReader& reader) {
    PlayRequest play;
    play.Name = reader.ReadUTF8();
    play.Skin = reader.ReadD();
    play.Material = reader.ReadD();
    play.Color = reader.ReadColor();
    return play;
}

ClientRequest ReadMove(PacketReader& reader) {
    MoveRequest move;
    move.Target = ReadPoint(reader);
    move.Speed = reader.GetFloat();
    return move;
}

ClientRequest ReadActions(PacketReader& reader) {
    ActionsRequest actions;
    // One byte, so at most 255 entries; 0 gives an empty list.
    const std::uint8_t count = reader.ReadC();
    for (std::uint8_t i = 0; i < count; ++i) {
        ActionsRequest::Entry entry;
        entry.Point = ReadPoint(reader);
        const std::uint8_t action = reader.ReadC();
        // Checked before the cast, so that no value above Sprint gets into the enum; an action
        // numbered higher needs this bound moved. The throw discards the whole request, including
        // entries already read.
        if (action > static_cast<std::uint8_t>(CellAction::Sprint)) {
            throw Net::PacketReadError("an unknown cell action " + std::to_string(action));
        }
        entry.Action = static_cast<CellAction>(action);
        entry.MassSkin = reader.ReadH();
        actions.Entries.push_back(entry);
    }
    return actions;
}

ClientRequest ReadBuy(PacketReader& reader) {
    constexpr std::uint8_t kBoost = 1;
    constexpr std::uint8_t kSkin = 3;
    BuyRequest buy;
    buy.Group = reader.ReadC();
    // Only groups 1 to 3 are followed by an item id: group 2 reads one, while 0 or 4 leaves ItemId
    // at its default.
    if (buy.Group >= kBoost && buy.Group <= kSkin) buy.ItemId = reader.ReadD();
    return buy;
}

ClientRequest ReadSyncInApp(PacketReader& reader) {
    constexpr std::int16_t kAndroid = 0;
    SyncInAppRequest sync;
    sync.System = reader.ReadH();
    sync.Purchase = reader.ReadUTF8();
    // Only system 0 sends a signature after the purchase.
    if (sync.System == kAndroid) sync.Signature = reader.ReadUTF8();
    return sync;
}

}  // namespace

std::optional<ClientRequest> ReadClientRequest(std::span<const std::uint8_t> body) {
    // Both id bytes are read below without a further check.
    if (body.size() < kIdBytes) {
        Log::Warning("A request of {} bytes has no id", body.size());
        return std::nullopt;
    }
    const std::uint8_t module = body[0];
    const std::uint8_t message = body[1];
    try {
        PacketReader reader(body, kIdBytes);
        // Joins the bytes with the module in the high half: 02 and 10 give 0x0210.
        switch (module << 8 | message) {
            case 0x0001:
                return ReadLogin(reader);
            // The ping's body is 01 70 00: its third byte belongs to the id and is not read.
            case 0x0105:
                return ReadBuy(reader);
            case 0x0170:
                return PingRequest{};
            case 0x0207:
                return ReadPlay(reader);
            case 0x0208:
                return ReadMove(reader);
            case 0x0210:
                return SpectateRequest{};
            case 0x0211:
                return ReadActions(reader);
            case 0x0301:
                return ReadSyncInApp(reader);
            case 0x0408:
                return ReadLinkRequest(reader);
            case 0x0409:
                return ReadUnlinkRequest(reader);
            default:
                // Keeps the id for the caller; the fields stay unread.
                return OtherRequest{module, message};
        }
    } catch (const Net::PacketReadError& error) {
        Log::Warning("Request {:02X} {:02X} dropped: {}", module, message, error.what());
        return std::nullopt;
    }
}

}  // namespace Mitosa::DevServer
