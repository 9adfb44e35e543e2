// Which of two touching cells on the tutorial board is taken out of the frame's contact test.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/math.h"

namespace Mitosa::Tutorial {

enum class ContactKind : std::uint8_t { Other, Player, Mass, Virus };

/// What the contact test reads of one view.
struct ContactBody {
    ContactKind Kind = ContactKind::Other;
    /// Read for player cells only.
    std::int32_t Mass = 0;
    std::int32_t OwnerId = -1;
    Vector3 Position{0.0f};
    float Radius = 0.0f;
};

/// What the board does with a touching pair besides taking cells out.
enum class ContactEffect : std::uint8_t {
    None,
    /// A player cell touched ejected mass: the mass's contact data is looked up.
    PlayerTouchesMass,
    /// A virus swallowed ejected mass, which leaves the board.
    VirusRemovesMass,
};

struct ContactDecision {
    bool AOut = false;
    bool BOut = false;
    ContactEffect Effect = ContactEffect::None;
    /// For an effect: whether the mass is A (otherwise B).
    bool MassIsA = false;
};

/// A player cell heavier than this bursts a virus that it touches, while bursting is allowed.
inline constexpr std::int32_t kVirusBlowMass = 150;
/// Two views touch when their distance is below this share of their summed radii.
inline constexpr float kTouchRatio = 0.8f;

/// Whether the views overlap by enough to count. Views without size never touch.
bool Touching(const ContactBody& a, const ContactBody& b);

/// The rule for a touching pair, whichever order it comes in: the lighter of two player cells is out (equal masses
/// leave both in); a virus is out under a player cell above `kVirusBlowMass` while `virusBlow` is set; ejected mass
/// that meets a virus is out and removed.
ContactDecision DecideContact(const ContactBody& a, const ContactBody& b, bool virusBlow);

/// The frame's contact test over `bodies`: every ordered pair that is not out yet, a view with itself included,
/// skipping two cells of one owner. A view taken out as A ends its own scan; taken out as B it is skipped from
/// then on. `onContact(a, b, decision)` hears every decided pair, in order. `out` is scratch space, one flag per body
/// on return.
template <class OnContact>
void RunContactTest(std::span<const ContactBody> bodies, bool virusBlow, std::vector<bool>& out,
                    OnContact&& onContact) {
    out.assign(bodies.size(), false);
    for (std::size_t a = 0; a < bodies.size(); ++a) {
        if (out[a]) continue;
        for (std::size_t b = 0; b < bodies.size(); ++b) {
            if (out[b]) continue;
            const ContactBody& first = bodies[a];
            const ContactBody& second = bodies[b];
            if (first.Kind == ContactKind::Player && second.Kind == ContactKind::Player &&
                first.OwnerId == second.OwnerId) {
                continue;
            }
            if (!Touching(first, second)) continue;
            const ContactDecision decision = DecideContact(first, second, virusBlow);
            onContact(a, b, decision);
            if (decision.AOut) {
                out[a] = true;
                break;
            }
            if (decision.BOut) out[b] = true;
        }
    }
}

}  // namespace Mitosa::Tutorial
