// An engine on the virtual clock with a 1280x720 screen, a small atlas and helpers that place drawn objects.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/render/atlas.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::Testing {

/// A picture of one colour, `width` by `height` pixels, already premultiplied.
inline AtlasPicture SolidPicture(std::string name, int width, int height, std::uint8_t grey = 200) {
    AtlasPicture picture;
    picture.Description.Name = std::move(name);
    picture.Description.Size = {float(width), float(height)};
    picture.Pixels = Image::Blank(width, height);
    for (std::size_t i = 0; i < picture.Pixels.Pixels.size(); i += 4) {
        picture.Pixels.Pixels[i] = picture.Pixels.Pixels[i + 1] = picture.Pixels.Pixels[i + 2] = grey;
        picture.Pixels.Pixels[i + 3] = 255;
    }
    return picture;
}

class RenderTest : public testing::Test {
protected:
    RenderTest() {
        Screen::Current().Report({1280, 720}, 1.0f);
        std::string error;
        std::vector<AtlasPicture> pictures;
        pictures.push_back(SolidPicture("Cell", 64, 64));
        pictures.push_back(SolidPicture("Pellet", 16, 16));
        pictures.push_back(SolidPicture("Panel", 48, 48));
        pictures.back().Description.Border = {16, 16, 16, 16};
        RenderWorld::Current().SetAtlas(*Atlas::Build(std::move(pictures), error));
    }

    /// A root object at `position` in the active scene.
    SceneObject& Place(Vector3 position, std::string name = "Object") {
        SceneObject& object = World::Current().Add(std::make_unique<SceneObject>(std::move(name)));
        object.SetLocalPosition(position);
        return object;
    }

    /// A camera at the origin that shows 10 units from bottom to top.
    Camera& MakeCamera(float orthographicSize = 5.0f, Vector2 at = {0, 0}) {
        Camera& camera = Place({at, -10.0f}, "Camera").AddComponent<Camera>();
        camera.OrthographicSize = orthographicSize;
        return camera;
    }

    void Frame(int count = 1) { _engine.Step(0.02, count); }
    const DrawList& Drawn() const { return RenderWorld::Current().Frame(); }

    Engine _engine{EngineOptions{.VirtualClock = true}};
};

}  // namespace Mitosa::Testing
