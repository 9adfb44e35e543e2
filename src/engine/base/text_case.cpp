/*
 * Maps single characters between upper and lower case from one table of ranges that both
 * directions share. UpperCaseOf and LowerCaseOf first settle the letters the table can't express,
 * then scan it and return the character itself when no range matches.
 */
#include "engine/base/text_case.h"

#include <array>

namespace Mitosa {
namespace {

/// A run of letters where upper and lower case sit a fixed distance apart: `Offset` for a block of capitals
/// followed by its small letters, or alternating pairs when `Pairs` is set (capital first when `EvenIsUpper`).
struct CaseRange {
    char32_t FirstUpper, LastUpper;
    int Offset;  // lower − upper
    bool Pairs = false;
};

// A run of pairs must begin on a capital, since the distance from FirstUpper tells capital from
// small: 0x139 starts a new run because its capitals are odd. Gaps are deliberate in effect: 0xD7
// and 0xF7 are signs, not letters, and stay as they are.
constexpr std::array kRanges{
    CaseRange{U'A', U'Z', 32},        CaseRange{0xC0, 0xD6, 32},        CaseRange{0xD8, 0xDE, 32},
    CaseRange{0x100, 0x12E, 1, true}, CaseRange{0x132, 0x136, 1, true}, CaseRange{0x139, 0x147, 1, true},
    CaseRange{0x14A, 0x176, 1, true}, CaseRange{0x179, 0x17D, 1, true}, CaseRange{0x386, 0x386, 38},
    CaseRange{0x388, 0x38A, 37},      CaseRange{0x38C, 0x38C, 64},      CaseRange{0x38E, 0x38F, 63},
    CaseRange{0x391, 0x3A1, 32},      CaseRange{0x3A3, 0x3AB, 32},      CaseRange{0x400, 0x40F, 80},
    CaseRange{0x410, 0x42F, 32},      CaseRange{0x460, 0x480, 1, true}, CaseRange{0x48A, 0x4BE, 1, true},
    CaseRange{0x4C0, 0x4C0, 15},      CaseRange{0x4C1, 0x4CD, 1, true}, CaseRange{0x4D0, 0x52E, 1, true},
};

constexpr char32_t kSmallYWithDiaeresis = 0xFF, kCapitalYWithDiaeresis = 0x178;
constexpr char32_t kFinalSigma = 0x3C2, kCapitalSigma = 0x3A3;
constexpr char32_t kMicroSign = 0xB5, kCapitalMu = 0x39C;

}  // namespace

char32_t UpperCaseOf(char32_t c) {
    if (c == kSmallYWithDiaeresis) return kCapitalYWithDiaeresis;
    // Two small letters share this capital, so lowering it gives 0x3C3 and never the final form.
    if (c == kFinalSigma) return kCapitalSigma;
    if (c == kMicroSign) return kCapitalMu;
    for (const CaseRange& range : kRanges) {
        if (range.Pairs) {
            // LastUpper is a capital, so its small partner lies one past it: 0x12F still maps to
            // 0x12E.
            if (c > range.FirstUpper && c <= range.LastUpper + 1 && (c - range.FirstUpper) % 2 == 1) return c - 1;
        } else {
            const char32_t lower = c - static_cast<char32_t>(range.Offset);
            if (c >= range.FirstUpper + range.Offset && lower >= range.FirstUpper && lower <= range.LastUpper) {
                return lower;
            }
        }
    }
    return c;
}

char32_t LowerCaseOf(char32_t c) {
    if (c == kCapitalYWithDiaeresis) return kSmallYWithDiaeresis;
    for (const CaseRange& range : kRanges) {
        if (c < range.FirstUpper || c > range.LastUpper) continue;
        if (!range.Pairs) return c + static_cast<char32_t>(range.Offset);
        // An odd distance means c is already small, so it falls through and comes back unchanged.
        if ((c - range.FirstUpper) % 2 == 0) return c + 1;
    }
    return c;
}

}  // namespace Mitosa
