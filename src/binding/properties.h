// The typed properties of view models. They differ only in what they hold and where they start.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "binding/color_str_str.h"
#include "binding/command_property.h"
#include "binding/property.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/canvas/raw_image.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/scene/handle.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Binding {

using Base::Property;
using Base::Text;

class BoolProperty : public Property<bool> {
public:
    explicit BoolProperty(bool startValue = false) : Property(startValue) {}
};

class IntProperty : public Property<int> {
public:
    explicit IntProperty(int startValue = 0) : Property(startValue) {}
};

class LongProperty : public Property<long long> {
public:
    explicit LongProperty(long long startValue = 0) : Property(startValue) {}
};

class FloatProperty : public Property<float> {
public:
    explicit FloatProperty(float startValue = 0) : Property(startValue) {}
};

/// Starts with no text at all, which is not the empty text.
class StringProperty : public Property<Text> {
public:
    StringProperty() = default;
    explicit StringProperty(Text startValue) : Property(std::move(startValue)) {}
    explicit StringProperty(const char* startValue) : Property(Text(startValue)) {}
};

/// Starts transparent black.
class ColorProperty : public Property<Color> {
public:
    explicit ColorProperty(Color startValue = Color::Clear()) : Property(startValue) {}
};

class Vector2Property : public Property<Vector2> {
public:
    explicit Vector2Property(Vector2 startValue = Vector2(0.0f)) : Property(startValue) {}
};

/// Starts with all four components zero, which is not the identity rotation.
class QuaternionProperty : public Property<Quaternion> {
public:
    explicit QuaternionProperty(Quaternion startValue = Quaternion(0, 0, 0, 0)) : Property(startValue) {}
};

class RectProperty : public Property<Rect> {
public:
    explicit RectProperty(Rect startValue = {}) : Property(startValue) {}
};

/// A picture of the atlas, by pointer: the atlas owns its sprites and outlives the screens.
class SpriteProperty : public Property<const Sprite*> {
public:
    explicit SpriteProperty(const Sprite* startValue = nullptr) : Property(startValue) {}
    bool FlipX() const { return _flipX; }
    /// Mirrors the picture across; a change tells like a new value.
    void SetFlipX(bool flipX) {
        if (_flipX == flipX) return;
        _flipX = flipX;
        SetValueAndMarkDirty(Value());
    }

private:
    bool _flipX = false;
};

/// A texture for a raw image, or none.
class TextureProperty : public Property<std::optional<PixelTexture>> {
public:
    TextureProperty() = default;
    explicit TextureProperty(PixelTexture startValue) : Property(startValue) {}
};

/// A material, or none for the default one. Materials are shared data, so the property holds one more reference.
class MaterialProperty : public Property<MaterialRef> {
public:
    MaterialProperty() = default;
    explicit MaterialProperty(MaterialRef startValue) : Property(std::move(startValue)) {}
};

/// A scene object, which reads as absent once it is destroyed.
class TransformProperty : public Property<Handle<SceneObject>> {
public:
    TransformProperty() = default;
    explicit TransformProperty(Handle<SceneObject> startValue) : Property(std::move(startValue)) {}
};

class ColorStrStrProperty : public Property<std::shared_ptr<const ColorStrStr>> {
public:
    ColorStrStrProperty() = default;
    explicit ColorStrStrProperty(std::shared_ptr<const ColorStrStr> startValue) : Property(std::move(startValue)) {}
};

/// An opacity from 0 to 1 that its binding fades to over `FadeTime`, or sets at once when `Force` is set.
class AlphaFadeProperty : public FloatProperty {
public:
    explicit AlphaFadeProperty(float startValue = 0, float fadeTime = 0, bool force = false)
        : FloatProperty(startValue), _fadeTime(fadeTime), _force(force) {}

    float FadeTime() const { return _fadeTime; }
    bool Force() const { return _force; }
    /// Handlers called once a fade has run to its end.
    std::function<void()> OnFadeFinish;
    void Finish() {
        if (OnFadeFinish) OnFadeFinish();
    }

private:
    float _fadeTime;
    bool _force;
};

/// A colour that its binding blends to over `LerpTime`, or sets at once when `Force` is set.
class ColorLerpProperty : public ColorProperty {
public:
    explicit ColorLerpProperty(Color startValue = Color::Clear(), float lerpTime = 0, bool force = false)
        : ColorProperty(startValue), _lerpTime(lerpTime), _force(force) {}

    float LerpTime() const { return _lerpTime; }
    bool Force() const { return _force; }

private:
    float _lerpTime;
    bool _force;
};

/// A scroll position from 0 to 1; `ForceWrite` writes it into the scroll view even while that is dragged.
class ScrollRectNormalizedPositionProperty : public FloatProperty {
public:
    explicit ScrollRectNormalizedPositionProperty(float startValue = 0, bool forceWrite = false)
        : FloatProperty(startValue), _forceWrite(forceWrite) {}

    bool ForceWrite() const { return _forceWrite; }

private:
    bool _forceWrite;
};

}  // namespace Mitosa::Binding
