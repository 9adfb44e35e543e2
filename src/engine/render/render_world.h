// What is drawn this frame: the live cameras and renderers, the atlas, and the draw list built from them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/atlas.h"
#include "engine/render/draw_list.h"

namespace Mitosa {

class Camera;
class Renderer;
class RenderTexture;

/// One per engine. Cameras, renderers and render textures list themselves while they live (the first two while
/// active and enabled), so nothing else is visited. At the frame's draw-list step it culls every renderer against
/// every camera, marks what is seen, and writes one view per camera, those into render textures first and then
/// the screen's, each by depth, with its renderers sorted by sorting layer, order and depth. Each renderer draws
/// under its material; neighbours whose materials come out equal share a batch, and since every sprite, mesh and
/// glyph reads the one atlas, renderers without a material of their own share one. Headless runs stop here; a
/// backend draws `Frame()`.
class RenderWorld {
public:
    RenderWorld();
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    static RenderWorld& Current();

    const Atlas& GetAtlas() const { return _atlas; }
    /// Replaces the atlas; sprites already taken keep their old place, so set it before the scene is built.
    void SetAtlas(Atlas atlas);
    /// Grows each time the atlas is replaced, so that a backend knows to upload it again.
    std::uint32_t AtlasVersion() const { return _atlasVersion; }

    /// Builds the draw list for the cameras and renderers as they are now.
    void Build();
    /// With nothing to draw on (a game run without a window), `Build` leaves the list empty, and a renderer asked
    /// whether it is visible looks at the cameras there and then: the few that ask pay, not every renderer.
    void SetHeadless(bool headless) { _headless = headless; }
    bool IsHeadless() const { return _headless; }
    const DrawList& Frame() const { return _frame; }
    /// How many frames were built; renderers seen in the last one report themselves visible.
    std::int64_t BuiltFrames() const { return _builtFrames; }

    /// The live cameras, in no particular order.
    const std::vector<Camera*>& Cameras() const { return _cameras; }
    /// The live camera drawn first (lowest depth), or null.
    Camera* MainCamera() const;
    std::size_t RendererCount() const { return _renderers.size(); }

    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    /// Hands out the texture's id, never used before in this engine.
    RenderTextureId Add(RenderTexture& texture);
    void Remove(RenderTexture& texture);
    const RenderTexture* FindTarget(RenderTextureId id) const;

private:
    /// What the cameras need of one renderer, gathered in one pass so that each camera reads this list alone.
    struct Placed {
        glm::mat4 ToWorld;
        Rect Bounds;
        int ObjectLayer;
        int SortingLayer;
        int SortingOrder;
        bool Draws;
    };
    struct Entry {
        int Layer;
        int Order;
        float Depth;
        std::uint32_t Index;
    };

    template <class T>
    static void Enlist(std::vector<T*>& list, T& item);
    template <class T>
    static void Delist(std::vector<T*>& list, T& item);

    Atlas _atlas;
    std::uint32_t _atlasVersion = 1;
    std::vector<Camera*> _cameras;
    std::vector<Renderer*> _renderers;
    std::vector<Placed> _placed;
    std::vector<Entry> _entries;
    std::vector<Camera*> _cameraOrder;
    std::vector<RenderTexture*> _targets;
    RenderTextureId _lastTarget = 0;
    DrawList _frame;
    std::int64_t _builtFrames = 0;
    bool _headless = false;
};

}  // namespace Mitosa
