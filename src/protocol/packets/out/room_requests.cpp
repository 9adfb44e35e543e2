/*
 * Writes the bodies of the board requests, after the id bytes from RequestOf::Write. Most are a
 * fixed row of fields; the batched action is a count followed by that many entries, and it can be
 * refused.
 */
#include "protocol/packets/out/room_requests.h"

#include <fmt/format.h>

#include <utility>

namespace Mitosa::Net {

RequestPlay::RequestPlay(std::string name, PlayerSkinEnum skin, std::int32_t material, Color32 color)
    : _name(std::move(name)), _skin(skin), _material(material), _color(color) {}

void RequestPlay::WriteFields(NetOutputStream& stream) const {
    stream.WriteUTF8(_name);
    stream.WriteD(static_cast<std::int32_t>(_skin));
    stream.WriteD(_material);
    stream.WriteColor(_color);
}

void RequestMovePacket::WriteFields(NetOutputStream& stream) const {
    stream.WriteF(_worldMoveTo.x);
    stream.WriteF(_worldMoveTo.y);
    stream.WriteF(_normalizedSpeed);
}

void RequestEat::WriteFields(NetOutputStream& stream) const {
    stream.WriteD(_blobId);
    stream.WriteD(_id);
}

RequestBatchedActionPacket RequestBatchedActionPacket::Create(BlobActionEnum action, std::span<const Vector2> points,
                                                              std::int32_t massSkinId) {
    std::vector<Entry> entries;
    entries.reserve(points.size());
    // The skin id is narrowed to the i16 that an entry has on the wire. No points give an empty
    // batch.
    for (const Vector2& point : points) entries.push_back({point, action, static_cast<std::int16_t>(massSkinId)});
    return RequestBatchedActionPacket(std::move(entries));
}

void RequestBatchedActionPacket::WriteFields(NetOutputStream& stream) const {
    // Must come before the count is written: 256 entries would turn into a count byte of 0 with
    // 256 entries behind it. Exactly 255 still pass.
    if (_entries.size() > kMaxEntries) {
        stream.Refuse(fmt::format("a batch of {} actions is longer than {}", _entries.size(), kMaxEntries));
        return;
    }
    stream.WriteC(static_cast<std::uint8_t>(_entries.size()));
    // Repeats the layout per entry: point x, point y, action byte, skin i16.
    for (const Entry& entry : _entries) {
        stream.WriteF(entry.WorldPoint.x);
        stream.WriteF(entry.WorldPoint.y);
        stream.WriteC(static_cast<std::uint8_t>(entry.Action));
        stream.WriteH(entry.MassSkinId);
    }
}

}  // namespace Mitosa::Net
