/*
 * Runs a Box2D world, kept in metres, for components that live in world units, and copies the
 * results back to their objects. Flush carries settings and hand-made moves into bodies and
 * fixtures, Step simulates and writes poses back, and the contact callbacks fill the ContactBook
 * that Step empties at its end. Components hold raw Box2D pointers and a record of what was last
 * applied, so Flush finds changes by comparison. A body enters Box2D when it is added, whereas a
 * collider is only listed and gets its fixture at the next Flush. Detach can run exit handlers, so
 * code that calls it must expect lists and pointers to have changed afterwards.
 */
#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/frame_time.h"
#include "engine/base/log.h"
#include "engine/base/services.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_units.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

namespace Mitosa {
namespace {

// Solver passes for each step: more passes settle touching bodies more exactly and cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// The floor ApplyMass puts under a mass. Box2D takes a mass of zero or less as one kilogram, so a
// zero passed through would make the body heavier rather than lighter.
constexpr float kMinimumMass = 1e-4f;
/// Turns below this, in radians, are noise from converting placements back and forth.
constexpr float kAngleTolerance = 1e-6f;
// The slot of an item that is in no list; as the largest size it can't be a real index.
constexpr std::size_t kNotListed = std::numeric_limits<std::size_t>::max();

// Relies on Attach, which stores the collider's address in each fixture it has made. A fixture
// created any other way would give a bad reference here.
Collider& ColliderOf(b2Fixture& fixture) {
    return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

// Dynamic leaves the switch for the shared return, so a value outside the enumeration becomes
// dynamic too.
b2BodyType NativeKind(BodyKind kind) {
    switch (kind) {
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            return b2_staticBody;
        case BodyKind::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

/// The turn about the z axis, in radians.
float AngleAboutZ(Quaternion q) {
    // For a quarter turn about z, w and z are both about 0.7071, which gives atan2(1, 0), or pi /
    // 2. The result lies within half a turn either way, while a Box2D angle keeps counting past
    // it.
    return std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
}

Vector2 Flat(Vector3 position) {
    return Vector2(position.x, position.y);
}

/// Where the object stands, as the simulation takes it. An object placed at numbers that are not finite stands at
/// the origin, with an error: the simulation cannot hold such a place.
void PlaceOf(const SceneObject& object, Vector2& position, float& angle) {
    position = Flat(object.WorldPosition());
    angle = AngleAboutZ(object.WorldRotation());
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle)) return;
    Log::Error("{} is placed where no body can be: it stands at the origin in the physics world", object.Path());
    position = Vector2(0.0f);
    angle = 0;
}

// Any layer outside 0 to 31 counts as layer 0, so 32 and -1 both give 0. The result can index the
// matrix and shift a 32-bit mask without a further check.
int LayerIndex(int layer) {
    return layer >= 0 && layer < 32 ? layer : 0;
}

}  // namespace

/// The simulation and its callbacks, which only queue what they hear.
struct PhysicsWorld::Native final : b2ContactListener, b2ContactFilter {
    // There is no gravity. With sleeping off, resting bodies stay in the simulation and their
    // contacts keep being updated.
    explicit Native(PhysicsWorld& owner) : Owner(owner), World(b2Vec2(0.0f, 0.0f)) {
        World.SetAllowSleeping(false);
        World.SetContactListener(this);
        World.SetContactFilter(this);
    }

    void BeginContact(b2Contact* contact) override {
        // One sensor is enough to make the contact a trigger. Sensor contacts have no manifold, so
        // their point and normal stay zero.
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        Vector2 point{0.0f};
        Vector2 normal{0.0f};
        if (!trigger) Locate(*contact, point, normal);
        Owner._contacts.Began(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB()), trigger, point,
                              normal);
    }

    void EndContact(b2Contact* contact) override {
        Owner._contacts.Ended(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB()));
    }

