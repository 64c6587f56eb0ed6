#pragma once

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/time/runtime.h"
#include "engine/time/time.h"

namespace rigtest
{

/// A fresh runtime with a physics world and a floor whose top is at y = 0, stepped one physics
/// step per frame.
class RigTest : public ::testing::Test
{
protected:
    RigTest()
    {
        engine::Node* floor = engine::Node::Create("Floor");
        floor->SetPosition(engine::Vec3(0, -0.5f, 0));
        floor->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = engine::Vec3(60, 1, 60)});
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime.Frame(engine::Time::FixedDeltaTime);
        }
    }

    void Seconds(double seconds) { Frames(int(std::lround(seconds / engine::Time::FixedDeltaTime))); }

    static bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    engine::Runtime runtime;
    engine::PhysicsWorld& world = runtime.AddSystem<engine::PhysicsWorld>();
};

} // namespace rigtest
