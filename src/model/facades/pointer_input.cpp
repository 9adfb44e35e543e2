/*
 * Renders a pointer event as text for reading, without the object under the pointer.
 */
#include "model/facades/pointer_input.h"

#include "engine/base/format.h"

namespace Mitosa::Model {

std::string PointerData::ToString() const {
    return Format("PointerData({0}, {1}, {2}, {3}, {4})", InputId, Phase, Position, Delta, TapCount);
}

}  // namespace Mitosa::Model
