// The text kinds of hint that carry a picture, a particle effect or a world-space text.
#pragma once

#include "engine/scene/handle.h"
#include "foundation/hints/floating_hint.h"

namespace Mitosa {
class Label;
class ParticleSystem;
class TextRenderer;
class UIImage;
}  // namespace Mitosa

namespace Mitosa::Tools {

/// A picture with a caption on the interface: `ShowEmitter` plays while it is shown, and at its release
/// `HideEmitter`, when it has one, takes over.
class FloatingSprite : public FloatingHint, public IFloatingText {
public:
    Handle<Label> Text;
    Handle<UIImage> Sprite;
    Handle<ParticleSystem> ShowEmitter;
    Handle<ParticleSystem> HideEmitter;

    void Show(std::string_view text, Vector3 position, float showTime) override;

    REFLECT_CLASS(FloatingSprite, (FloatingHint), (), (), ())

protected:
    void OnRelease() override;
};

/// A text drawn in the world where it is asked to be.
class WorldFloatingText : public FloatingHint, public IFloatingText {
public:
    Handle<TextRenderer> Text;

    void Show(std::string_view text, Vector3 position, float showTime) override;

    REFLECT_CLASS(WorldFloatingText, (FloatingHint), (), (), ())
};

/// A world-space text that lasts as long as its particle effect: it has no timer, and once `Host` has stopped
/// playing the effect is cleared and the hint completes.
class ParticleBasedFloatingText : public FloatingHint, public IFloatingText {
public:
    Handle<TextRenderer> Text;
    Handle<ParticleSystem> Host;

    void Show(std::string_view text, Vector3 position, float showTime) override;

    REFLECT_CLASS(ParticleBasedFloatingText, (FloatingHint), (), (), ())

protected:
    void Update() override;
};

}  // namespace Mitosa::Tools
