/*
 * Applies the account packets to the models. The profile is spread over several models at once,
 * while the shop catalogue goes through two stages: ReadCatalogue turns the whole JSON text into a
 * flat list of entries or throws, and only then does Refill sort that list into the shop's
 * collections by group. The helpers report every problem as one kind of error, which carries the
 * path of the value at fault. Emoticon uses and purchase results are passed straight on to their
 * model or service.
 */
#include "net/processors/account_processors.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "foundation/json/json_converters.h"
#include "net/processors/coin_balance_order.h"
#include "storage/settings_storage.h"

namespace Mitosa::Net {
namespace {

using ShopEntry = Model::ShopModel::ShopEntry;

std::runtime_error CatalogueError(const std::string& problem) {
    return std::runtime_error("Shop catalogue refused: " + problem);
}

/// A whole number that fits 32 bits; anything else refuses the catalogue rather than wrapping.
std::int32_t ReadInt32(const Json& value, const std::string& path) {
    if (value.is_number_integer()) {
        // Signed and unsigned numbers are compared in their own types. Read as signed 64-bit,
        // 18446744073709551615 would turn into -1 and pass the range check. The limits themselves
        // are accepted: 2147483647 is read, 2147483648 is refused.
        const bool isSigned = !value.is_number_unsigned();
        if (isSigned) {
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                return static_cast<std::int32_t>(number);
            }
        } else if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return static_cast<std::int32_t>(value.get<std::uint64_t>());
        }
    }
    throw CatalogueError("value '" + path + "' is no 32-bit whole number");
}

// A missing key leaves the field at the entry's default. A key that is present must hold a valid
// number, so an explicit null refuses the catalogue.
void ReadField(const Json& offer, std::string_view key, std::int32_t& field, const std::string& path) {
    const auto found = offer.find(key);
    if (found != offer.end()) field = ReadInt32(*found, path + "." + std::string(key));
}

void ReadField(const Json& offer, std::string_view key, ShopItemGroupEnum& field, const std::string& path) {
    const auto found = offer.find(key);
    if (found == offer.end()) return;
    // The converter's own error type is turned into the catalogue error, so that callers of
    // ReadCatalogue meet the same kind of failure for a bad group as for a bad number.
    try {
        field = Tools::FromJson<ShopItemGroupEnum>(*found, path + "." + std::string(key));
    } catch (const Tools::JsonReadError& error) {
        throw CatalogueError(error.what());
    }
}

// The whole text has to be used up: "12" passes, while "12a" stops early, "+5" and an empty text
// do not parse, and "3000000000" is out of range.
bool IsInt32(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

/// Empties `collection` and adds the entries of `group`, keyed by item; a repeated item keeps its first entry.
template <class Key>
void Refill(Rx::ReactiveDictionary<Key, ShopEntry>& collection, const std::vector<ShopEntry>& entries,
            ShopItemGroupEnum group) {
    // Cleared even when the new catalogue has nothing for this group, so offers that are gone do
    // not stay on sale.
    collection.Clear();
    for (const ShopEntry& entry : entries) {
        if (entry.ItemGroup != group) continue;
        const auto key = static_cast<Key>(entry.ItemId);
        if (collection.ContainsKey(key)) {
            Log::Warning("Shop offers item {} of group {} twice; the first offer is kept", entry.ItemId,
                         EnumName(group));
            continue;
        }
        collection.Add(key, entry);
    }
}

}  // namespace

void MyPlayerInfoProcessor::Process(const MyPlayerInfoPacket& packet) {
    AccountInfo->Update(packet);
    // The watch in CoinsGainedProcessor starts only with its first packet, so the profile itself
    // declares its balance the newest; coins still in flight then count as older.
    Services::Get<CoinBalanceOrder>().AppliedNewest();
    _emoticons->Update(packet);
    _skins->Update(packet);
    _boosts->Update(packet);
    _shop->VideosLeft.SetValue(packet.VideosLeft);
    _clan->SetClan(packet.ClanId, packet.ClanPerms);
    if (!packet.LastName.empty()) _storage->Get<Storage::SettingsStorage>().NickName.SetValue(packet.LastName);
}

std::vector<ShopEntry> ShopInfoProcessor::ReadCatalogue(std::string_view json) {
    const JsonResult parsed = ParseJson(json);
    if (!parsed) throw CatalogueError("not JSON: " + parsed.Error);
    if (!parsed.Value.is_object()) throw CatalogueError("not a JSON object");
    std::vector<ShopEntry> entries;
    // The outer names and the offer numbers serve only to check the layout and to build error
    // paths. The group an offer ends up in comes from its goodTypeId.
    for (const auto& [groupName, group] : parsed.Value.items()) {
        if (!group.is_object()) throw CatalogueError("group '" + groupName + "' is not an object");
        for (const auto& [number, offer] : group.items()) {
            const std::string path = groupName + "." + number;
            if (!IsInt32(number)) throw CatalogueError("offer '" + path + "' is not numbered");
            if (!offer.is_object()) throw CatalogueError("offer '" + path + "' is not an object");
            // A fresh entry for each offer, so that a field one offer leaves out is not filled
            // from the offer before it.
            ShopEntry entry;
            ReadField(offer, "goodId", entry.ItemId, path);
            ReadField(offer, "goodTypeId", entry.ItemGroup, path);
            ReadField(offer, "price", entry.Price, path);
            ReadField(offer, "amount", entry.Amount, path);
            ReadField(offer, "time", entry.Time, path);
            ReadField(offer, "percent", entry.Percent, path);
            entries.push_back(entry);
        }
    }
    return entries;
}

void ShopInfoProcessor::Process(const ShopInfoPacket& packet) {
    // Read whole before anything changes, so that a damaged catalogue leaves the shop as it was.
    const std::vector<ShopEntry> entries = ReadCatalogue(packet.Json);
    Refill(_shop->Emoticons, entries, ShopItemGroupEnum::Smile);
    Refill(_shop->PlayerSkins, entries, ShopItemGroupEnum::Skin);
    Refill(_shop->Boosts, entries, ShopItemGroupEnum::Boost);
    Refill(_shop->CoinsPremium, entries, ShopItemGroupEnum::Coins);
    // This is a single value and not a collection: of several such offers the last one stands, and
    // with none the earlier value stays.
    for (const ShopEntry& entry : entries) {
        if (entry.ItemGroup == ShopItemGroupEnum::CoinsVideo) _shop->CoinsVideo.SetValue(entry);
    }
}

void SmileUsedProcessor::Process(const SmileUsedPacket& packet) {
    _emoticonModel->UpdateEmoticon(static_cast<MassSkinEnum>(packet.SmileId), packet.SmileLeft);
}

void SyncInAppResultProcessor::Process(const SyncInAppResultPacket& packet) {
    // Every status other than RESULT_SUCCESS counts as a rejection. The reply is registered either
    // way, so the purchase service also hears of refused orders.
    const bool success = packet.Result == SyncInAppResultPacket::RESULT_SUCCESS;
    if (!success) Log::Error("Server discard our purchase with status: {}", packet.Result);
    _inApp->RegisterOnServerReply(packet.OrderId, packet.Sku, success);
}

}  // namespace Mitosa::Net
