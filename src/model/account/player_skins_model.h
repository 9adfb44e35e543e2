// The player skins the player owns, and the one in use.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/date_time.h"
#include "foundation/rx/reactive_command.h"
#include "foundation/rx/reactive_dictionary.h"
#include "foundation/rx/reactive_property.h"
#include "model/skins/skin_data.h"
#include "protocol/packets/in/profile_packets.h"

namespace Mitosa::Model {

/// Every skin has an entry from the start; `Default` is always available. Skin numbers from the server that this
/// client does not know are logged and skipped.
class PlayerSkinsModel {
public:
    struct SkinData {
        PlayerSkinEnum Skin = PlayerSkinEnum::Default;
        DateTime UnlockedTill = DateTime::MinValue;

        bool IsAvailable() const;
        /// Whole seconds left, never below 0; the largest i32 for `Default`.
        std::int32_t SecondsLeft() const;
        bool operator==(const SkinData&) const = default;
    };

    /// Every skin, in value order.
    static const std::vector<PlayerSkinEnum>& PLAYER_SKINS();

    PlayerSkinsModel();
    PlayerSkinsModel(const PlayerSkinsModel&) = delete;
    PlayerSkinsModel& operator=(const PlayerSkinsModel&) = delete;

    Rx::ReactiveProperty<bool> UnlimitedBought{false};
    Rx::ReactiveProperty<PlayerSkinEnum> SelectedSkin{PlayerSkinEnum::Default};
    Rx::ReactiveDictionary<PlayerSkinEnum, SkinData> Skins;
    Rx::ReactiveCommand<> UpdatedFromServer;

    /// With unlimited skins bought, every skin the packet lists is unlocked for a year from now whatever seconds
    /// it gives. Skins it does not list keep their entries.
    void Update(const Net::MyPlayerInfoPacket& packet);
    /// Every skin for a year from now.
    void UnlimitedSkinsPurchaseCompleted();
    /// The entry first, then every replacement of it.
    Rx::Observable<SkinData> ObserveSkin(PlayerSkinEnum skin) const;

    /// A year from now by the calendar; 29 February becomes 28 February.
    static DateTime OneYearFromNow();
};

}  // namespace Mitosa::Model
