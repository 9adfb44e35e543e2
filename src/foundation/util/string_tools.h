// Texts of small numbers, made once, for labels that change every frame.
#pragma once

#include <string>
#include <unordered_set>

namespace Mitosa::Tools::StringTools {

/// Digits grouped by three with a plain space ("1 000", "-5"). 0 to 999 come from a table built on first use, and
/// such short texts are copied without allocating.
std::string IntToString(int value);
/// The value clamped to 0..99 as two digits: "07".
std::string NumToTwoSignString(int value);
/// An emptied scratch set for the caller to fill and let go of before the next call. One per engine; main thread.
std::unordered_set<std::string>& GetTempPreallocatedHashSet();

}  // namespace Mitosa::Tools::StringTools
