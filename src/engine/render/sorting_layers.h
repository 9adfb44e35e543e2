// The named bands that renderers are drawn in, back to front.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Mitosa {

/// One per engine. A sorting layer's number is its place in the drawing order: layer 0 ("Default") is drawn first,
/// then each one added after it. Within a layer renderers go by their order, then from far to near.
class SortingLayers {
public:
    static constexpr int kDefault = 0;

    SortingLayers();
    static SortingLayers& Current();

    /// The layer of that name, added on top of the others when it is new.
    int Add(std::string_view name);
    /// The layer of that name, or -1.
    int Find(std::string_view name) const;
    /// Empty for a number out of range.
    std::string_view Name(int layer) const;
    int Count() const { return static_cast<int>(_names.size()); }

private:
    std::vector<std::string> _names;
};

}  // namespace Mitosa