    // Box2D calls this at each update of a lasting solid contact, which keeps the book's point and
    // normal current. It isn't called for sensors.
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        if (!contact->IsTouching()) return;
        Vector2 point{0.0f};
        Vector2 normal{0.0f};
        Locate(*contact, point, normal);
        Owner._contacts.Touched(ColliderOf(*contact->GetFixtureA()), ColliderOf(*contact->GetFixtureB()), point,
                                normal);
    }

    // Box2D asks this for a new pair and again after a refilter, so a changed layer or matrix cell
    // has no effect on existing contacts until Refilter is called.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return Owner.ShouldMeet(ColliderOf(*a), ColliderOf(*b)); }

    static void Locate(b2Contact& contact, Vector2& point, Vector2& normal) {
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        normal = Vector2(manifold.normal.x, manifold.normal.y);
        // The normal needs no conversion because it is a direction; only the point is scaled to
        // units. Without manifold points the caller's zero point stays.
        if (contact.GetManifold()->pointCount > 0) point = ToUnits(manifold.points[0]);
    }

    PhysicsWorld& Owner;
    b2World World;
};

template <class Item>
void PhysicsWorld::Enlist(std::vector<Item*>& list, Item& item) {
    // The slot doubles as the membership mark, so adding an item twice leaves one entry.
    if (item._slot != kNotListed) return;
    item._slot = list.size();
    list.push_back(&item);
}

template <class Item>
void PhysicsWorld::Unlist(std::vector<Item*>& list, Item& item) {
    if (item._slot == kNotListed) return;
    Item* last = list.back();
    // The last item fills the gap, which makes removal constant in time but doesn't keep the
    // order. Taking A out of [A, B, C] leaves [C, B], with C now in slot 0.
    list[item._slot] = last;
    last->_slot = item._slot;
    list.pop_back();
    // Must come last: when the item is itself the last one, the line that updates the moved item's
    // slot has just written to this same field.
    item._slot = kNotListed;
}

