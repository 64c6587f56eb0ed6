/*
 * Wears an enemy's armor down hold by hold. Start fixes the number of holds; after that, Activate
 * releases the ropes, switches off the next plate and takes one hold, and the node is destroyed
 * when none is left.
 */
#include "game/controllers/armor.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

int Armor::HoldsFor(int plates, int locationNumber)
{
    if (plates < 2 || locationNumber <= 25)
    {
        return 1;
    }
    if (locationNumber <= 40)
    {
        return 2;
    }
    return locationNumber <= 50 ? 3 : 4;
}

void Armor::Start()
{
    if (engine::Node* bone = settings.target.Get(); bone && GetNode()->Parent() != bone)
    {
        GetNode()->SetParent(bone, true);
    }
    // The index counts from 0 and HoldsFor from 1: index 25 is location 26, which gives 2 holds
    // with two or more plates.
    hp = HoldsFor(int(settings.armorParts.size()), GameDataManager::CurrentLocationIndex() + 1);
}

void Armor::Activate(int /*damage*/)
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    const engine::Collider* collider = settings.collider.Get();
    VfxManager::ArmorExplosion(collider ? collider->WorldBounds().Center() : GetNode()->Position());
    DeactivateRopes();
    CheckParts();
    CheckHp();
}

void Armor::CheckParts()
{
    // Starts at -1, so the first hold takes plate 0. With two plates and four holds, the last two
    // remove no plate.
    ++partIndex;
    if (partIndex < int(settings.armorParts.size()))
    {
        if (engine::Node* plate = settings.armorParts[std::size_t(partIndex)].Get())
        {
            plate->SetActive(false);
        }
    }
}

void Armor::CheckHp()
{
    if (--hp <= 0)
    {
        GetNode()->GetScene().Destroy(GetNode());
    }
}

} // namespace game
