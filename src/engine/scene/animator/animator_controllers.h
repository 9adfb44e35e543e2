// The controllers that animators name, read once per engine.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/animator/animator_controller.h"

namespace Mitosa {

/// One per engine; owns every controller it reads until the engine ends. A controller file is "<path>.xml" under
/// the assets folder. A missing or broken file is logged (with its file and line) once and loads as nothing.
class AnimatorControllers {
public:
    static AnimatorControllers& Current();

    const AnimatorController* Load(std::string_view path);

private:
    /// Null for a path that was looked at and found missing or broken.
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> _loaded;
};

}  // namespace Mitosa
