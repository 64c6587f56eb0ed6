#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "game/controllers/active_object.h"

namespace engine
{
class Collider;
class Node;
} // namespace engine

namespace game
{

/// A breakable shell of plates on one of an enemy's bones. Rope ends that strike it hook into the armor
/// instead of the body; each rope that takes hold costs the armor one hold and a plate and lets go at once.
/// How many holds it takes depends on the location: 1 up to location 25, then 2, 3 from location 41 and 4
/// from location 51 (always 1 with fewer than two plates).
class Armor : public ActiveObject
{
public:
    struct Settings
    {
        /// Its bounds' centre places the break effect.
        engine::Ref<engine::Collider> collider;
        /// The bone the armor is fastened to.
        engine::Ref<engine::Node> target;
        /// The plates, in the order they come off.
        std::vector<engine::Ref<engine::Node>> armorParts;
    };

    Armor() = default;
    explicit Armor(Settings settings) : settings(std::move(settings)) {}

    /// Holds an armor with `plates` plates takes on the location numbered `locationNumber` (from 1).
    static int HoldsFor(int plates, int locationNumber);

    /// A rope has taken hold: the damage does not matter, every hold counts as one.
    void Activate(int damage) override;
    void CheckParts();
    void CheckHp();

    int Hp() const { return hp; }
    int PartIndex() const { return partIndex; }
    const Settings& GetSettings() const { return settings; }

    void Start() override;

private:
    Settings settings;
    int hp = 1;
    int partIndex = -1;
};

} // namespace game
