/*
 * Holds one link entry per social network. The constructor seeds an unlinked entry for each listed
 * enum value, and SetData swaps in a new one, which Observe passes on.
 */
#include "model/account/social_account_model.h"

#include <utility>

#include "engine/base/enum.h"
#include "model/account/observe_entry.h"

namespace Mitosa::Model {

SocialAccountModel::SocialAccountModel() {
    for (const auto& entry : kEnumEntries<SocialTypeEnum>) Links.Add(entry.Value, Entry{entry.Value});
}

void SocialAccountModel::SetData(SocialTypeEnum network, bool isLinked, std::optional<std::string> fullName,
                                 std::optional<std::string> userId) {
    // The whole entry is replaced, so passing no name or id clears the earlier one.
    Links.Set(network, Entry{network, isLinked, std::move(fullName), std::move(userId)});
}

std::size_t SocialAccountModel::GetActiveCount() const {
    std::size_t linked = 0;
    // Seeded entries that are still unlinked add 0, so the result can be below the dictionary's
    // size.
    for (const auto& [network, entry] : Links) linked += entry.Linked ? 1 : 0;
    return linked;
}

Rx::Observable<SocialAccountModel::Entry> SocialAccountModel::Observe(SocialTypeEnum network) const {
    return ObserveEntry(Links, network, true);
}

}  // namespace Mitosa::Model
