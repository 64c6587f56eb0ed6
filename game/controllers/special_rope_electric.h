#pragma once

#include "game/controllers/elemental_special_rope.h"

namespace game
{

/// The electric rope: its first end electrifies the robot it strikes; completed between a living robot and a
/// tesla coil it blows up at the coil, between two robots it wires them together.
class SpecialRopeElectric final : public ElementalSpecialRope
{
public:
    using ElementalSpecialRope::ElementalSpecialRope;

    void CheckIfCanActivateEndsOfRope(ActiveObject* activeObject) override;

private:
    void Complete();
};

} // namespace game
