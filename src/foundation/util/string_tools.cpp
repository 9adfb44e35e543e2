/*
 * Turns integers into text, from tables of ready strings where the value fits and through the
 * formatter otherwise, and lends out a reusable string set. Each table is a function-local static,
 * which C++ initialises once even when several threads arrive together.
 */
#include "foundation/util/string_tools.h"

#include <array>

#include "engine/base/format.h"
#include "engine/base/services.h"

namespace Mitosa::Tools::StringTools {
namespace {

constexpr int kCachedInts = 1000;
constexpr int kTwoDigitValues = 100;
constexpr std::size_t kScratchCapacity = 100;

/// The tables never change once built, so they are shared by every engine in the process.
const std::array<std::string, kCachedInts>& IntTexts() {
    static const auto texts = [] {
        std::array<std::string, kCachedInts> result;
        for (int i = 0; i < kCachedInts; ++i) result[i] = Format("{0:N0}", i);
        return result;
    }();
    return texts;
}

const std::array<std::string, kTwoDigitValues>& TwoDigitTexts() {
    static const auto texts = [] {
        std::array<std::string, kTwoDigitValues> result;
        for (int i = 0; i < kTwoDigitValues; ++i) result[i] = Format("{0:00}", i);
        return result;
    }();
    return texts;
}

struct ScratchSet {
    ScratchSet() { Strings.reserve(kScratchCapacity); }
    std::unordered_set<std::string> Strings;
};

}  // namespace

std::string IntToString(int value) {
    // The range test comes before the cast, since a negative value would become a huge index. 999
    // is read from the table; 1000 and -5 are formatted.
    if (value >= 0 && value < kCachedInts) return IntTexts()[static_cast<std::size_t>(value)];
    return Format("{0:N0}", value);
}

std::string NumToTwoSignString(int value) {
    // Clamping keeps the index inside the table: -3 gives "00" and 250 gives "99".
    const int clamped = value < 0 ? 0 : (value >= kTwoDigitValues ? kTwoDigitValues - 1 : value);
    return TwoDigitTexts()[static_cast<std::size_t>(clamped)];
}

std::unordered_set<std::string>& GetTempPreallocatedHashSet() {
    auto& strings = Services::Get<ScratchSet>().Strings;
    // Every call on one engine returns the same set, so this also empties what an earlier caller
    // still refers to.
    strings.clear();
    return strings;
}

}  // namespace Mitosa::Tools::StringTools
