/*
 * Keeps a picture name and a tint in one property block and hands the whole block to the renderer
 * after each change. Awake resolves the renderer, gives it a disc if a rim count is set, and fills
 * the block once; later the setters replace one entry and push again. Sorting values bypass the
 * block and are written straight to the renderer.
 */
#include "battle/cells/cell_renderer.h"

#include "engine/base/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Battle {
namespace {

/// Colours closer than this, as the squared distance of their four channels, are the same colour.
constexpr float kSameColourSqr = 1e-10f;

float SquaredDistance(Color a, Color b) {
    const float r = a.R - b.R, g = a.G - b.G, bl = a.B - b.B, al = a.A - b.A;
    return r * r + g * g + bl * bl + al * al;
}

}  // namespace

// The block and its flag are not copied, so the copy fills a block of its own when it is resolved.
CellRenderer::CellRenderer(const CellRenderer& other)
    : Component(other),
      _texture(other._texture),
      _color(other._color),
      _sortingLayerId(other._sortingLayerId),
      _sortingOrder(other._sortingOrder),
      _rimVertices(other._rimVertices),
      _renderer(other._renderer) {}

void CellRenderer::Awake() {
    Resolve();
    RefreshSortingOrder();
}

void CellRenderer::Resolve() {
    if (!_renderer) _renderer = Owner().GetComponent<Renderer>();
    if (_rimVertices > 0) {
        // The extra vertex is the centre: 32 rim vertices expect 33. A mesh that already has that
        // count is kept, so resolving again does not replace its shape.
        if (auto* mesh = dynamic_cast<MeshRenderer*>(_renderer.Get());
            mesh && mesh->Shape.VertexCount() != static_cast<std::size_t>(_rimVertices) + 1) {
            mesh->Shape = Mesh::Disc(_rimVertices);
        }
    }
    if (_hasBlock) return;
    _hasBlock = true;
    RefreshTexture();
    RefreshColor();
}

void CellRenderer::SetTexture(const std::string& texture) {
    if (texture == _texture) return;
    _texture = texture;
    RefreshTexture();
}

void CellRenderer::SetColor(Color color) {
    // The limit equals a difference of 0.00001 in a single channel.
    if (SquaredDistance(color, _color) < kSameColourSqr) return;
    _color = color;
    RefreshColor();
}

void CellRenderer::RefreshTexture() {
    const Atlas& atlas = RenderWorld::Current().GetAtlas();
    const Sprite* picture = _texture.empty() ? nullptr : atlas.Find(_texture);
    if (!picture && !_texture.empty()) Log::Warning("No cell picture named \"{}\" in the atlas", _texture);
    _propertyBlock.SetTexture(MaterialPropertyNames::MainTex, MaterialTexture{(picture ? *picture : atlas.White()).Uv});
    if (Renderer* renderer = _renderer.Get()) renderer->SetPropertyBlock(_propertyBlock);
}

void CellRenderer::RefreshColor() {
    _propertyBlock.SetColor(MaterialPropertyNames::Color, _color);
    if (Renderer* renderer = _renderer.Get()) renderer->SetPropertyBlock(_propertyBlock);
}

void CellRenderer::RefreshSortingOrder() {
    if (Renderer* renderer = _renderer.Get()) {
        renderer->SortingLayer = _sortingLayerId;
        renderer->SortingOrder = _sortingOrder;
    }
}

// Leaves the stored block untouched, so the next colour or texture change puts the component's own
// block back on the renderer.
void CellRenderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    if (Renderer* renderer = _renderer.Get()) renderer->SetPropertyBlock(block);
}

}  // namespace Mitosa::Battle