PhysicsWorld::PhysicsWorld() : _native(std::make_unique<Native>(*this)) {
    for (auto& row : _matrix) row.set();
    FrameLoop& loop = FrameLoop::Current();
    loop.SetHook(LoopSteps::Physics, [this] { Step(static_cast<float>(FrameTime::Current().FixedDeltaTime)); });
    const auto interpolate = [this] { Interpolate(); };
    // A step of this name already in the loop keeps its place and only gets a new function;
    // otherwise one is inserted. A second step of that name would place the objects twice a frame.
    if (LoopStep* step = loop.Description().Find(kInterpolationStep)) {
        step->Update = interpolate;
    } else {
        loop.SetBefore(LoopSteps::BeforeUpdate, LoopStep{std::string(kInterpolationStep), interpolate, {}, {}});
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Both hooks capture this world, so they are emptied before it goes. The loop is looked up
    // with Find because it may no longer exist by now.
    if (FrameLoop* loop = Services::Find<FrameLoop>()) {
        loop->SetHook(LoopSteps::Physics, {});
        loop->SetHook(kInterpolationStep, {});
    }
    // Whatever is still listed outlives the simulation: it forgets what it had there.
    for (Collider* collider : _colliders) {
        // The Box2D objects die with the world, so these pointers are dropped without destroying
        // anything. The cleared slot lets the component be listed anew by another world.
        collider->_fixture = nullptr;
        collider->_ownBody = nullptr;
        collider->_body = nullptr;
        collider->_slot = kNotListed;
    }
    for (RigidBody* body : _bodies) {
        body->_body = nullptr;
        body->_slot = kNotListed;
    }
    _contacts.Clear();
}

PhysicsWorld& PhysicsWorld::Current() {
    return Services::Get<PhysicsWorld>();
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // The matrix is kept symmetric, so one cell answers for both orders and an unchanged setting
    // skips the refilter.
    if (_matrix[a][b] == collide) return;
    _matrix[a][b] = collide;
    _matrix[b][a] = collide;
    Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return _matrix[LayerIndex(a)][LayerIndex(b)];
}

// Reads the layers last applied, not the objects' present ones. Attach and ApplySettings store
// them through LayerIndex, so they are in range here.
bool PhysicsWorld::ShouldMeet(const Collider& a, const Collider& b) const {
    return _matrix[a._applied.Layer][b._applied.Layer];
}

void PhysicsWorld::Refilter() {
    for (Collider* collider : _colliders) {
        if (collider->_fixture) collider->_fixture->Refilter();
    }
}

void PhysicsWorld::Add(RigidBody& body) {
    if (body._body) return;
    SceneObject& owner = body.Owner();
    Vector2 position;
    float angle = 0;
    PlaceOf(owner, position, angle);
    b2BodyDef definition;
    definition.type = NativeKind(body.Kind);
    definition.position = ToMeters<b2Vec2>(position);
    definition.angle = angle;
    // Resumes the velocity that Remove saved, so a body taken out and put back keeps moving as
    // before.
    definition.linearVelocity = ToMeters<b2Vec2>(body._velocity);
    definition.linearDamping = std::max(0.0f, body.Drag);
    definition.allowSleep = false;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body._body = _native->World.CreateBody(&definition);
    body._appliedKind = body.Kind;
    body._appliedDrag = body.Drag;
    // Both poses start equal, so interpolation has nothing to sweep through before the first step.
    body._previous = body._current = {position, angle};
    body._placedPosition = owner.LocalPosition();
    body._placedRotation = owner.LocalRotation();
    Enlist(_bodies, body);
    ApplyMass(body);
    // Static colliders of the object now move with the body; they join it at the next flush.
    for (Collider* collider : owner.GetComponents<Collider>()) {
        if (collider->_fixture && !collider->_body) Detach(*collider);
    }
}

void PhysicsWorld::Remove(RigidBody& body) {
    if (!body._body) {
        Unlist(_bodies, body);
        return;
    }
    // The colliders leave first, while the body still exists, so that each one's fixture is
    // destroyed singly and its contacts end properly. They stay listed, and a later Flush attaches
    // them again without this body.
    for (Collider* collider : body.Owner().GetComponents<Collider>()) {
        if (collider->_body == &body) Detach(*collider);
    }
    if (!body._body) return;  // An exit handler took it out already.
    body._velocity = ToUnits(body._body->GetLinearVelocity());
    _native->World.DestroyBody(std::exchange(body._body, nullptr));
    Unlist(_bodies, body);
}

void PhysicsWorld::Add(Collider& collider) {
    // Numbered as they enter, so that the order of delivery follows the order of enabling.
    collider.Id();
    // Only listed here. By the time Flush attaches it, a RigidBody on the same object can be found
    // whichever of the two was enabled first.
    Enlist(_colliders, collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    Detach(collider);
    Unlist(_colliders, collider);
}

// While a collider has a fixture, it stands either on its own static body or on a RigidBody's. The
// own body takes its fixture along when destroyed; on a shared body only the fixture goes, and the
// remaining shapes share the mass anew.
void PhysicsWorld::Detach(Collider& collider) {
    if (!collider._fixture) return;
    if (collider._ownBody) {
        _native->World.DestroyBody(std::exchange(collider._ownBody, nullptr));
    } else if (RigidBody* body = collider._body; body && body->_body) {
        body->_body->DestroyFixture(collider._fixture);
        ApplyMass(*body);
    }
    // Cleared before EndAll, which may run exit handlers. A handler that removes this collider
    // then finds no fixture and returns at once instead of destroying it twice.
    collider._fixture = nullptr;
    collider._body = nullptr;
    _contacts.EndAll(collider);
}

void PhysicsWorld::Attach(Collider& collider) {
    SceneObject& owner = collider.Owner();
    RigidBody* body = owner.GetComponent<RigidBody>();
    // A disabled or absent RigidBody doesn't carry the collider, which then gets a static body of
    // its own where the object stands.
    if (body && (!body->IsActiveAndEnabled() || !body->_body)) body = nullptr;
    b2Body* target = body ? body->_body : nullptr;
    if (!target) {
        Vector2 position;
        float angle = 0;
        PlaceOf(owner, position, angle);
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = ToMeters<b2Vec2>(position);
        definition.angle = angle;
        collider._ownBody = target = _native->World.CreateBody(&definition);
        collider._placedPosition = owner.LocalPosition();
        collider._placedRotation = owner.LocalRotation();
    }
    // The answer is dropped because the fixture is about to be made from the present shape;
    // ApplySettings acts on it for later changes.
    collider.TakeShapeChanges();
    Collider::Applied& applied = collider._applied;
    const PhysicsMaterial* material = collider.Material.Get();
    applied.IsTrigger = collider.IsTrigger;
    applied.Offset = collider.Offset;
    applied.Material = material;
    applied.Friction = material ? material->Friction : PhysicsMaterial::kDefaultFriction;
    applied.Bounciness = material ? material->Bounciness : 0.0f;
    applied.Layer = LayerIndex(owner.Layer());
    b2FixtureDef definition;
    // Zero density keeps the shapes from adding mass of their own; ApplyMass sets the body's mass
    // from the component.
    definition.density = 0;
    definition.friction = applied.Friction;
    definition.restitution = applied.Bounciness;
    definition.isSensor = applied.IsTrigger;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(&collider);
    collider._fixture = collider.CreateFixture(*target, definition);
    collider._body = body;
    if (body) ApplyMass(*body);
}

void PhysicsWorld::ApplyMass(RigidBody& body) {
    body._appliedMass = body.Mass;
    if (!body._body || body._body->GetType() != b2_dynamicBody) return;
    // Zero, negative, infinite and NaN masses all end up at the minimum.
    const float mass = std::isfinite(body.Mass) && body.Mass > kMinimumMass ? body.Mass : kMinimumMass;
    // The shapes share the mass by area; that places the centre and gives the resistance to turning.
    float area = 0;
    float inertia = 0;
    b2Vec2 center(0.0f, 0.0f);
    for (const b2Fixture* fixture = body._body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2MassData part;
        // At density 1 the mass of a part equals its area, and its inertia is taken about the
        // body's origin.
        fixture->GetShape()->ComputeMass(&part, 1.0f);
        area += part.mass;
        inertia += part.I;
        center += part.mass * part.center;
    }
    b2MassData data;
    data.mass = mass;
    // With areas 1 and 3 centred at x = 0 and x = 4, the centre is 12 / 4 = 3. Inertia scales by
    // mass over area, so a mass of 2 on area 4 halves the sum. A body without shapes has its
    // centre at the origin and no inertia.
    data.center = area > 0 ? (1.0f / area) * center : b2Vec2(0.0f, 0.0f);
    data.I = area > 0 ? inertia * mass / area : 0.0f;
    // Box2D moves the inertia to the centre by subtracting mass times squared distance and needs
    // the result to be positive. Where rounding or tiny shapes leave nothing, zero is passed, and
    // contacts then don't turn the body.
    if (data.I - mass * b2Dot(data.center, data.center) <= 0) data.I = 0;
    body._body->SetMassData(&data);
}

void PhysicsWorld::ApplySettings(RigidBody& body) {
    if (body.Kind != body._appliedKind) {
        body._appliedKind = body.Kind;
        const bool wasStatic = body._body->GetType() == b2_staticBody;
        body._body->SetType(NativeKind(body.Kind));
        // A static body stands still whatever it was told; it starts moving as it was last told to.
        if (wasStatic) body._body->SetLinearVelocity(ToMeters<b2Vec2>(body._velocity));
        // Needed after SetType, which makes Box2D recompute the mass from the fixtures' zero
        // densities. It also covers a mass changed while the body wasn't dynamic.
        ApplyMass(body);
    } else if (body.Mass != body._appliedMass) {
        ApplyMass(body);
    }
    if (body.Drag != body._appliedDrag) {
        body._appliedDrag = body.Drag;
        body._body->SetLinearDamping(std::isfinite(body.Drag) ? std::max(0.0f, body.Drag) : 0.0f);
    }
}

void PhysicsWorld::ApplySettings(Collider& collider) {
    Collider::Applied& applied = collider._applied;
    if (collider.IsTrigger != applied.IsTrigger) {
        // Its contacts change kind: they end and begin again.
        Detach(collider);
        // The exit handlers run by Detach may have disabled or removed the collider, so only one
        // still listed and active goes back in.
        if (collider._slot != kNotListed && collider.IsActiveAndEnabled()) Attach(collider);
        return;
    }
    b2Fixture& fixture = *collider._fixture;
    const bool reshaped = collider.TakeShapeChanges() || collider.Offset != applied.Offset;
    if (reshaped) {
        applied.Offset = collider.Offset;
        collider.FillShape(*fixture.GetShape());
        // Moving a body in place refreshes what its shapes overlap.
        b2Body& body = *fixture.GetBody();
        body.SetTransform(body.GetPosition(), body.GetAngle());
        if (collider._body) ApplyMass(*collider._body);
    }
    const PhysicsMaterial* material = collider.Material.Get();
    const float friction = material ? material->Friction : PhysicsMaterial::kDefaultFriction;
    const float bounciness = material ? material->Bounciness : 0.0f;
    if (material != applied.Material || friction != applied.Friction || bounciness != applied.Bounciness) {
        applied.Material = material;
        applied.Friction = friction;
        applied.Bounciness = bounciness;
        fixture.SetFriction(friction);
        fixture.SetRestitution(bounciness);
        // A Box2D contact keeps the friction and restitution mixed when it was made, so existing
        // ones must be reset to feel the new values. The list holds the contacts of the whole
        // body, hence the test for this fixture.
        for (b2ContactEdge* edge = fixture.GetBody()->GetContactList(); edge; edge = edge->next) {
            b2Contact& contact = *edge->contact;
            if (contact.GetFixtureA() != &fixture && contact.GetFixtureB() != &fixture) continue;
            contact.ResetFriction();
            contact.ResetRestitution();
        }
    }
    const int layer = LayerIndex(collider.Owner().Layer());
    if (layer != applied.Layer) {
        // Stored before the refilter, since ShouldMeet reads it when the pairs are asked about
        // again.
        applied.Layer = layer;
        fixture.Refilter();
    }
}

void PhysicsWorld::FollowObject(RigidBody& body) {
    const SceneObject& owner = body.Owner();
    // An object still exactly where the world last put it wasn't moved by hand, so its body keeps
    // its own pose. Local values are compared, so moving only a parent doesn't count as a move.
    if (owner.LocalPosition() == body._placedPosition && owner.LocalRotation() == body._placedRotation) return;
    Vector2 position;
    float angle = 0;
    PlaceOf(owner, position, angle);
    body._body->SetTransform(ToMeters<b2Vec2>(position), angle);
    // Setting both poses makes a moved object appear at its new place at once instead of gliding
    // there between frames.
    body._previous = body._current = {position, angle};
    body._placedPosition = owner.LocalPosition();
    body._placedRotation = owner.LocalRotation();
}

void PhysicsWorld::FollowObject(Collider& collider) {
    const SceneObject& owner = collider.Owner();
    if (owner.LocalPosition() == collider._placedPosition && owner.LocalRotation() == collider._placedRotation) {
        return;
    }
    Vector2 position;
    float angle = 0;
    PlaceOf(owner, position, angle);
    collider._ownBody->SetTransform(ToMeters<b2Vec2>(position), angle);
    collider._placedPosition = owner.LocalPosition();
    collider._placedRotation = owner.LocalRotation();
}

void PhysicsWorld::PlaceObject(RigidBody& body, Vector2 position, float angle) {
    SceneObject& owner = body.Owner();
    // The object keeps its depth; its parent's placement is worked out once for both ways through it.
    const SceneObject* parent = owner.Parent();
    const glm::mat4 parentToWorld = parent ? parent->LocalToWorld() : glm::mat4(1.0f);
    // Most bodies hang under an object left where it was made, and need no inverse.
    if (parentToWorld != glm::mat4(1.0f)) {
        const float depth = (parentToWorld * glm::vec4(owner.LocalPosition(), 1.0f)).z;
        owner.SetLocalPosition(Vector3(glm::inverse(parentToWorld) * glm::vec4(position, depth, 1.0f)));
    } else {
        owner.SetLocalPosition(Vector3(position, owner.LocalPosition().z));
    }
    const Quaternion rotation = owner.WorldRotation();
    // While the turn already matches, the rotation is left alone, including any tilt about x or y.
    // Otherwise it is replaced by a pure turn about z, taken back through the parent's rotation.
    if (std::abs(AngleAboutZ(rotation) - angle) > kAngleTolerance) {
        const Quaternion above = owner.Parent() ? owner.Parent()->WorldRotation() : Quaternion(1, 0, 0, 0);
        owner.SetLocalRotation(glm::inverse(above) * glm::angleAxis(angle, Vector3(0.0f, 0.0f, 1.0f)));
    }
    // Read back from the object, so the exact comparison in FollowObject holds and this move isn't
    // taken for one made by hand.
    body._placedPosition = owner.LocalPosition();
    body._placedRotation = owner.LocalRotation();
}

void PhysicsWorld::Flush() {
    // By index: a collider changing kind ends contacts, and the exit handlers may change the lists.
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        RigidBody& body = *_bodies[i];
        if (!body._body) continue;
        ApplySettings(body);
        FollowObject(body);
    }
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Collider& collider = *_colliders[i];
        if (!collider._fixture) {
            Attach(collider);
            continue;
        }
        ApplySettings(collider);
        if (collider._ownBody) FollowObject(collider);
    }
}

