// Outgoing packets of the room and the board.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/enum.h"
#include "engine/base/math.h"
#include "protocol/ids/skins.h"
#include "protocol/packets/out/request_of.h"

namespace Mitosa::Net {

/// Enter the board.
class RequestPlay final : public RequestOf<0x02, 0x07> {
public:
    RequestPlay(std::string name, PlayerSkinEnum skin, std::int32_t material, Color32 color);

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::string _name;
    PlayerSkinEnum _skin;
    std::int32_t _material;
    Color32 _color;
};

/// Where the cells steer to, and how fast: the length of the move input.
class RequestMovePacket final : public RequestOf<0x02, 0x08> {
public:
    RequestMovePacket(Vector2 worldMoveTo, float normalizedSpeed)
        : _worldMoveTo(worldMoveTo), _normalizedSpeed(normalizedSpeed) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    Vector2 _worldMoveTo;
    float _normalizedSpeed;
};

class RequestEat final : public RequestOf<0x02, 0x0A> {
public:
    RequestEat(std::int32_t blobId, std::int32_t id) : _blobId(blobId), _id(id) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _blobId;
    std::int32_t _id;
};

/// Leave the board and watch.
class RequestSpectate final : public RequestOf<0x02, 0x10> {};

/// Split, feed or sprint actions at world points, sent together once a frame.
class RequestBatchedActionPacket final : public RequestOf<0x02, 0x11> {
public:
    enum class BlobActionEnum : std::uint8_t { Split = 0, Feed = 1, Sprint = 2 };
    REFLECT_NESTED_ENUM(BlobActionEnum, Split, Feed, Sprint)

    /// The count is one byte.
    static constexpr std::size_t kMaxEntries = 255;

    struct Entry {
        Vector2 WorldPoint{0.0f, 0.0f};
        BlobActionEnum Action = BlobActionEnum::Split;
        std::int16_t MassSkinId = 0;
    };

    explicit RequestBatchedActionPacket(std::vector<Entry> entries) : _entries(std::move(entries)) {}
    /// One entry per point, all with the same action and emoticon.
    static RequestBatchedActionPacket Create(BlobActionEnum action, std::span<const Vector2> points,
                                             std::int32_t massSkinId);

    const std::vector<Entry>& Entries() const { return _entries; }

protected:
    /// More than 255 entries refuse the packet.
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::vector<Entry> _entries;
};

}  // namespace Mitosa::Net
