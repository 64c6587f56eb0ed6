/*
 * Turns pointer presses and releases into Press and Release calls on buttons, remembering the
 * pressed one in between.
 */
#include "engine/ui/event_system.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"

namespace engine
{

namespace
{

Button* ButtonAt(Vec2 point)
{
    Graphic* hit = UiTree::Raycast(Scene::Current(), point);
    return hit ? hit->GetNode()->GetComponentInParent<Button>() : nullptr;
}

} // namespace

bool EventSystem::IsPointerOverWidget()
{
    Scene* scene = Scene::CurrentOrNull();
    return scene && UiTree::Raycast(*scene, Input::PointerPosition()) != nullptr;
}

void EventSystem::Update()
{
    const PointerState& pointer = Input::Pointer();
    if (pointer.down)
    {
        Button* button = ButtonAt(pointer.position);
        // A button that cannot be pressed still ends the search; no button further up is tried.
        if (button && button->IsActiveAndEnabled() && button->Interactable())
        {
            pressed = button;
            button->Press();
        }
    }
    // Tested after the press and not as an else, so a tap that goes down and up within one frame
    // still clicks.
    if (pointer.up)
    {
        if (Button* button = pressed.Get())
        {
            // Forgotten before Release, because a click handler may disable this component, and
            // OnDisable would release the button a second time.
            pressed.Reset();
            button->Release(ButtonAt(pointer.position) == button && button->IsActiveAndEnabled());
        }
    }
}

void EventSystem::OnDisable()
{
    if (Button* button = pressed.Get())
    {
        // Lifts the button without a click.
        button->Release(false);
    }
    pressed.Reset();
}

} // namespace engine
