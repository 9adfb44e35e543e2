#include "app/main_camera.h"

#include <memory>

#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::App {
namespace {

/// Half the height of the view in world units before anything follows a cell.
constexpr float kStartHalfHeight = 45.0f;
/// In front of the board, whose objects lie at and behind depth 0.
constexpr float kCameraDepth = -10.0f;
constexpr std::string_view kBackground = "#0B1E2A";

}  // namespace

Camera& BuildMainCamera() {
    auto object = std::make_unique<SceneObject>("Main Camera");
    object->SetLocalPosition({0.0f, 0.0f, kCameraDepth});
    Camera& camera = object->AddComponent<Camera>();
    camera.OrthographicSize = kStartHalfHeight;
    camera.Background = *Color::FromHex(kBackground);
    World::Current().Add(std::move(object));
    return camera;
}

}  // namespace Mitosa::App
