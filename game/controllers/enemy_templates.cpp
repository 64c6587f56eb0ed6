#include "game/controllers/enemy_templates.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/controllers/enemy_controller.h"

namespace game
{

namespace
{

void BuildEnemy(engine::Node& root, const char* rig, bool isBoss, bool isStatic)
{
    root.AddComponent<EnemyController>(isBoss, isStatic);
    if (engine::Templates::Exists(rig))
    {
        engine::Templates::Instantiate(rig, &root);
    }
}

} // namespace

void RegisterEnemyTemplates()
{
    engine::Templates::Register("Enemies/Robot",
                                [](engine::Node& root) { BuildEnemy(root, "Rigs/Robot", false, false); });
    engine::Templates::Register("Enemies/Boss",
                                [](engine::Node& root) { BuildEnemy(root, "Rigs/Boss Robot", true, false); });
    engine::Templates::Register("Enemies/Static Robot",
                                [](engine::Node& root) { BuildEnemy(root, "Rigs/Robot", false, true); });
}

} // namespace game
