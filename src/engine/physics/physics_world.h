// The running engine's physics world: the steps, the layer matrix, contacts and queries.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/physics/contact_book.h"

class b2Body;
class b2World;

namespace Mitosa {

class Collider;
class RigidBody;

/// One per engine, made at start-up by `RegisterPhysicsTypes` or else when the first body or collider enters it. It
/// steps in the frame loop's fixed steps: settings and hand-made moves are applied first, then the simulation runs,
/// objects follow their bodies, and the contacts of the poses the step ended at are delivered. Before each frame's
/// updates, interpolating bodies place their objects between their last two steps. Main thread only.
class PhysicsWorld {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    /// The name of the frame step that places interpolating bodies.
    static constexpr std::string_view kInterpolationStep = "PhysicsInterpolation";

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Current();

    /// Whether colliders on these two layers meet; all pairs do at first. Out-of-range layers are ignored.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    /// The colliders on layers of `layerMask` that overlap the circle, in order of their ids; triggers count.
    std::vector<Collider*> OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers);
    /// The first of those, or null.
    Collider* OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask = kAllLayers);

    /// One step of `seconds` of simulated time, with the contacts delivered after it. The frame loop calls it.
    void Step(float seconds);
    /// Places interpolating bodies for the present frame. The frame loop calls it.
    void Interpolate();

    std::size_t BodyCount() const { return _bodies.size(); }
    std::size_t ColliderCount() const { return _colliders.size(); }
    /// Contacts that have begun and not yet been delivered as ended.
    std::size_t ContactCount() const { return _contacts.Count(); }

private:
    friend class Collider;
    friend class RigidBody;
    struct Native;

    void Add(RigidBody& body);
    void Remove(RigidBody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    /// Takes the collider out of the simulation, ending its contacts; it goes back in at the next flush.
    void Detach(Collider& collider);
    /// Brings the simulation up to date with settings and hand-made moves.
    void Flush();
    void Attach(Collider& collider);
    void ApplySettings(RigidBody& body);
    void ApplySettings(Collider& collider);
    void ApplyMass(RigidBody& body);
    void FollowObject(RigidBody& body);
    void FollowObject(Collider& collider);
    void PlaceObject(RigidBody& body, Vector2 position, float angle);
    void Refilter();
    template <class Item>
    static void Enlist(std::vector<Item*>& list, Item& item);
    template <class Item>
    static void Unlist(std::vector<Item*>& list, Item& item);
    std::uint32_t NextColliderId() { return ++_lastColliderId; }
    bool ShouldMeet(const Collider& a, const Collider& b) const;

    std::unique_ptr<Native> _native;
    ContactBook _contacts;
    std::vector<RigidBody*> _bodies;
    std::vector<Collider*> _colliders;
    std::array<std::bitset<32>, 32> _matrix;
    std::uint32_t _lastColliderId = 0;
};

}  // namespace Mitosa
