/*
 * Compares levels by number against one cut-off per feature: `Low` (1) switches off deformation
 * alone, `Medium` (2) the food effects too, and `Maximum` (3) the high frame rate as well.
 */
#include "storage/battery_saving.h"

namespace Mitosa::Storage::BatterySavingHelper {
namespace {

std::int32_t Level(BatterySavingEnum level) {
    return static_cast<std::int32_t>(level);
}

}  // namespace

bool IsDeformationEnabled(BatterySavingEnum level) {
    return Level(level) <= Level(BatterySavingEnum::None);
}

bool IsFoodEffectsEnabled(BatterySavingEnum level) {
    return Level(level) < Level(BatterySavingEnum::Medium);
}

bool IsHighFps(BatterySavingEnum level) {
    return Level(level) < Level(BatterySavingEnum::Maximum);
}

}  // namespace Mitosa::Storage::BatterySavingHelper
