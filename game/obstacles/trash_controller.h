#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/controllers/active_object.h"

namespace engine
{
class RigidBody;
class RopeBodyProxy;
} // namespace engine

namespace game
{

/// A trash bin: it stands still until a rope takes hold of it, then it is a loose body the rope drags about.
/// Once a second it compares where it is with where it stood, ignoring height, and is removed when it is more
/// than 8 units away (pulled off the platform).
class TrashController : public ActiveObject
{
public:
    static constexpr float MaxDistance = 8.0f;
    static constexpr float CheckInterval = 1.0f;

    struct Settings
    {
        engine::Ref<engine::RigidBody> rigidBody;
        engine::Ref<engine::RopeBodyProxy> ropeBodyProxy;
    };

    TrashController() = default;
    explicit TrashController(Settings settings) : settings(std::move(settings)) {}

    void Activate(int damage) override;
    void Deactivate() override;

    engine::Vec3 StartPosition() const { return startPosition; }
    const Settings& GetSettings() const { return settings; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine CheckDistance();
    void SetProxyKinematic(bool value);

    Settings settings;
    engine::Vec3 startPosition{0.0f};
};

} // namespace game
