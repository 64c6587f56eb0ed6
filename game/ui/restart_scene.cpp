/*
 * Restarts the game scene when the button on the same node is clicked, dropping the click handler
 * again on destruction.
 */
#include "game/ui/restart_scene.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "game/game_scene.h"

namespace game
{

void RestartScene::Awake()
{
    if (auto* button = GetComponent<engine::Button>())
    {
        button->OnClick.Add<&RestartScene::Restart>(this);
    }
}

void RestartScene::OnDestroy()
{
    if (auto* button = GetComponent<engine::Button>())
    {
        button->OnClick.RemoveReceiver(this);
    }
}

void RestartScene::Restart()
{
    // Tweens stop before the load, so none keeps changing objects of the scene being replaced.
    engine::TweenManager::Current().KillAll();
    if (engine::Scene* scene = engine::Scene::CurrentOrNull())
    {
        scene->Load(GameSceneIndex);
    }
}

} // namespace game
