#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

class ActiveObject;
class RopeController;

/// The hook at either extremity of a rope: fired, it flies straight for half a second and hooks into what it
/// meets; once both ends of its rope have hooked it activates what it holds and becomes a body hinged to it.
class EndOfRopeController : public engine::Component
{
public:
    /// Destroys this end's rope, if it still exists.
    void DestroyTarget();

    game::ActiveObject* ActiveObject() const;
    void SetActiveObject(game::ActiveObject* value);
    bool IsActivated() const { return isActivated; }

    RopeController* Rope() const;
    void SetRope(RopeController* value);

protected:
    engine::Ref<game::ActiveObject> activeObject;
    engine::Ref<RopeController> ropeController;
    bool isActivated = false;
};

} // namespace game
