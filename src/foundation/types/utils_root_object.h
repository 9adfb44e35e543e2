// The scene objects under which the toolkit's helpers keep their host objects.
#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace Mitosa::Tools {

/// "Utils" is kept across scene loads; "Utils[TEMP]" belongs to the active scene. Both are made on first use, once
/// per engine (again after a scene change took the temporary one).
class UtilsRootObject {
public:
    static constexpr const char* kRootName = "Utils";
    static constexpr const char* kTempRootName = "Utils[TEMP]";

    static SceneObject& Root();
    static SceneObject& TempRoot();
    /// A new object of that name under the permanent root.
    static SceneObject& GetPermanent(std::string name);
    /// A new object of that name under the temporary root.
    static SceneObject& GetTemp(std::string name);
};

}  // namespace Mitosa::Tools
