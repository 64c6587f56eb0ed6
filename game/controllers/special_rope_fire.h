#pragma once

#include "game/controllers/elemental_special_rope.h"

namespace game
{

/// The fire rope: its first end sets a gas bottle off or a robot on fire; completed with a living robot on
/// it, it blows up where its two ends meet.
class SpecialRopeFire final : public ElementalSpecialRope
{
public:
    /// Units: the ends closer than this set the explosion off.
    static constexpr float ExplosionDistance = 0.7f;

    using ElementalSpecialRope::ElementalSpecialRope;

    void CheckIfCanActivateEndsOfRope(ActiveObject* activeObject) override;

private:
    engine::Routine BigExplosion();
};

} // namespace game