void PhysicsWorld::Step(float seconds) {
    Flush();
    b2World& world = _native->World;
    world.Step(seconds, kVelocityIterations, kPositionIterations);
    // A step reports the contacts of the poses it started from; a step of no time brings them up to its end.
    world.Step(0.0f, kVelocityIterations, kPositionIterations);
    // The handlers run by Deliver may add or remove bodies, so this loop must be finished before
    // the delivery.
    for (RigidBody* body : _bodies) {
        if (!body->_body || body->_body->GetType() == b2_staticBody) continue;
        const RigidBody::Pose pose{ToUnits(body->_body->GetPosition()), body->_body->GetAngle()};
        body->_previous = body->_current;
        body->_current = pose;
        // Bodies with no interpolation move their objects now; interpolating ones only record the
        // pose, and Interpolate places them each frame.
        if (body->Interpolation == InterpolationMode::None) PlaceObject(*body, pose.Position, pose.Angle);
    }
    _contacts.Deliver();
}

void PhysicsWorld::Interpolate() {
    const double step = FrameTime::Current().FixedDeltaTime;
    const double behind = FrameLoop::Current().FixedBacklog();
    // The share of a fixed step that has passed since the last one: 0.005 s behind on steps of
    // 0.02 s gives 0.25, a quarter of the way from the previous pose to the current one. A step
    // length of zero shows the current pose.
    const float alpha = step > 0 ? static_cast<float>(std::clamp(behind / step, 0.0, 1.0)) : 1.0f;
    for (RigidBody* body : _bodies) {
        if (!body->_body || body->Interpolation != InterpolationMode::Interpolate) continue;
        if (body->_body->GetType() == b2_staticBody) continue;
        const RigidBody::Pose& from = body->_previous;
        const RigidBody::Pose& to = body->_current;
        PlaceObject(*body, LerpUnclamped(from.Position, to.Position, alpha),
                    LerpUnclamped(from.Angle, to.Angle, alpha));
    }
}

