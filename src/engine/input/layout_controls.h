// The controls each kind of device has, in order. Internal to the input folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/device_layout.h"
#include "engine/input/input_control.h"

namespace Mitosa {

struct ControlSpec {
    std::string Name;
    ControlKind Kind;
    ControlRole Role = ControlRole::Held;
};

const std::vector<ControlSpec>& LayoutControls(DeviceLayout layout);
/// The control that a shorthand stands for on that layout ("press" is the mouse's left button), else `control`.
std::string_view ResolveAlias(DeviceLayout layout, std::string_view control);

}  // namespace Mitosa
