#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// The scene's visual effects, played at places in the world. One per game scene.
class VfxManager : public engine::Component
{
public:
    /// The boss-death fireworks: 15 bursts, 0.2 s apart, over the given platform. Nothing without a scene
    /// manager or a platform.
    static void Firework(engine::Node* platform);

    static VfxManager* Current() { return current.Get(); }

    void Awake() override;
    void OnDestroy() override;

    /// Bursts started by Firework so far in this scene.
    int FireworkBursts() const { return fireworkBursts; }

private:
    void FireworkBurst(engine::Node* platform, int index);

    int fireworkBursts = 0;
    static inline engine::Ref<VfxManager> current;
};

} // namespace game
