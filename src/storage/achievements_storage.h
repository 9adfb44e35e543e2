// The ids of the achievements the player has unlocked.
#pragma once

#include <string>

#include "foundation/rx/reactive_collection.h"
#include "storage/reactive_storage.h"

namespace Mitosa::Storage {

/// Only additions are watched: removing, replacing or clearing an id schedules no save by itself.
class AchievementsStorage final : public ReactiveStorageT<AchievementsStorage> {
public:
    Rx::ReactiveCollection<std::string> AchievementsUnlocked;

    void ResetToDefaults() override;
    Rx::Observable<Rx::Unit> ObserveAnyChange() const override;

    Json ToDocument() const;
    void Populate(const Json& document);

    REFLECT_CLASS(AchievementsStorage, (ReactiveStorageT<AchievementsStorage>), (), (), ())
};

}  // namespace Mitosa::Storage
