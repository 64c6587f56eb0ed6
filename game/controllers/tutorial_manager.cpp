/*
 * Builds one panel per hint and steps them through three states as hits are reported: the first
 * alone, the others alone, then none. Each frame it also turns the panels to the camera and hides
 * their renderers under the menu. A node's active flag holds the tutorial's progress and the
 * renderer's enabled flag the menu state, so neither change undoes the other.
 */
#include "game/controllers/tutorial_manager.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/game_state_manager.h"
#include "game/controllers/tutorial_hint_panel.h"
#include "game/data/game_data_manager.h"

namespace game
{

void TutorialManager::Awake()
{
    // Of three hints, the first goes to tutorialPanel1 and the other two to tutorialPanels2. With
    // no hints nothing is built, and the later steps skip the empty reference.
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
    if (GameDataManager::IsTutorialLevel())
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
    // Hiding comes before the location check, so the panels also go when the tutorial was already
    // activated or the location has none.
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
    // Under the menu the cards would poke out between its panels: they show once play starts.
    const bool drawn = vantrel::GameStateManager::CurrentState() != vantrel::GameState::Menu;
    const engine::Node* camera = cameraTransform.Get();
    // Inactive panels are turned as well, so they already face the camera when shown. Entries may
    // be null, which the loop skips.
    std::vector<engine::Node*> panels = TutorialPanels2();
    panels.push_back(tutorialPanel1.Get());
    for (engine::Node* panel : panels)
    {
        if (!panel)
        {
            continue;
        }
        if (camera)
        {
            panel->LookAt(camera->Position());
        }
        if (auto* renderer = panel->GetComponent<engine::MeshRenderer>())
        {
            renderer->SetEnabled(drawn);
        }
    }
}

// Keeps one entry per panel in hint order, with null for a panel that no longer exists.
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
