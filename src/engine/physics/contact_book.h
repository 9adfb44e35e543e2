// The contacts between colliders, and their delivery to the components of the objects involved.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/base/math.h"
#include "engine/scene/handle.h"

namespace Mitosa {

class Collider;

/// Kept by the physics world. The simulation reports beginnings and ends during a step; they are queued and
/// delivered after it, in the order they happened, followed by the stays of contacts that began in an earlier
/// step. A pair is delivered to the lower-numbered collider's object first. What concerns a collider that is
/// gone or whose object is being destroyed is dropped. A contact that ends and begins again within one step is
/// not reported at all; one that begins and ends is reported as both. Exits balance enters: a collider leaving
/// the world ends its delivered contacts at once, and one being destroyed only tells the other side.
class ContactBook {
public:
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    void Began(Collider& a, Collider& b, bool trigger, Vector2 point, Vector2 normal);
    void Touched(Collider& a, Collider& b, Vector2 point, Vector2 normal);
    void Ended(Collider& a, Collider& b);

    /// Delivers what the last step queued, then the stays.
    void Deliver();
    /// Ends every contact of `collider` at once, with exits for those whose enter was delivered.
    void EndAll(Collider& collider);
    /// Forgets everything without delivering.
    void Clear();

    std::size_t Count() const { return _pairs.size(); }

private:
    struct Pair {
        Handle<Collider> A;
        Handle<Collider> B;
        bool Trigger = false;
        bool Touching = false;
        bool Entered = false;
        /// Which sides heard the enter, and so are owed the rest.
        bool ToldA = false;
        bool ToldB = false;
        std::uint64_t EnteredInDelivery = 0;
        Vector2 Point{0.0f};
        /// From A towards B.
        Vector2 Normal{0.0f};
    };
    struct Queued {
        std::uint64_t Key;
        bool Began;
    };

    static std::uint64_t KeyOf(const Collider& a, const Collider& b);
    /// The pair while both its colliders are still in the game; otherwise null.
    Pair* Deliverable(std::uint64_t key);
    /// Tells both sides of the pair under `key`, stopping where the pair stops being deliverable.
    void Tell(std::uint64_t key, Phase phase);
    /// Tells the handlers on `self`'s object while `stillNews()` holds.
    template <class StillNews>
    static void TellSide(Collider& self, Collider& other, const Pair& pair, Phase phase, StillNews stillNews);
    void Forget(std::uint64_t key);

    /// The pair under `key`, made when there is none.
    Pair& Find(std::uint64_t key, bool& made);
    void Erase(std::map<std::uint64_t, Pair>::iterator at);

    std::map<std::uint64_t, Pair> _pairs;
    /// Entries of pairs that ended, kept for the next pairs to begin: contacts come and go every step, and a
    /// steady step allocates nothing.
    std::vector<std::map<std::uint64_t, Pair>::node_type> _spareEntries;
    std::vector<Queued> _queue;
    std::vector<std::uint64_t> _stays;
    std::uint64_t _delivery = 0;
};

/// True when the component or any object it hangs under is being destroyed.
bool IsBeingDestroyed(const class Component& component);

}  // namespace Mitosa
