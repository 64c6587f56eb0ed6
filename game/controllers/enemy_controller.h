#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// A robot on a platform: it waits until the player arrives at its platform's Enemies stop, then comes at the
/// player; it dies once (Die), which the level controller counts and the player controller re-checks.
class EnemyController : public engine::Component
{
public:
    EnemyController(bool isBoss = false, bool isStaticEnemy = false) : isBoss(isBoss), isStaticEnemy(isStaticEnemy) {}

    bool IsBoss() const { return isBoss; }
    void SetIsBoss(bool value) { isBoss = value; }
    bool IsStaticEnemy() const { return isStaticEnemy; }
    void SetIsStaticEnemy(bool value) { isStaticEnemy = value; }

    bool IsDead() const { return isDead; }
    void SetIsDead(bool value) { isDead = value; }
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }

    /// Bones that carry an armor plate, as the location places the enemy.
    const std::vector<std::string>& ArmorBones() const { return armorBones; }
    void SetArmorBones(std::vector<std::string> value) { armorBones = std::move(value); }

    /// Raised once, with this enemy, when it dies.
    engine::Multicast<EnemyController*> EnemyDieAction;

    /// The player has arrived: once only, remember the player and start coming at it.
    void ActivateEnemy(engine::Node* target);
    /// The single way an enemy dies: marks it dead, tells its listeners and the level controller.
    void Die();

    engine::Node* Target() const { return target.Get(); }

private:
    bool isBoss = false;
    bool isStaticEnemy = false;
    bool isDead = false;
    bool isActive = false;
    engine::Ref<engine::Node> target;
    std::vector<std::string> armorBones;
};

} // namespace game
