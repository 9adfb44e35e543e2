/*
 * Reads bursts and animation curves from template text. EachPart cuts the text at semicolons and
 * hands each piece to a reader, which takes numbers off its front with TakeNumber. Both parsers
 * fill a local value and move it into the caller's only when every part was read, so a failure
 * halfway changes nothing.
 */
#include "engine/render/particles/particle_values.h"

#include <charconv>
#include <cmath>

#include "engine/base/color.h"
#include "engine/scene/scene_types.h"

namespace Mitosa {
namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

/// Calls `read` with each ';'-separated part, trimmed; false when one fails or is empty.
template <class Read>
bool EachPart(std::string_view text, Read&& read) {
    // Blank text is a valid empty list, so parsing it clears the bursts or the keys.
    if (Trim(text).empty()) return true;
    while (true) {
        const std::size_t cut = text.find(';');
        const std::string_view part = Trim(text.substr(0, cut));
        // An empty part fails, which also rules out a trailing semicolon: "1 5;" leaves an empty
        // part after the cut.
        if (part.empty() || !read(part)) return false;
        if (cut == std::string_view::npos) return true;
        text.remove_prefix(cut + 1);
    }
}

/// The leading number of `part`, and what follows it.
bool TakeNumber(std::string_view& part, float& number) {
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // The number reader also accepts "inf" and "nan", which are refused here.
    if (error != std::errc() || !std::isfinite(number)) return false;
    part = Trim(part.substr(static_cast<std::size_t>(end - part.data())));
    return true;
}

}  // namespace

bool ParseBursts(std::string_view text, std::vector<ParticleBurst>& bursts) {
    std::vector<ParticleBurst> read;
    const bool ok = EachPart(text, [&read](std::string_view part) {
        ParticleBurst burst;
        if (!TakeNumber(part, burst.Time) || burst.Time < 0) return false;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), burst.Count);
        // The whole part must be used up: in "1 2.5" the count stops at the point, and the burst
        // is refused.
        if (error != std::errc() || end != part.data() + part.size() || burst.Count < 0) return false;
        read.push_back(burst);
        return true;
    });
    if (!ok) return false;
    bursts = std::move(read);
    return true;
}

bool ParseCurve(std::string_view text, AnimationCurve& curve) {
    AnimationCurve read(curve.Dimensions());
    const bool ok = EachPart(text, [&read](std::string_view part) {
        AnimationCurve::Key key;
        if (!TakeNumber(part, key.Time)) return false;
        // Only a curve of four dimensions takes a colour, and the hex form must be all that
        // follows the time.
        if (read.Dimensions() == 4 && part.starts_with('#')) {
            const std::optional<Color> color = Color::FromHex(part);
            if (!color) return false;
            key.Values = {color->R, color->G, color->B, color->A};
        } else {
            for (int i = 0; i < read.Dimensions(); ++i) {
                if (!TakeNumber(part, key.Values[std::size_t(i)])) return false;
            }
            // Too many numbers fail here, too few in the loop above.
            if (!part.empty()) return false;
        }
        // A key the curve refuses fails the whole text.
        return read.AddKey(key);
    });
    if (!ok) return false;
    curve = std::move(read);
    return true;
}

void RegisterParticleValues() {
    SceneTypes& types = SceneTypes::Current();
    types.RegisterParser<std::vector<ParticleBurst>>([](void* field, std::string_view text) {
        return ParseBursts(text, *static_cast<std::vector<ParticleBurst>*>(field));
    });
    types.RegisterParser<AnimationCurve>(
        [](void* field, std::string_view text) { return ParseCurve(text, *static_cast<AnimationCurve*>(field)); });
}

}  // namespace Mitosa
