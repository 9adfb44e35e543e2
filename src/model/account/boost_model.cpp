/*
 * Keeps one expiry time per boost, seeded by the constructor and overwritten by each player
 * packet. Seconds left are turned into local times on arrival, so later queries need only the
 * clock.
 */
#include "model/account/boost_model.h"

#include "model/account/observe_entry.h"
#include "model/account/unlock_time.h"

namespace Mitosa::Model {

std::int32_t BoostModel::BoostData::SecondsLeft() const {
    return SecondsUntil(UnlockedTill);
}

BoostModel::BoostModel() {
    // Seeding the keys makes later Set calls replacements, which are what ObserveBoost reports.
    for (const BoostTypeEnum boost : BOOSTS) Boosts.Add(boost, BoostData{boost, DateTime::MinValue});
}

void BoostModel::Update(const Net::MyPlayerInfoPacket& packet) {
    const auto set = [this](BoostTypeEnum boost, std::int32_t seconds) {
        Boosts.Set(boost, BoostData{boost, LocalTimeIn(seconds)});
    };
    set(BoostTypeEnum::ShowMass, packet.ShowMassLeft);
    set(BoostTypeEnum::ExtraMass, packet.ExtraMassBoostLeft);
    set(BoostTypeEnum::Union, packet.UnionBoostLeft);
    // Runs after all three entries are set, so a subscriber sees the whole update.
    UpdatedFromServer.Execute();
}

Rx::Observable<BoostModel::BoostData> BoostModel::ObserveBoost(BoostTypeEnum boost, bool emitOnSubscribe) const {
    return ObserveEntry(Boosts, boost, emitOnSubscribe);
}

}  // namespace Mitosa::Model
