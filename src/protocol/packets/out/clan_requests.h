// Outgoing packets of clans and clan ratings.
#pragma once

#include <cstdint>
#include <string>

#include "protocol/packets/in/clan_packets.h"
#include "protocol/packets/out/request_of.h"

namespace Mitosa::Net {

/// Asks for a clan's details.
class RequestClanInfoPacket final : public RequestOf<0x05, 0x01> {
public:
    explicit RequestClanInfoPacket(std::int32_t clanId) : _clanId(clanId) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _clanId;
};

// Id bytes 05 03 and then the player's id; the clan itself is not named in the body.
class RequestRemoveClanMember final : public RequestOf<0x05, 0x03> {
public:
    explicit RequestRemoveClanMember(std::int32_t playerId) : _playerId(playerId) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _playerId;
};

// Keeps the empty WriteFields of RequestOf, so Write emits 05 05 and nothing after it.
class RequestDisbandClanPacket final : public RequestOf<0x05, 0x05> {};

class CancelClanDisbandPacket final : public RequestOf<0x05, 0x06> {};

class RequestCreateClan final : public RequestOf<0x05, 0x07> {
public:
    // Takes the texts by value and moves them into the members: a caller that passes temporaries
    // pays for no copy, and the packet owns its texts until it is written.
    RequestCreateClan(std::string name, std::string tag, std::string desc)
        : _name(std::move(name)), _tag(std::move(tag)), _desc(std::move(desc)) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::string _name;
    std::string _tag;
    std::string _desc;
};

class RequestClanInvite final : public RequestOf<0x05, 0x09> {
public:
    explicit RequestClanInvite(std::int32_t userId) : _userId(userId) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _userId;
};

// The answer to an invitation: the clan's id, then the decision as a bool.
class RequestClanInviteAnswer final : public RequestOf<0x05, 0x0A> {
public:
    RequestClanInviteAnswer(std::int32_t clanId, bool answer) : _clanId(clanId), _answer(answer) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _clanId;
    bool _answer;
};

class RequestLeaveClan final : public RequestOf<0x05, 0x0B> {};

/// Changes one field of the clan; the description is the only one.
class RequestEditClan final : public RequestOf<0x05, 0x0C> {
public:
    // Goes out as the first byte of the body, ahead of the text.
    static constexpr std::uint8_t FIELD_DESC = 1;

    // `field` is stored as given, without a check against FIELD_DESC.
    RequestEditClan(std::uint8_t field, std::string newDesc) : _field(field), _newDesc(std::move(newDesc)) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::uint8_t _field;
    std::string _newDesc;
};

// Uses module byte 0x06, unlike the 0x05 of the other requests here.
class RequestClanRatingsPacket final : public RequestOf<0x06, 0x01> {
public:
    // The members are declared in wire order, id and then type, while the parameters come the
    // other way round; the initializer list follows the members.
    RequestClanRatingsPacket(ClanRatingsTypeEnum type, std::int32_t myClanId) : _myClanId(myClanId), _type(type) {}

protected:
    void WriteFields(NetOutputStream& stream) const override;

private:
    std::int32_t _myClanId;
    ClanRatingsTypeEnum _type;
};

}  // namespace Mitosa::Net