std::vector<Collider*> PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, std::uint32_t layerMask) {
    std::vector<Collider*> found;
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) || radius < 0) return found;
    // Lets the query see colliders enabled and objects moved since the last step. It can run exit
    // handlers, when a collider's trigger setting has changed.
    Flush();
    b2CircleShape circle;
    circle.m_radius = radius * kMetersPerUnit;
    const b2Transform place(ToMeters<b2Vec2>(center), b2Rot(0.0f));
    b2AABB box;
    circle.ComputeAABB(&box, place, 0);

    struct Query final : b2QueryCallback {
        bool ReportFixture(b2Fixture* fixture) override {
            Collider& collider = ColliderOf(*fixture);
            // A collider on layer 3 passes when bit 3 of the mask is set. Returning true here
            // means carrying on with the next fixture, not a hit.
            if (((Mask >> collider._applied.Layer) & 1u) == 0 || IsBeingDestroyed(collider)) return true;
            // The box query finds only candidates whose bounding boxes overlap; this tests the
            // actual shapes.
            if (b2TestOverlap(Circle, 0, fixture->GetShape(), 0, Place, fixture->GetBody()->GetTransform())) {
                Found->push_back(&collider);
            }
            return true;
        }
        const b2CircleShape* Circle;
        b2Transform Place;
        std::uint32_t Mask;
        std::vector<Collider*>* Found;
    } query;
    query.Circle = &circle;
    query.Place = place;
    query.Mask = layerMask;
    query.Found = &found;
    _native->World.QueryAABB(&query, box);
    // The tree reports fixtures in an order that depends on its inner layout; sorting by id makes
    // the result, and OverlapCircle's choice of the first, repeatable.
    std::ranges::sort(found, {}, [](const Collider* collider) { return collider->Id(); });
    return found;
}

Collider* PhysicsWorld::OverlapCircle(Vector2 center, float radius, std::uint32_t layerMask) {
    const std::vector<Collider*> found = OverlapCircleAll(center, radius, layerMask);
    return found.empty() ? nullptr : found.front();
}

}  // namespace Mitosa
