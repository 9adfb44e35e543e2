/*
 * Decides whether two bodies overlap enough to count and what their meeting does. The test and the
 * rule are separate calls, and DecideContact does not check the distance itself. The rule is
 * written once, for kinds in enum order, and DecideContact mirrors the result for pairs that
 * arrive the other way round.
 */
#include "tutorial/board/tutorial_contacts.h"

#include <utility>

namespace Mitosa::Tutorial {

bool Touching(const ContactBody& a, const ContactBody& b) {
    const float radii = a.Radius + b.Radius;
    // Written as a negation so that a NaN sum is refused too, and so that zero is never a divisor.
    if (!(radii > 0.0f)) return false;
    // With radii 3 and 2 the limit is a distance of 4: 3.9 touches, 4 does not.
    return glm::distance(a.Position, b.Position) / radii < kTouchRatio;
}

namespace {

/// The rule for a pair whose kinds come in their declared order.
ContactDecision Decide(const ContactBody& low, const ContactBody& high, bool virusBlow) {
    ContactDecision decision;
    if (low.Kind == ContactKind::Player && high.Kind == ContactKind::Mass) {
        decision.Effect = ContactEffect::PlayerTouchesMass;
    } else if (low.Kind == ContactKind::Player && high.Kind == ContactKind::Virus) {
        // The comparison is strict: a player cell of 151 takes the virus out, one of 150 does not.
        decision.BOut = virusBlow && low.Mass > kVirusBlowMass;
    } else if (low.Kind == ContactKind::Player && high.Kind == ContactKind::Player) {
        decision.AOut = low.Mass < high.Mass;
        decision.BOut = high.Mass < low.Mass;
    } else if (low.Kind == ContactKind::Mass && high.Kind == ContactKind::Virus) {
        decision.AOut = true;
        decision.Effect = ContactEffect::VirusRemovesMass;
        decision.MassIsA = true;
    }
    return decision;
}

}  // namespace

ContactDecision DecideContact(const ContactBody& a, const ContactBody& b, bool virusBlow) {
    if (a.Kind <= b.Kind) return Decide(a, b, virusBlow);
    ContactDecision decision = Decide(b, a, virusBlow);
    // The flags follow the bodies back to the caller's order. For a virus as A and mass as B, the
    // rule marks the mass as its A; the swap turns that into BOut, and MassIsA becomes false
    // below.
    std::swap(decision.AOut, decision.BOut);
    if (decision.Effect == ContactEffect::PlayerTouchesMass)
        decision.MassIsA = true;
    else if (decision.Effect == ContactEffect::VirusRemovesMass)
        decision.MassIsA = false;
    return decision;
}

}  // namespace Mitosa::Tutorial
