// The board backgrounds that the player can choose; the settings keep the choice by number.
#pragma once

#include <cstdint>

#include "engine/base/enum.h"

namespace Mitosa::Storage {

/// A stored number may name no background: check with `IsDefined` before looking one up.
enum class BackgroundEnum : std::int32_t { Mitosal = 0, White = 1, Black = 2, NewYear = 3 };
REFLECT_ENUM(BackgroundEnum, Mitosal, White, Black, NewYear)

}  // namespace Mitosa::Storage
