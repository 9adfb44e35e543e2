/*
 * Measures, cuts, re-cases, trims, compares and splits UTF-8 text. Functions that count UTF-16
 * units, map case or compare by character first pass their input through `Valid`, since the
 * unchecked decoding that follows relies on well-formed bytes. Trimming instead decodes the raw
 * input with checks and returns a view into it, while prefix, search, split and ordinal comparison
 * work on plain bytes.
 */
#include "engine/base/text.h"

#include <utf8.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "engine/base/text_case.h"

namespace Mitosa {
namespace {

constexpr char32_t kFirstBeyondBasicPlane = 0x10000;

/// The text itself when it is valid UTF-8, else a repaired copy held in `storage`.
std::string_view Valid(std::string_view text, std::string& storage) {
    // The result may point into `storage`, so the caller must keep `storage` alive and untouched
    // for as long as it uses the view.
    if (utf8::is_valid(text.begin(), text.end())) return text;
    storage.clear();
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(storage));
    return storage;
}

std::size_t UnitsOf(char32_t codePoint) {
    // Characters from U+10000 up take a surrogate pair in UTF-16: U+1F600 counts as 2, U+0451 as
    // 1.
    return codePoint >= kFirstBeyondBasicPlane ? 2 : 1;
}

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

template <class Map>
std::string MapCase(std::string_view text, Map map) {
    std::string storage;
    const std::string_view valid = Valid(text, storage);
    std::string result;
    // Only a first guess: a mapped character may take more or fewer bytes than its source.
    result.reserve(valid.size());
    for (auto it = valid.begin(); it != valid.end();) {
        utf8::unchecked::append(map(utf8::unchecked::next(it)), std::back_inserter(result));
    }
    return result;
}

/// Where a character sorts when case is ignored: its small letter, with ё just after е as readers of Russian expect.
std::uint64_t SortWeight(char32_t c) {
    constexpr char32_t kSmallIo = 0x451, kSmallIe = 0x435;
    const char32_t lower = LowerCaseOf(c);
    // Doubling leaves an odd weight free after every letter: U+0435 gets 0x86A, U+0451 gets 0x86B
    // and U+0436 gets 0x86C.
    return lower == kSmallIo ? 2 * std::uint64_t{kSmallIe} + 1 : 2 * std::uint64_t{lower};
}

}  // namespace

std::size_t Utf16Length(std::string_view text) {
    std::string storage;
    const std::string_view valid = Valid(text, storage);
    std::size_t units = 0;
    for (auto it = valid.begin(); it != valid.end();) units += UnitsOf(utf8::unchecked::next(it));
    return units;
}

std::string KeepFirstUtf16(std::string_view text, std::size_t units) {
    std::string storage;
    const std::string_view valid = Valid(text, storage);
    std::size_t used = 0;
    auto it = valid.begin();
    while (it != valid.end()) {
        auto next = it;
        used += UnitsOf(utf8::unchecked::next(next));
        // A character that does not fit whole is dropped, so a surrogate pair is never halved. "a"
        // followed by U+1F600, cut to 2 units, counts 1 and then 3, and leaves "a".
        if (used > units) break;
        it = next;
    }
    return std::string(valid.begin(), it);
}

// Walks back from the end by whole characters, so the result can be one unit shorter than `units`
// when a pair straddles the limit.
std::string KeepLastUtf16(std::string_view text, std::size_t units) {
    std::string storage;
    const std::string_view valid = Valid(text, storage);
    std::size_t used = 0;
    auto it = valid.end();
    while (it != valid.begin()) {
        auto previous = it;
        used += UnitsOf(utf8::unchecked::prior(previous));
        if (used > units) break;
        it = previous;
    }
    return std::string(it, valid.end());
}

std::string ToUpper(std::string_view text) {
    return MapCase(text, UpperCaseOf);
}

std::string ToLower(std::string_view text) {
    return MapCase(text, LowerCaseOf);
}

std::string_view TrimStart(std::string_view text) {
    auto it = text.begin();
    while (it != text.end()) {
        // Decoding moves a copy, so `it` still marks the start of the character when the loop
        // stops on it.
        auto next = it;
        // A byte that starts no well-formed character is no white space: stop there.
        try {
            if (!IsWhiteSpace(utf8::next(next, text.end()))) break;
        } catch (const utf8::exception&) {
            break;
        }
        it = next;
    }
    return text.substr(static_cast<std::size_t>(it - text.begin()));
}

std::string_view TrimEnd(std::string_view text) {
    auto it = text.end();
    while (it != text.begin()) {
        auto previous = it;
        // A stray continuation byte at the end is no white space: stop there rather than read past the start.
        try {
            if (!IsWhiteSpace(utf8::prior(previous, text.begin()))) break;
        } catch (const utf8::exception&) {
            break;
        }
        it = previous;
    }
    return text.substr(0, static_cast<std::size_t>(it - text.begin()));
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

int CompareOrdinal(std::string_view a, std::string_view b) {
    // UTF-8 bytes sort as their code points do.
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Differs from `CompareOrdinal` only where surrogates matter: U+1F600 starts with unit 0xD83D and
// so sorts before U+FF01, though its code point is higher.
int CompareOrdinalUtf16(std::string_view a, std::string_view b) {
    std::string storageA, storageB;
    const std::string_view validA = Valid(a, storageA), validB = Valid(b, storageB);
    std::u16string unitsA, unitsB;
    utf8::unchecked::utf8to16(validA.begin(), validA.end(), std::back_inserter(unitsA));
    utf8::unchecked::utf8to16(validB.begin(), validB.end(), std::back_inserter(unitsB));
    const int order = unitsA.compare(unitsB);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CompareCulture(std::string_view a, std::string_view b) {
    std::string storageA, storageB;
    const std::string_view validA = Valid(a, storageA), validB = Valid(b, storageB);
    auto itA = validA.begin(), itB = validB.begin();
    while (itA != validA.end() && itB != validB.end()) {
        const std::uint64_t weightA = SortWeight(utf8::unchecked::next(itA));
        const std::uint64_t weightB = SortWeight(utf8::unchecked::next(itB));
        // The first differing weight decides, so "a" comes before "B" although its byte is larger.
        if (weightA != weightB) return weightA < weightB ? -1 : 1;
    }
    if (itA != validA.end()) return 1;
    if (itB != validB.end()) return -1;
    // All weights are equal here, so the bytes break the tie: "A" sorts before "a", and only
    // identical texts give 0. This keeps the order stable for texts that differ just in case.
    return CompareOrdinal(a, b);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Both sides are repaired on the way, so different malformed bytes can compare equal once
    // replaced.
    return ToLower(a) == ToLower(b);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.starts_with(prefix);
}

bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.ends_with(suffix);
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::vector<std::string> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // Runs one step past the last byte so that the end closes the final piece. Empty pieces are
    // kept: "a,,b" split at "," gives "a", "" and "b", and an empty text gives one empty piece.
    // Each byte of `separators` counts on its own, so they should be ASCII.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || separators.find(text[i]) != std::string_view::npos) {
            pieces.emplace_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return pieces;
}

std::string Join(std::string_view separator, std::span<const std::string> pieces) {
    std::string text;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) text += separator;
        text += pieces[i];
    }
    return text;
}

}  // namespace Mitosa
