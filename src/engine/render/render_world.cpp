/*
 * Keeps the lists of live cameras, renderers and render textures and turns them into one draw list
 * per frame. Cameras and renderers carry their own list position, so taking one out needs no
 * search. The constructor hooks `Build` into the frame loop's draw-list step. `Build` gathers
 * bounds and placement once per renderer, orders the cameras, then culls, sorts and emits for each
 * camera from that gathered data. The renderer list must not change while it runs, because its
 * entries refer to renderers by index.
 */
#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/base/services.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);

}  // namespace

template <class T>
void RenderWorld::Enlist(std::vector<T*>& list, T& item) {
    if (item._listIndex != kNotListed) return;
    item._listIndex = list.size();
    list.push_back(&item);
}

template <class T>
void RenderWorld::Delist(std::vector<T*>& list, T& item) {
    // The last item fills the gap, so removal takes constant time but changes the order: taking A
    // out of A, B, C leaves C, B. An item that is not listed is ignored.
    const std::size_t index = item._listIndex;
    if (index == kNotListed || index >= list.size() || list[index] != &item) return;
    list[index] = list.back();
    list[index]->_listIndex = index;
    list.pop_back();
    // Has to come last: when the item is itself at the end of the list, the renumbering above has
    // just written to it.
    item._listIndex = kNotListed;
}

RenderWorld::RenderWorld() {
    FrameLoop::Current().SetHook(LoopSteps::DrawList, [this] { Build(); });
}

RenderWorld::~RenderWorld() {
    // The hook captured `this`, so it is cleared before the world goes; the loop may already be
    // gone.
    if (FrameLoop* loop = Services::Find<FrameLoop>()) loop->SetHook(LoopSteps::DrawList, {});
    // Cameras and renderers that outlive the world are marked unlisted, or `Enlist` would turn
    // them away later.
    for (Camera* camera : _cameras) camera->_listIndex = kNotListed;
    for (Renderer* renderer : _renderers) renderer->_listIndex = kNotListed;
}

RenderWorld& RenderWorld::Current() {
    return Services::Get<RenderWorld>();
}

void RenderWorld::SetAtlas(Atlas atlas) {
    _atlas = std::move(atlas);
    ++_atlasVersion;
}

Camera* RenderWorld::MainCamera() const {
    Camera* main = nullptr;
    for (Camera* camera : _cameras) {
        if (!main || camera->Depth < main->Depth) main = camera;
    }
    return main;
}

void RenderWorld::Add(Camera& camera) {
    Enlist(_cameras, camera);
}

void RenderWorld::Remove(Camera& camera) {
    Delist(_cameras, camera);
}

void RenderWorld::Add(Renderer& renderer) {
    Enlist(_renderers, renderer);
}

void RenderWorld::Remove(Renderer& renderer) {
    Delist(_renderers, renderer);
}

RenderTextureId RenderWorld::Add(RenderTexture& texture) {
    _targets.push_back(&texture);
    // Counts up before returning, so ids start at 1 and 0 stays free to mean the screen for a
    // camera and the atlas for a material.
    return ++_lastTarget;
}

void RenderWorld::Remove(RenderTexture& texture) {
    std::erase(_targets, &texture);
}

const RenderTexture* RenderWorld::FindTarget(RenderTextureId id) const {
    for (const RenderTexture* texture : _targets) {
        if (texture->Id() == id) return texture;
    }
    return nullptr;
}

