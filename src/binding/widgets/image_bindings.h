// Bindings that put a picture, a fill, a material or a shader setting on an image or a sprite renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/properties.h"
#include "binding/widgets/text_bindings.h"
#include "binding/widgets/widget_binding.h"
#include "binding/widgets/widget_lookup.h"
#include "engine/canvas/raw_image.h"
#include "engine/canvas/ui_image.h"
#include "engine/render/sprite_renderer.h"

namespace Mitosa::Core::Bindings::Components {

// Sprites are named as on the atlas, and an image is switched on exactly when it has one to show.

/// Shows the sprite of the value, or `DefaultSprite`. With `SetNativeSize` the image takes the sprite's own size
/// when the sprite changes. The image keeps the sign of its horizontal scale from when it woke, mirrored while the
/// property's `FlipX` is set. With `OffsetBySpritePivot` the image's pivot follows the sprite's and the image goes
/// back to where it woke.
class ImageSpriteBinding : public WidgetBinding<Binding::SpriteProperty, UIImage> {
public:
    using WidgetBase = WidgetBinding<Binding::SpriteProperty, UIImage>;
    std::string DefaultSprite;
    bool SetNativeSize = false;
    bool OffsetBySpritePivot = false;

    REFLECT_CLASS(ImageSpriteBinding, (WidgetBase), (DefaultSprite, SetNativeSize, OffsetBySpritePivot), (), ())

protected:
    void Awake() override;
    void Capture(UIImage& image) override;
    void Show(UIImage& image, Binding::SpriteProperty& property) override;

private:
    Vector3 _origin{0.0f};
    bool _initialFlipPositive = true;
};

/// `TrueSprite` or `FalseSprite` by the condition; with `UseNativeSize` the image then takes the sprite's size.
class ImageSpriteBoolBinding : public WidgetBoolBinding<UIImage> {
public:
    std::string TrueSprite;
    std::string FalseSprite;
    bool UseNativeSize = false;

    REFLECT_CLASS(ImageSpriteBoolBinding, (WidgetBoolBinding<UIImage>), (TrueSprite, FalseSprite, UseNativeSize), (),
                  ())

protected:
    void Awake() override;
    void Show(UIImage& image, bool value) override;
};

/// The image's sprite by the flag lookup: `TrueSprites` one per path, `AllFalseSprite`.
class ImageSpriteBoolsBinding : public FlagLookupBinding {
public:
    std::string TrueSprites;
    std::string AllFalseSprite;

    REFLECT_CLASS(ImageSpriteBoolsBinding, (FlagLookupBinding), (TrueSprites, AllFalseSprite), (), ())

protected:
    void Awake() override;
    bool ShowItem(int index) override;
    void SetElementEnabled(bool enabled) override;

private:
    Handle<UIImage> _image;
    std::vector<std::string> _sprites;
};

/// Picks a sprite by the range a number falls in. `Ranges` reads "from to:sprite; ..." (an empty sprite hides the
/// image). The range chosen last is kept while it still holds the number, so overlapping ranges do not flicker;
/// otherwise the first that holds it wins, and none shows `DefaultSprite`.
class ImageSpriteRangeBinding : public WidgetBinding<IProperty, UIImage> {
public:
    using WidgetBase = WidgetBinding<IProperty, UIImage>;
    std::string Ranges;
    std::string DefaultSprite;

    struct RangeNode {
        std::string Sprite;
        int FromValue = 0;
        int ToValue = 0;
    };

    REFLECT_CLASS(ImageSpriteRangeBinding, (WidgetBase), (Ranges, DefaultSprite), (), ())

protected:
    void Awake() override;
    void Show(UIImage& image, IProperty& property) override;

private:
    std::vector<RangeNode> _ranges;
    int _chosen = -1;
};

/// The image's fill amount.
class ImageFillBinding : public WidgetBinding<Binding::FloatProperty, UIImage> {
public:
    using WidgetBase = WidgetBinding<Binding::FloatProperty, UIImage>;
    REFLECT_CLASS(ImageFillBinding, (WidgetBase), (), (), ())

protected:
    void Show(UIImage& image, Binding::FloatProperty& property) override { image.SetFillAmount(property.Value()); }
};

/// Writes a float property to the parameter `Parameter` of the image's own copy of its material, so that no other
/// image changes with it; other kinds are ignored.
class ImageShaderParameterBinding : public WidgetBinding<IProperty, UIImage> {
public:
    using WidgetBase = WidgetBinding<IProperty, UIImage>;
    std::string Parameter;

