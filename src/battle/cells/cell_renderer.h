// Gives a cell's mesh its picture and tint.
#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"

namespace Mitosa::Battle {

/// Sits on the object of a cell's renderer and hands it a property block with "_MainTex" (a picture of the atlas,
/// by name) and "_Color", so that cells sharing one material differ only in their blocks and stay in one draw
/// call. With `RimVertices` set, a mesh renderer is given a disc of that many rim vertices around one centre
/// vertex, radius 0.5, when the component wakes: the shape that the soft outline bends. Setting the same picture,
/// or a colour within rounding of the current one, touches nothing.
class CellRenderer : public Component {
public:
    CellRenderer() = default;
    CellRenderer(const CellRenderer& other);

    const std::string& Texture() const { return _texture; }
    /// An atlas picture's name; one the atlas does not have leaves the plain white patch.
    void SetTexture(const std::string& texture);
    Color GetColor() const { return _color; }
    void SetColor(Color color);

    /// Finds the renderer and makes the block when they are missing; safe to call again.
    void Resolve();
    void RefreshTexture();
    void RefreshColor();
    void RefreshSortingOrder();
    void SetPropertyBlock(const MaterialPropertyBlock& block);

    Renderer* GetRenderer() const { return _renderer.Get(); }

protected:
    void Awake() override;

private:
    std::string _texture;
    Color _color = Color::White();
    int _sortingLayerId = 0;
    int _sortingOrder = 0;
    int _rimVertices = 0;
    Handle<Renderer> _renderer;
    MaterialPropertyBlock _propertyBlock;
    bool _hasBlock = false;

    REFLECT_CLASS(CellRenderer, (Component), (), (),
                  (_texture, _color, _sortingLayerId, _sortingOrder, _rimVertices, _renderer))
};

}  // namespace Mitosa::Battle
