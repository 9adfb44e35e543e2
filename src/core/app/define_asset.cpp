/*
 * Turns the list of defines into one separated text and back; Split gives back what Joined was
 * given as long as no define is empty or contains the separator.
 */
#include "core/app/define_asset.h"

namespace Mitosa::Core {

std::string DefineAsset::Joined() const {
    std::string joined;
    for (const DefineWrapper& define : Defines) {
        if (!joined.empty()) joined += Separator;
        joined += define.Define;
    }
    return joined;
}

std::vector<DefineAsset::DefineWrapper> DefineAsset::Split(std::string_view text) {
    std::vector<DefineWrapper> defines;
    while (!text.empty()) {
        const std::size_t end = text.find(Separator);
        const std::string_view part = text.substr(0, end);
        // Empty parts are dropped, so "A;;B;" gives A and B.
        if (!part.empty()) defines.push_back({std::string(part)});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return defines;
}

}  // namespace Mitosa::Core
