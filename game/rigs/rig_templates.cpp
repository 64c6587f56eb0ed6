/*
 * Binds each template path to a function that builds the matching rig under the root node it is
 * given.
 */
#include "game/rigs/rig_templates.h"

#include "engine/core/templates.h"
#include "game/rigs/hands_rig.h"
#include "game/rigs/robot_rig.h"
#include "game/rigs/trampoline_rig.h"

namespace game
{

void RegisterRigTemplates()
{
    engine::Templates::Register(RobotTemplatePath, [](engine::Node& root) { RobotRig::Build(root); });
    // The boss uses the same builder as the ordinary robot; only the boss flag departs from the
    // default settings.
    engine::Templates::Register(BossRobotTemplatePath,
                                [](engine::Node& root) { RobotRig::Build(root, RobotRigSettings{.boss = true}); });
    engine::Templates::Register(PlayerHandsTemplatePath, [](engine::Node& root) { HandsRig::Build(root); });
    engine::Templates::Register(TrampolineTemplatePath, [](engine::Node& root) { TrampolineRig::Build(root); });
}

} // namespace game
