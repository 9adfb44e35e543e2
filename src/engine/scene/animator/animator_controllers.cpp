/*
 * Loads controllers by path and keeps the outcome, so a later request for the same path is
 * answered from the map without reading or parsing again.
 */
#include "engine/scene/animator/animator_controllers.h"

#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/scene/resources.h"

namespace Mitosa {

AnimatorControllers& AnimatorControllers::Current() {
    return Services::Get<AnimatorControllers>();
}

const AnimatorController* AnimatorControllers::Load(std::string_view path) {
    // Finding a null entry also ends the search here, which is why a failure is logged once and
    // not retried.
    if (const auto cached = _loaded.find(path); cached != _loaded.end()) return cached->second.get();
    const LoadedText loaded = Resources::Current().ReadText(path, ".xml");
    std::unique_ptr<AnimatorController> controller;
    if (loaded.Status != ResourceStatus::Loaded) {
        Log::Error("Animator controller not found: {}", path);
    } else {
        AssetError error;
        controller = AnimatorController::Parse(loaded.Text, loaded.File.string(), error);
        if (!controller) Log::Error("Broken animator controller: {}", error.ToString());
    }
    // Taken before the move, which empties the local pointer. The map owns the controller, and no
    // entry is removed here.
    const AnimatorController* result = controller.get();
    _loaded.emplace(std::string(path), std::move(controller));
    return result;
}

}  // namespace Mitosa
