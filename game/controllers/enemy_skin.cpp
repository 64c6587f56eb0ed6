/*
 * Dresses an enemy's rig: chooses the texture it wears alive and the one kept for its death, and
 * sets or tweens the colour of its material. The rig is looked up afresh on each call, and without
 * one the texture and colour changes are dropped. Start takes the location's textures from
 * GameManager, so the location data must be in place by then. The colour tween is held in one
 * handle, so starting a new tween ends the one before.
 */
#include "game/controllers/enemy_skin.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/material_factory.h"
#include "game/rigs/robot_rig.h"

namespace game
{

void EnemySkin::Start()
{
    RobotRig* robot = enemy.rig.Get();
    if (!robot)
    {
        return;
    }
    if (enemy.isBoss)
    {
        // The enemy's own dead texture wins, and the rig's stands in when none is set.
        currentDeadTexture = enemy.settings.deadTexture ? enemy.settings.deadTexture : robot->DeadTexture();
        return;
    }
    SetMaterialColour(White);
    const int special = GameDataManager::CurrentSpecialEnemySkinIndex();
    // An index outside the list, such as -1, means no special skin and falls through to the
    // location's look.
    if (special >= 0 && special < int(GameDataManager::SpecialEnemySkins().size()))
    {
        const SpecialEnemySkinData& skin = GameDataManager::SpecialEnemySkins()[std::size_t(special)];
        ShowTexture(MakeTexture(skin.SpecialSkinTexture));
        currentDeadTexture = MakeTexture(skin.SpecialSkinDeadTexture);
        return;
    }
    const LocationData& look = GameManager::LocationData();
    ShowTexture(MakeTexture(look.EnemyTexture));
    currentDeadTexture = MakeTexture(look.EnemyDeadTexture);
}

void EnemySkin::ShowSpecialSkin()
{
    const int special = GameDataManager::CurrentSpecialEnemySkinIndex();
    if (special < 0 || special >= int(GameDataManager::SpecialEnemySkins().size()))
    {
        engine::Log::Error("Error?");
        return;
    }
    const SpecialEnemySkinData& skin = GameDataManager::SpecialEnemySkins()[std::size_t(special)];
    ShowTexture(MakeTexture(skin.SpecialSkinTexture));
    currentDeadTexture = MakeTexture(skin.SpecialSkinDeadTexture);
}

void EnemySkin::TweenColour(engine::Vec4 from, engine::Vec4 to, float duration, int loops)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Killed before the rig check, so the old tween stops even when there is no rig, and two
    // tweens do not compete for the colour.
    tweens.Kill(materialTween);
    RobotRig* robot = enemy.rig.Get();
    if (!robot)
    {
        return;
    }
    engine::MaterialPtr material = robot->MaterialInstance();
    material->SetColor(from);
    engine::TweenProperty<engine::Vec4> colour;
    colour.target = engine::Ref<engine::Object>(&enemy);
    // Both functions hold the material rather than the rig, so a step of the tween needs no rig
    // lookup.
    colour.get = [material] { return material->Color(); };
    colour.set = [material](engine::Vec4 value) { material->SetColor(value); };
    // Counts above 1 swing back and forth; a count of 1 or less takes Restart.
    materialTween =
        tweens.To(std::move(colour), to, duration,
                  {.loops = loops, .loopType = loops > 1 ? engine::LoopType::Yoyo : engine::LoopType::Restart});
}

void EnemySkin::KillColourTween()
{
    engine::TweenManager::Current().Kill(materialTween);
}

void EnemySkin::SetMaterialColour(engine::Vec4 colour)
{
    if (RobotRig* robot = enemy.rig.Get())
    {
        robot->GetMaterial().SetColor(colour);
    }
}

engine::Vec4 EnemySkin::MaterialColour() const
{
    const RobotRig* robot = enemy.rig.Get();
    return robot ? robot->GetMaterial().Color() : White;
}

void EnemySkin::ShowTexture(const engine::TexturePtr& texture)
{
    // A null texture is ignored, so the rig keeps the one it has.
    if (RobotRig* robot = enemy.rig.Get(); robot && texture)
    {
        robot->SetTexture(texture);
    }
}

} // namespace game
