#include "game/game_scene.h"

#include "engine/core/scene.h"

namespace game
{

void RegisterGameScene()
{
    engine::Scene::RegisterBuilder(GameSceneIndex,
                                   [](engine::Scene& scene)
                                   {
                                       // The level, the player and the screens are placed under this root.
                                       scene.CreateNode("Game Scene");
                                   });
}

} // namespace game
