#pragma once

#include "game/controllers/end_of_rope_controller.h"

namespace game
{

/// The barbed end of the dart rope. It hooks and holds as an ordinary end; the dart rope itself sets off
/// what its first end strikes.
class EndOfSpecialRopeDart final : public EndOfRopeController
{
public:
    using EndOfRopeController::EndOfRopeController;
};

} // namespace game
