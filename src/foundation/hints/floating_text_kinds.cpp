/*
 * Each kind puts its text into its own label or renderer first and then lets the base hint show
 * itself, adding particle effects where it has them.
 */
#include "foundation/hints/floating_text_kinds.h"

#include <limits>
#include <string>

#include "engine/canvas/label.h"
#include "engine/render/particles/particle_system.h"
#include "engine/render/text/text_renderer.h"
#include "engine/scene/scene_object.h"

namespace Mitosa::Tools {

void FloatingSprite::Show(std::string_view text, Vector3 position, float showTime) {
    if (Label* label = Text.Get()) label->SetText(std::string(text));
    FloatingHint::Show(position, showTime);
    if (ParticleSystem* emitter = ShowEmitter.Get()) emitter->Play();
}

void FloatingSprite::OnRelease() {
    ParticleSystem* hide = HideEmitter.Get();
    // Without a hide effect the show effect is left running through the exit.
    if (!hide) return;
    if (ParticleSystem* show = ShowEmitter.Get()) show->Stop();
    hide->Play();
}

void WorldFloatingText::Show(std::string_view text, Vector3 position, float showTime) {
    if (TextRenderer* renderer = Text.Get()) renderer->Text = std::string(text);
    FloatingHint::Show(position, showTime);
}

void ParticleBasedFloatingText::Show(std::string_view text, Vector3 position, float /*showTime*/) {
    if (TextRenderer* renderer = Text.Get()) renderer->Text = std::string(text);
    // The given time is ignored. Taking a frame's time from the largest float leaves it unchanged,
    // so the countdown does not run out and the particle effect decides the end.
    FloatingHint::Show(position, std::numeric_limits<float>::max());
    if (ParticleSystem* host = Host.Get()) host->Play();
}

void ParticleBasedFloatingText::Update() {
    ParticleSystem* host = Host.Get();
    if (!host || host->IsPlaying()) return;
    host->Clear();
    ForceComplete();
}

}  // namespace Mitosa::Tools
