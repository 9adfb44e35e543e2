/*
 * Reads the profile, emoticon and shop packets in wire order. The profile's two dictionaries go
 * through one shared template, which takes the reader method for the value as a parameter, since
 * emoticon counts are 16 bits wide and skin times 32.
 */
#include "protocol/packets/in/profile_packets.h"

#include <fmt/format.h>

namespace Mitosa::Net {
namespace {

/// An i16 count of pairs; 0 or less means none. Nothing is reserved from the count: the body runs out first.
template <class Value>
void ReadDictionary(PacketReader& reader, std::map<std::int16_t, Value>& into, Value (PacketReader::*readValue)(),
                    std::string_view name) {
    const std::int16_t count = reader.ReadH();
    // A negative count fails the first test, so the map stays empty and reading goes on with the
    // next field.
    for (std::int16_t i = 0; i < count; ++i) {
        const std::int16_t key = reader.ReadH();
        const Value value = (reader.*readValue)();
        // `emplace` leaves an existing key alone and reports false. Keys 3, 5, 3 therefore throw
        // at the third pair, with the first two already in the map.
        if (!into.emplace(key, value).second) {
            throw PacketReadError(fmt::format("{} holds the key {} twice", name, key));
        }
    }
}

}  // namespace

void MyPlayerInfoPacket::ReadImpl(PacketReader& reader) {
    Coins = reader.ReadD();
    ReadDictionary(reader, Smiles, &PacketReader::ReadH, "Smiles");
    // Lies between the two dictionaries on the wire, so it cannot be moved next to the other plain
    // fields.
    SkinsUnlocked = reader.ReadFlag();
    ReadDictionary(reader, Skins, &PacketReader::ReadD, "Skins");
    VideosLeft = reader.ReadC();
    ExtraMassBoostLeft = reader.ReadD();
    UnionBoostLeft = reader.ReadD();
    SelectedSkin = reader.ReadD();
    ShowMassLeft = reader.ReadD();
    Level = reader.ReadD();
    Exp = reader.ReadQ();
    LastName = reader.ReadUTF8();
    ClanId = reader.ReadD();
    ClanPerms = reader.ReadD();
}

void SmileUsedPacket::ReadImpl(PacketReader& reader) {
    SmileId = reader.ReadD();
    SmileLeft = reader.ReadD();
}

void ShopInfoPacket::ReadImpl(PacketReader& reader) {
    Json = reader.ReadUTF8();
}

}  // namespace Mitosa::Net
