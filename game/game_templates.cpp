/*
 * Gathers all template registrations in one call and creates the player's hands from one of the
 * templates. RegisterGameScene registers the templates before the scene builder, which later
 * places the hands and looks up their animator.
 */
#include "game/game_templates.h"

#include "engine/animation/animator.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "game/controllers/enemy_templates.h"
#include "game/controllers/rope_templates.h"
#include "game/controllers/special_rope_templates.h"
#include "game/obstacles/breakable_templates.h"
#include "game/obstacles/machine_templates.h"
#include "game/obstacles/moving_obstacle_templates.h"
#include "game/obstacles/obstacle_templates.h"
#include "game/obstacles/scenery_templates.h"
#include "game/rigs/rig_templates.h"
#include "game/ui/current_skin_controller.h"
#include "game/ui/skin_previews_layout.h"

namespace game
{

namespace
{
constexpr const char* HandsTemplate = PlayerHandsTemplatePath;
}

void RegisterGameTemplates()
{
    RegisterRigTemplates();
    RegisterEnemyTemplates();
    RegisterSceneryTemplates();
    RegisterObstacleTemplates();
    RegisterBreakableTemplates();
    RegisterMachineTemplates();
    RegisterMovingObstacleTemplates();
    RegisterRopeTemplates();
    RegisterSpecialRopeTemplates();
    RegisterSkinPreviewTemplates();
}

engine::Node* InstantiatePlayerHands(engine::Node* camera)
{
    // May be null when the rig is not available. The skin controller is then left out and the null
    // is handed to the caller, which has to cope without hands.
    engine::Node* hands = engine::Templates::Instantiate(HandsTemplate, camera);
    if (hands)
    {
        hands->AddComponent<CurrentSkinController>();
    }
    return hands;
}

engine::Animator* HandsAnimator(engine::Node* hands)
{
    // Accepts the null that InstantiatePlayerHands can return, so the scene builder can pass its
    // result on unchecked.
    return hands ? hands->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

} // namespace game
