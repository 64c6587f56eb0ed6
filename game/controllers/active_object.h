#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game
{

class EndOfRopeController;

/// The base of everything a rope end can hold with a game effect (an enemy's body part, armor, the hookable
/// obstacles). It keeps the ends that have hooked into it, oldest first, at most four.
class ActiveObject : public engine::Component
{
public:
    /// Most rope ends that may hold one object; a fifth lets go of the oldest's rope.
    static constexpr int MaxEndsOfRope = 4;

    /// Both ends of a rope holding this object have hooked: take the rope's damage.
    virtual void Activate(int damage);
    /// An activated end holding this object let go (its node switched off, or destroyed).
    virtual void Deactivate();

    /// Registers an end that has hooked into this object (see MaxEndsOfRope).
    void AddEndOfRopeController(EndOfRopeController* endOfRopeController);
    /// Lets go of every rope that holds this object.
    void DeactivateRopes();

    int HitCount() const { return hitCount; }
    void SetHitCount(int value) { hitCount = value; }
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    /// The ends holding the object, oldest first (some may be gone).
    const std::vector<engine::Ref<EndOfRopeController>>& EndsOfRope() const { return endOfRopeControllers; }

    void OnDestroy() override;

protected:
    int hitCount = 0;
    bool isActive = false;

private:
    std::vector<engine::Ref<EndOfRopeController>> endOfRopeControllers;
};

} // namespace game