    REFLECT_CLASS(ImageShaderParameterBinding, (WidgetBase), (Parameter), (), ())

protected:
    void Awake() override;
    void Show(UIImage& image, IProperty& property) override;

private:
    int _parameterId = 0;
    std::weak_ptr<Material> _own;
};

enum class ParameterTypeEnum : std::uint8_t { Float, Int };
REFLECT_ENUM(ParameterTypeEnum, Float, Int)

/// Writes `TrueValue` or `FalseValue`, read as `Type` (a text that is no number gives 0), to the parameter
/// `Parameter` of the image's own material.
class ImageShaderParameterBoolBinding : public WidgetBoolBinding<UIImage> {
public:
    std::string Parameter;
    ParameterTypeEnum Type = ParameterTypeEnum::Float;
    std::string TrueValue;
    std::string FalseValue;

    REFLECT_CLASS(ImageShaderParameterBoolBinding, (WidgetBoolBinding<UIImage>),
                  (Parameter, Type, TrueValue, FalseValue), (), ())

protected:
    void Awake() override;
    void Show(UIImage& image, bool value) override;

private:
    int _parameterId = 0;
    std::weak_ptr<Material> _own;
};

/// Shows the sprite named by the value's text in the first of `Atlases` that has one (an atlas is the folder of
/// its sprites: "Flags" holds "Flags/ru"), else `Default`.
class AtlasSpriteBinding : public WidgetBinding<IProperty, UIImage> {
public:
    using WidgetBase = WidgetBinding<IProperty, UIImage>;
    std::string Atlases;
    std::string Default;

    /// The sprite of `name` in the first of `atlases` that has it, or null.
    static const Sprite* FindInAtlases(const std::vector<std::string>& atlases, std::string_view name);

    REFLECT_CLASS(AtlasSpriteBinding, (WidgetBase), (Atlases, Default), (), ())

protected:
    void Awake() override;
    void Show(UIImage& image, IProperty& property) override;

private:
    std::vector<std::string> _atlases;
};

/// A sprite by the integer lookup over `_elements` ("value:sprite; ...") with `_default` outside them, written to
/// the image and to the sprite renderer, each when present.
class SpriteIntBinding : public BaseBinding<Binding::IntProperty> {
public:
    std::string _elements;
    std::string _default;
    bool _useBoundaryValues = false;

    REFLECT_CLASS(SpriteIntBinding, (BaseBinding<Binding::IntProperty>), (_elements, _default, _useBoundaryValues), (),
                  ())

protected:
    void Awake() override;
    void OnValueUpdated() override;

private:
    Handle<UIImage> _image;
    Handle<SpriteRenderer> _renderer;
    std::vector<ValueRow<std::string>> _rows;
};

/// The value's sprite, or `DefaultSprite`, on a sprite renderer.
class SpriteRendererBinding : public WidgetBinding<Binding::SpriteProperty, SpriteRenderer> {
public:
    using WidgetBase = WidgetBinding<Binding::SpriteProperty, SpriteRenderer>;
    std::string DefaultSprite;

    REFLECT_CLASS(SpriteRendererBinding, (WidgetBase), (DefaultSprite), (), ())

protected:
    void Awake() override;
    void Show(SpriteRenderer& renderer, Binding::SpriteProperty& property) override;
};

/// The value's texture on a raw image; no texture shows a transparent pixel rather than plain white.
class RawImageTextureBinding : public WidgetBinding<Binding::TextureProperty, RawImage> {
public:
    using WidgetBase = WidgetBinding<Binding::TextureProperty, RawImage>;
    REFLECT_CLASS(RawImageTextureBinding, (WidgetBase), (), (), ())

protected:
    void Show(RawImage& image, Binding::TextureProperty& property) override;
};

/// The value's material on a raw image; none draws it with the default one.
class RawImageMaterialBinding : public WidgetBinding<Binding::MaterialProperty, RawImage> {
public:
    using WidgetBase = WidgetBinding<Binding::MaterialProperty, RawImage>;
    REFLECT_CLASS(RawImageMaterialBinding, (WidgetBase), (), (), ())

protected:
    void Show(RawImage& image, Binding::MaterialProperty& property) override { image.SetMaterial(property.Value()); }
};

/// `MaterialOnTrue` or `MaterialOnFalse` by the condition, on any graphic.
class GraphicMaterialBoolBinding : public WidgetBoolBinding<Graphic> {
public:
    std::string MaterialOnTrue;
    std::string MaterialOnFalse;

    REFLECT_CLASS(GraphicMaterialBoolBinding, (WidgetBoolBinding<Graphic>), (MaterialOnTrue, MaterialOnFalse), (), ())

protected:
    void Awake() override;
    void Show(Graphic& graphic, bool value) override {
        graphic.SetMaterial(FindMaterial(value ? MaterialOnTrue : MaterialOnFalse));
    }
};

}  // namespace Mitosa::Core::Bindings::Components