void RenderWorld::Build() {
    // Counted before culling, so the marks set below equal `BuiltFrames()` until the next build.
    // Headless builds count too.
    ++_builtFrames;
    _frame.Clear();
    const Screen& screen = Screen::Current();
    _frame.ScreenWidth = screen.Width();
    _frame.ScreenHeight = screen.Height();
    if (_headless) {
        _frame.Finish();
        return;
    }

    // Runs parallel to `_renderers`. Entries are reused between frames; `Draws` is written first,
    // and the old fields of an entry that does not draw are not read.
    _placed.resize(_renderers.size());
    // Nothing moves while the list is built: each object's placement is worked out once, whatever hangs under it.
    const std::uint64_t stamp = SceneObject::NewPlacementStamp();
    for (std::size_t i = 0; i < _renderers.size(); ++i) {
        const Renderer& renderer = *_renderers[i];
        Placed& placed = _placed[i];
        Rect local;
        placed.Draws = renderer.LocalBounds(local);
        if (!placed.Draws) continue;
        const SceneObject& owner = renderer.Owner();
        placed.ToWorld = owner.LocalToWorld(stamp);
        placed.Bounds = Renderer::ToWorld(local, placed.ToWorld);
        placed.ObjectLayer = owner.Layer();
        placed.SortingLayer = renderer.SortingLayer;
        placed.SortingOrder = renderer.SortingOrder;
    }

    for (const RenderTexture* texture : _targets) {
        _frame.Targets.push_back(
            {texture->Id(), texture->Width(), texture->Height(), static_cast<std::uint8_t>(texture->Format())});
    }

    // A camera whose texture is gone draws nowhere.
    _cameraOrder.clear();
    for (Camera* camera : _cameras) {
        if (camera->TargetTexture == 0 || FindTarget(camera->TargetTexture)) _cameraOrder.push_back(camera);
    }
    // Texture cameras come before screen cameras whatever their depth, so a texture is filled
    // before the screen's views read it: depth 5 into a texture precedes depth -1 on the screen.
    // The list index settles ties, since `std::sort` is not stable.
    std::sort(_cameraOrder.begin(), _cameraOrder.end(), [](const Camera* a, const Camera* b) {
        const bool aOnScreen = a->TargetTexture == 0;
        const bool bOnScreen = b->TargetTexture == 0;
        if (aOnScreen != bOnScreen) return bOnScreen;
        return a->Depth != b->Depth ? a->Depth < b->Depth : a->_listIndex < b->_listIndex;
    });
    for (const Camera* camera : _cameraOrder) {
        const Rect view = camera->ViewRect();
        _entries.clear();
        for (std::size_t i = 0; i < _placed.size(); ++i) {
            const Placed& placed = _placed[i];
            if (!placed.Draws || !camera->Shows(placed.ObjectLayer) || !Renderer::Touches(placed.Bounds, view)) {
                continue;
            }
            // One camera is enough to make the renderer visible for this frame.
            _renderers[i]->_seenInFrame = _builtFrames;
            _entries.push_back(
                {placed.SortingLayer, placed.SortingOrder, placed.ToWorld[3].z, static_cast<std::uint32_t>(i)});
        }
        // Larger z goes first within the same layer and order, so z 10 is painted before z 2. The
        // index makes equal entries come out the same way on each sort.
        std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
            if (a.Layer != b.Layer) return a.Layer < b.Layer;
            if (a.Order != b.Order) return a.Order < b.Order;
            if (a.Depth != b.Depth) return a.Depth > b.Depth;
            return a.Index < b.Index;
        });

        const Rect pixels = camera->PixelRect();
        DrawView drawView;
        drawView.Target = camera->TargetTexture;
        drawView.X = static_cast<int>(std::lround(pixels.X));
        drawView.Y = static_cast<int>(std::lround(pixels.Y));
        drawView.Width = static_cast<int>(std::lround(pixels.Width));
        drawView.Height = static_cast<int>(std::lround(pixels.Height));
        drawView.ViewProjection = camera->ViewProjection();
        if (camera->ClearsBackground) drawView.Clear = camera->Background;
        // Begun even when no renderer passed the culling, so a camera that sees nothing still has
        // its view and its clear colour.
        _frame.BeginView(drawView);
        for (const Entry& entry : _entries) {
            const Renderer& renderer = *_renderers[entry.Index];
            // The material is chosen before the vertices are written, so that they fall into its
            // run.
            _frame.Use(renderer.DrawState());
            renderer.Emit(_placed[entry.Index].ToWorld, _frame);
        }
    }
    _frame.Finish();
}

}  // namespace Mitosa
