#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace engine
{

class Graphic;

/// Delivers the primary pointer to the widgets, once per frame in its Update: a press goes to the
/// top-most raycast target under the pointer (UiTree::Raycast) and presses the nearest button at
/// or above it in the tree; the release clicks that button if the pointer is still over it. A
/// raycast target with no button above it (a full-screen blocker) takes the press and nothing
/// beneath it is pressed. One per scene.
class EventSystem : public Component
{
public:
    /// Whether a raycast target lies under the pointer's position now.
    static bool IsPointerOverWidget();
    /// The button pressed and not yet released, if any.
    Button* PressedButton() const { return pressed.Get(); }

    void Update() override;
    void OnDisable() override;

private:
    Ref<Button> pressed;
};

} // namespace engine
