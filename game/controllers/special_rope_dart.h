#pragma once

#include "game/controllers/rope_controller.h"

namespace game
{

/// The dart rope: its first end sets off a gas bottle the moment it strikes it, before the second end is fired.
class SpecialRopeDart final : public RopeController
{
public:
    using RopeController::RopeController;

    void CheckIfCanActivateEndsOfRope(ActiveObject* activeObject) override;
};

} // namespace game
