// A reference to one entry of a string table, which a label resolves again whenever the language changes.
#pragma once

#include <string>

#include "engine/base/format.h"

namespace Mitosa {

struct LocalizedString {
    std::string TableReference;
    std::string TableEntryReference;
    /// Used when a lookup passes no arguments of its own.
    FormatArgs Arguments;

    /// True when the table or the entry is unset: such a reference shows nothing.
    bool IsEmpty() const { return TableReference.empty() || TableEntryReference.empty(); }
    /// "Table/Entry", what a label shows in place of a missing entry.
    std::string ToString() const;

    bool operator==(const LocalizedString&) const = default;
};

}  // namespace Mitosa
