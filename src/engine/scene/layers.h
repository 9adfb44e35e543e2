// Layer numbers and their names.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Mitosa {

/// One per engine: 32 layers, of which "Default" (0) and "UI" (5) are named from the start.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUserInterface = 5;

    Layers();
    static Layers& Current();

    /// The layer of that name, or -1.
    int NameToLayer(std::string_view name) const;
    /// Empty for a layer with no name or out of range.
    std::string_view LayerToName(int layer) const;
    void SetName(int layer, std::string name);

private:
    std::array<std::string, kCount> _names;
};

}  // namespace Mitosa
