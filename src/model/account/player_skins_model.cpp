/*
 * Tracks until when each skin is unlocked, along with the selected skin and the unlimited
 * purchase. Packets and the purchase both write expiry times into the dictionary, and
 * OneYearFromNow supplies them when skins are unlimited. Availability is compared with the clock
 * on each query, so a skin lapses without any event.
 */
#include "model/account/player_skins_model.h"

#include <algorithm>
#include <limits>

#include "engine/base/enum.h"
#include "engine/base/log.h"
#include "model/account/observe_entry.h"
#include "model/account/unlock_time.h"

namespace Mitosa::Model {

bool PlayerSkinsModel::SkinData::IsAvailable() const {
    // Default is tested first because its stored time may be MinValue, as the constructor leaves
    // it.
    return Skin == PlayerSkinEnum::Default || UnlockedTill > DateTime::Now();
}

std::int32_t PlayerSkinsModel::SkinData::SecondsLeft() const {
    return Skin == PlayerSkinEnum::Default ? std::numeric_limits<std::int32_t>::max() : SecondsUntil(UnlockedTill);
}

const std::vector<PlayerSkinEnum>& PlayerSkinsModel::PLAYER_SKINS() {
    static const std::vector<PlayerSkinEnum> all = [] {
        std::vector<PlayerSkinEnum> values;
        for (const auto& entry : kEnumEntries<PlayerSkinEnum>) values.push_back(entry.Value);
        std::ranges::sort(values);
        return values;
    }();
    return all;
}

PlayerSkinsModel::PlayerSkinsModel() {
    for (const PlayerSkinEnum skin : PLAYER_SKINS()) Skins.Add(skin, SkinData{skin});
}

DateTime PlayerSkinsModel::OneYearFromNow() {
    const DateTime now = DateTime::Now();
    // DateTime ends with year 9999, so adding a year there would go out of range.
    if (now.Year() >= 9999) return DateTime::MaxValue;
    // The year after a leap year is never one itself: 29 February 2024 has to become 28 February
    // 2025.
    const bool leapDay = now.Month() == 2 && now.Day() == 29;
    // The constructor takes whole seconds, so the ticks below a second are added back: 10:00:00.25
    // keeps its quarter second.
    return DateTime(now.Year() + 1, now.Month(), leapDay ? 28 : now.Day(), now.Hour(), now.Minute(), now.Second(),
                    now.Kind())
        .AddTicks(now.Ticks() % TimeSpan::kTicksPerSecond);
}

void PlayerSkinsModel::Update(const Net::MyPlayerInfoPacket& packet) {
    // Must be set before the loop below, which reads it to choose each expiry time.
    UnlimitedBought.SetValue(packet.SkinsUnlocked);
    const auto selected = static_cast<PlayerSkinEnum>(packet.SelectedSkin);
    if (IsDefined(selected)) {
        SelectedSkin.SetValue(selected);
    } else {
        Log::Warning("Unknown selected skin {} kept as {}", packet.SelectedSkin, EnumName(SelectedSkin.Value()));
    }
    for (const auto& [number, secondsLeft] : packet.Skins) {
        const auto skin = static_cast<PlayerSkinEnum>(number);
        if (!IsDefined(skin)) {
            Log::Warning("Unknown skin {} skipped", number);
            continue;
        }
        Skins.Set(skin, SkinData{skin, UnlimitedBought.Value() ? OneYearFromNow() : LocalTimeIn(secondsLeft)});
    }
    // Runs last, so subscribers find the flag, the selection and the entries all updated.
    UpdatedFromServer.Execute();
}

void PlayerSkinsModel::UnlimitedSkinsPurchaseCompleted() {
    UnlimitedBought.SetValue(true);
    // Taken once, so all skins expire at the same moment.
    const DateTime till = OneYearFromNow();
    for (const PlayerSkinEnum skin : PLAYER_SKINS()) Skins.Set(skin, SkinData{skin, till});
}

Rx::Observable<PlayerSkinsModel::SkinData> PlayerSkinsModel::ObserveSkin(PlayerSkinEnum skin) const {
    return ObserveEntry(Skins, skin, true);
}

}  // namespace Mitosa::Model
