#pragma once

#include "engine/core/component.h"

namespace engine
{

struct RopeBodyProxySettings
{
    bool kinematicForParticles = false;
};

/// How ropes treat the RigidBody on the same node. Without a proxy, rope particles collide with the
/// body's colliders and push it, and a rope attached to it pulls it. With kinematicForParticles set,
/// particles still collide with the body but neither push nor pull it: to the ropes it is kinematic.
class RopeBodyProxy final : public Component
{
public:
    explicit RopeBodyProxy(RopeBodyProxySettings settings = {}) : kinematicForParticles(settings.kinematicForParticles)
    {
    }

    bool KinematicForParticles() const { return kinematicForParticles; }
    void SetKinematicForParticles(bool value) { kinematicForParticles = value; }

private:
    bool kinematicForParticles;
};

} // namespace engine
