// An engine with a 1280x720 screen and helpers that build user-interface trees.
#pragma once

#include <string>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/ui_image.h"
#include "engine/render/render_fixture.h"

namespace Mitosa::Testing {

class CanvasTest : public RenderTest {
protected:
    /// A root canvas drawn by a camera that shows the screen in pixels, so world units are screen pixels.
    Canvas& MakeCanvas() {
        Camera& camera = MakeCamera(360.0f, {640, 360});
        _camera = &camera;
        SceneObject& object = Place({0, 0, 0}, "Canvas");
        object.AddComponent<RectTransform>();
        Canvas& canvas = object.AddComponent<Canvas>();
        canvas.WorldCamera = &camera;
        canvas.Rescale();
        return canvas;
    }

    /// A child with a rectangle of `size` whose pivot sits `position` from its parent's centre.
    SceneObject& Box(SceneObject& parent, Vector2 position, Vector2 size, std::string name = "Box") {
        SceneObject& child = parent.CreateChild(std::move(name));
        RectTransform& rect = child.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return child;
    }

    UIImage& ImageBox(SceneObject& parent, Vector2 position, Vector2 size, std::string name = "Image") {
        return Box(parent, position, size, std::move(name)).AddComponent<UIImage>();
    }

    /// The drawn triangles' bounds, one per graphic when each draws a quad.
    std::vector<Rect> QuadBounds() const {
        std::vector<Rect> bounds;
        const auto& vertices = Drawn().Vertices;
        for (std::size_t i = 0; i + 3 < vertices.size(); i += 4) {
            Vector2 min = vertices[i].Position, max = min;
            for (std::size_t j = i; j < i + 4; ++j) {
                min = glm::min(min, vertices[j].Position);
                max = glm::max(max, vertices[j].Position);
            }
            bounds.push_back(Rect::FromMinMax(min, max));
        }
        return bounds;
    }

    Camera* _camera = nullptr;
};

}  // namespace Mitosa::Testing
