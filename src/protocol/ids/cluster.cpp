/*
 * Turns a cluster into its lower-case text and back. The two directions fail differently: a
 * cluster without text throws, while a text without a cluster is logged and becomes None, so the
 * result of a failed parse cannot be written out again.
 */
#include "protocol/ids/cluster.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/base/log.h"

namespace Mitosa::Net::ClusterEnumExtensions {

std::string ToLegacyString(ClusterEnum cluster) {
    switch (cluster) {
        case ClusterEnum::Eu:
            return "eu";
        case ClusterEnum::En:
            return "en";
        case ClusterEnum::Ru:
            return "ru";
        case ClusterEnum::None:
            break;
    }
    // Reached by None and by numbers outside the enumerators, which match no case.
    throw std::out_of_range(fmt::format("cluster: {} has no text", EnumName(cluster)));
}

ClusterEnum Parse(std::string_view text) {
    if (text == "eu" || text == "Eu") return ClusterEnum::Eu;
    if (text == "en" || text == "En") return ClusterEnum::En;
    if (text == "ru" || text == "Ru") return ClusterEnum::Ru;
    Log::Error("Unknown cluster: {}", text);
    return ClusterEnum::None;
}

}  // namespace Mitosa::Net::ClusterEnumExtensions
