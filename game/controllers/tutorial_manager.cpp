#include "game/controllers/tutorial_manager.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "game/controllers/tutorial_hint_panel.h"
#include "game/data/game_data_manager.h"

namespace game
{

void TutorialManager::Awake()
{
    for (std::size_t i = 0; i < hints.size(); ++i)
    {
        engine::Node* panel = TutorialHintPanel::Build(*GetNode(), hints[i].text, hints[i].position);
        if (i == 0)
        {
            tutorialPanel1 = panel;
        }
        else
        {
            tutorialPanels2.emplace_back(panel);
        }
    }
    if (const engine::Camera* camera = engine::Camera::Main())
    {
        cameraTransform = camera->GetNode();
    }
    if (GameDataManager::CurrentLevel() < 3)
    {
        ResetPanels();
    }
    else
    {
        ShowPanels(false, false);
    }
}

void TutorialManager::ResetPanels()
{
    ShowPanels(true, false);
}

void TutorialManager::ShowPanels(bool first, bool second)
{
    if (engine::Node* panel = tutorialPanel1.Get())
    {
        panel->SetActive(first);
    }
    for (const engine::Ref<engine::Node>& panel : tutorialPanels2)
    {
        if (engine::Node* live = panel.Get())
        {
            live->SetActive(second);
        }
    }
}

void TutorialManager::Hit(int hitCount)
{
    if (hitCount == 1)
    {
        ShowPanels(false, true);
        return;
    }
    if (hitCount != 2)
    {
        return;
    }
    ShowPanels(false, false);
    const std::int32_t location = GameDataManager::CurrentLocationIndex();
    if (location == 1 && !GameDataManager::BoxTutorialActivated())
    {
        GameDataManager::ActivateBoxTutorial();
    }
    else if (location == 0 && !GameDataManager::PropaneTutorialActivated())
    {
        GameDataManager::ActivatePropaneTutorial();
    }
}

void TutorialManager::LateUpdate()
{
    const engine::Node* camera = cameraTransform.Get();
    if (!camera)
    {
        return;
    }
    const engine::Vec3 eye = camera->Position();
    if (engine::Node* first = tutorialPanel1.Get())
    {
        first->LookAt(eye);
    }
    for (const engine::Ref<engine::Node>& panel : tutorialPanels2)
    {
        if (engine::Node* live = panel.Get())
        {
            live->LookAt(eye);
        }
    }
}

std::vector<engine::Node*> TutorialManager::TutorialPanels2() const
{
    std::vector<engine::Node*> live;
    for (const engine::Ref<engine::Node>& panel : tutorialPanels2)
    {
        live.push_back(panel.Get());
    }
    return live;
}

} // namespace game
