/*
 * Keeps the unlocked ids as one text list in the entry's JSON document, written and read back
 * under the same key.
 */
#include "storage/achievements_storage.h"

#include "storage/entry_document.h"

namespace Mitosa::Storage {
namespace {

constexpr std::string_view kUnlocked = "unlocked";

}  // namespace

void AchievementsStorage::ResetToDefaults() {
    AchievementsUnlocked.Clear();
}

Rx::Observable<Rx::Unit> AchievementsStorage::ObserveAnyChange() const {
    // The throttle gathers additions made close together, so unlocking several achievements at
    // once need not signal a change for each.
    return AchievementsUnlocked.ObserveAdd().AsUnit().ThrottleFrame();
}

Json AchievementsStorage::ToDocument() const {
    Json document = Json::object();
    WriteTextList(document, kUnlocked, AchievementsUnlocked);
    return document;
}

void AchievementsStorage::Populate(const Json& document) {
    ReadTextList(document, kUnlocked, AchievementsUnlocked);
}

}  // namespace Mitosa::Storage
