// Incoming packets of the profile, the shop and the ping.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "protocol/codec/packet.h"

namespace Mitosa::Net {

/// The local player's profile. Emoticon and skin numbers are as the wire gave them (`MassSkinEnum`,
/// `PlayerSkinEnum`).
class MyPlayerInfoPacket final : public PacketOf<0x01, 0x03> {
public:
    std::int32_t Coins = 0;
    /// Emoticon to uses left.
    std::map<std::int16_t, std::int16_t> Smiles;
    /// Unlimited skins bought.
    bool SkinsUnlocked = false;
    /// Skin to seconds for which it stays unlocked.
    std::map<std::int16_t, std::int32_t> Skins;
    std::uint8_t VideosLeft = 0;
    std::int32_t ExtraMassBoostLeft = 0;
    std::int32_t UnionBoostLeft = 0;
    std::int32_t SelectedSkin = 0;
    std::int32_t ShowMassLeft = 0;
    std::int32_t Level = 0;
    std::int64_t Exp = 0;
    /// The nickname last used on the server.
    std::string LastName;
    /// 0 when the player has no clan.
    std::int32_t ClanId = 0;
    std::int32_t ClanPerms = 0;

    /// A key that comes twice fails the read.
    void ReadImpl(PacketReader& reader) override;
};

/// An emoticon was used.
class SmileUsedPacket final : public PacketOf<0x01, 0x04> {
public:
    /// `MassSkinEnum`.
    std::int32_t SmileId = 0;
    std::int32_t SmileLeft = 0;

    void ReadImpl(PacketReader& reader) override;
};

/// The shop catalogue, as JSON text.
class ShopInfoPacket final : public PacketOf<0x01, 0x07> {
public:
    std::string Json;

    void ReadImpl(PacketReader& reader) override;
};

/// The answer to the ping.
class PongPacket final : public PacketOf<0x01, 0x71> {};

}  // namespace Mitosa::Net
