#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/time/runtime.h"
#include "engine/time/time.h"

namespace engine::testing
{

/// What a ContactRecorder heard.
struct ContactEvent
{
    enum Kind
    {
        Contact,
        Trigger,
    };
    Kind kind = Contact;
    /// Names of the recording node, of this side's collider node and of the other collider's node.
    std::string listener;
    std::string self;
    std::string other;
    Vec3 relativeVelocity{0.0f};
    Vec3 normal{0.0f};
    std::uint64_t step = 0;
};

/// Records every OnCollisionEnter and OnTriggerEnter of its node into a shared list; an optional
/// action runs inside the callback (to destroy or move things from there).
class ContactRecorder : public Component
{
public:
    explicit ContactRecorder(std::vector<ContactEvent>& events) : events(events) {}

    void OnCollisionEnter(const Collision& collision) override
    {
        events.push_back({ContactEvent::Contact, GetNode()->Name(), collision.thisCollider->GetNode()->Name(),
                          collision.node->Name(), collision.relativeVelocity, collision.normal,
                          PhysicsWorld::Current().StepCount()});
        if (onContact)
        {
            onContact(collision);
        }
    }

    void OnTriggerEnter(Collider& other) override
    {
        events.push_back({ContactEvent::Trigger, GetNode()->Name(), "", other.GetNode()->Name(), Vec3(0.0f), Vec3(0.0f),
                          PhysicsWorld::Current().StepCount()});
        if (onTrigger)
        {
            onTrigger(other);
        }
    }

    std::function<void(const Collision&)> onContact;
    std::function<void(Collider&)> onTrigger;

private:
    std::vector<ContactEvent>& events;
};

/// A fresh runtime and physics world per test, stepped one fixed step per frame, with helpers to
/// build scenery and bodies.
class PhysicsTest : public ::testing::Test
{
protected:
    Node* MakeNode(const std::string& name, Vec3 position, Node* parent = nullptr)
    {
        Node* node = Node::Create(name, parent);
        node->SetPosition(position);
        return node;
    }

    /// Static ground: a 40 x 1 x 40 box whose top is at y = top.
    Node* Floor(float top = 0.0f)
    {
        Node* node = MakeNode("Floor", Vec3(0.0f, top - 0.5f, 0.0f));
        node->AddComponent<BoxCollider>(BoxColliderSettings{.size = Vec3(40.0f, 1.0f, 40.0f)});
        return node;
    }

    RigidBody* Box(const std::string& name, Vec3 position, Vec3 size = Vec3(1.0f), RigidBodySettings settings = {})
    {
        Node* node = MakeNode(name, position);
        node->AddComponent<BoxCollider>(BoxColliderSettings{.size = size});
        return node->AddComponent<RigidBody>(settings);
    }

    RigidBody* Ball(const std::string& name, Vec3 position, float radius = 0.5f, RigidBodySettings settings = {})
    {
        Node* node = MakeNode(name, position);
        node->AddComponent<SphereCollider>(SphereColliderSettings{.radius = radius});
        return node->AddComponent<RigidBody>(settings);
    }

    ContactRecorder* Record(Node* node) { return node->AddComponent<ContactRecorder>(events); }

    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
        {
            runtime.Frame(Time::FixedDeltaTime);
        }
    }

    void StepSeconds(double seconds) { Step(int(seconds / Time::FixedDeltaTime + 0.5)); }

    /// No damping and no sleeping: motion as the textbook has it.
    static RigidBodySettings Undamped(float mass = 1.0f)
    {
        return RigidBodySettings{.mass = mass,
                                 .linearDamping = 0.0f,
                                 .angularDamping = 0.0f,
                                 .linearSleepThreshold = 0.0f,
                                 .angularSleepThreshold = 0.0f};
    }

    // The events outlive the runtime: its teardown still runs the recorders' hooks.
    std::vector<ContactEvent> events;
    Runtime runtime;
    PhysicsWorld& world = runtime.AddSystem<PhysicsWorld>();
};

} // namespace engine::testing
