// An engine on the virtual clock with helpers to place bodies and colliders, and a component that writes down
// the contacts its object hears of.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/contact_handler.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace Mitosa::Testing {

/// Writes "<object>.<Phase>(<other object>)" for every contact.
class ContactLog : public Component, public IContactHandler {
public:
    // The log is held by pointer and has to outlive the component, which can still write while the
    // engine is being torn down.
    explicit ContactLog(std::vector<std::string>& log) : _log(&log) {}

    // Optional. Runs after the enter has been written, for triggers and solid contacts alike, so a
    // handler that destroys objects does not lose the entry.
    std::function<void(Collider& other)> OnEnter;

    void OnTriggerEnter(Collider& other) override {
        Write("TriggerEnter", other);
        if (OnEnter) OnEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        Write("CollisionEnter", *collision.Other);
        // Stored before OnEnter runs, so that a handler can already read it.
        LastNormal = collision.Normal;
        if (OnEnter) OnEnter(*collision.Other);
    }
    void OnCollisionStay(const Collision& collision) override { Write("CollisionStay", *collision.Other); }
    void OnCollisionExit(const Collision& collision) override { Write("CollisionExit", *collision.Other); }

    Vector2 LastNormal{0.0f};

private:
    // Entries carry names, so two objects named alike cannot be told apart in the log.
    void Write(const char* phase, Collider& other) {
        _log->push_back(Owner().Name() + "." + phase + "(" + other.Owner().Name() + ")");
    }
    std::vector<std::string>* _log;
};

class PhysicsTest : public testing::Test {
protected:
    static constexpr double kStep = 0.02;

    // Advances by frames of one fixed step each; at 0.02 s, 50 of them make a second.
    void Steps(int count = 1) { _engine.Step(kStep, count); }
    // Looked up on each call instead of being kept, so it follows whichever engine is current.
    World& world() { return World::Current(); }
    PhysicsWorld& physics() { return PhysicsWorld::Current(); }

    SceneObject& Object(const std::string& name, Vector2 position) {
        SceneObject& object = world().ActiveScene().CreateObject(name);
        object.SetLocalPosition(Vector3(position, 0.0f));
        return object;
    }
    RigidBody& Body(SceneObject& object, BodyKind kind = BodyKind::Dynamic, Vector2 velocity = Vector2(0.0f)) {
        RigidBody& body = object.AddComponent<RigidBody>();
        body.Kind = kind;
        body.SetVelocity(velocity);
        return body;
    }
    // A trigger by default: it reports contacts without pushing bodies apart, which keeps expected
    // positions simple to work out.
    CircleCollider& Circle(SceneObject& object, float radius, bool trigger = true) {
        CircleCollider& circle = object.AddComponent<CircleCollider>();
        circle.Radius = radius;
        circle.IsTrigger = trigger;
        return circle;
    }
    // The listeners share one log, which is what shows the order of news across objects.
    ContactLog& Listen(SceneObject& object) { return object.AddComponent<ContactLog>(_log); }
    /// A listening object with a dynamic body and a trigger circle.
    SceneObject& Cell(const std::string& name, Vector2 position, float radius, Vector2 velocity = Vector2(0.0f)) {
        SceneObject& object = Object(name, position);
        Body(object, BodyKind::Dynamic, velocity);
        Circle(object, radius);
        Listen(object);
        return object;
    }
    // Hands out the entries and leaves the log empty. The vector itself stays where it is, so the
    // pointers held by listeners remain valid.
    std::vector<std::string> TakeLog() { return std::exchange(_log, {}); }

    /// Declared before the engine, whose end runs hooks that write here.
    std::vector<std::string> _log;
    Engine _engine{EngineOptions{.VirtualClock = true}};
};

}  // namespace Mitosa::Testing
