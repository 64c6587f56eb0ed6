#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"

namespace app
{

/// The sandbox's stand-in for the rope simulation, until the engine's rope arrives: a chain of
/// Verlet particles hanging between two nodes under gravity, handed every frame to the
/// RopeRenderer on the same node. Sandbox code only; it pushes nothing and collides with nothing.
class StandInRope : public engine::Component
{
public:
    StandInRope(engine::Node* start, engine::Node* end, int particles, float length);

    const std::vector<engine::Vec3>& Points() const { return points; }

    void Start() override;
    void Update() override;

private:
    void Step(float dt);

    engine::Ref<engine::Node> startNode;
    engine::Ref<engine::Node> endNode;
    int count;
    float restLength;
    std::vector<engine::Vec3> points;
    std::vector<engine::Vec3> previous;
    float carry = 0;
};

} // namespace app
