/*
 * Formats an asset mistake as text, dropping the line number when it is 0 or less.
 */
#include "engine/scene/asset_error.h"

#include <fmt/format.h>

namespace Mitosa {

std::string AssetError::ToString() const {
    return Line > 0 ? fmt::format("{}:{}: {}", File, Line, Message) : fmt::format("{}: {}", File, Message);
}

}  // namespace Mitosa
