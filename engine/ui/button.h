#pragma once

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace engine
{

/// Makes a widget clickable. A press that hit testing gives to this button (or to a graphic below
/// it in the tree) presses it; releasing over it again clicks it, raising OnClick. While pressed its
/// target graphic is tinted with the pressed colour; while not interactable, with the disabled
/// colour, and it neither presses nor clicks (it still takes the press from what lies beneath).
class Button : public Component
{
public:
    /// Raised on every click, handlers in the order added.
    Multicast<> OnClick;

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// The graphic that shows the pressed look; by default the graphic on the button's node.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic) { target = graphic; }

    Vec4 PressedTint() const { return pressedTint; }
    void SetPressedTint(Vec4 value) { pressedTint = value; }
    Vec4 DisabledTint() const { return disabledTint; }
    void SetDisabledTint(Vec4 value) { disabledTint = value; }
    bool IsPressed() const { return pressed; }

    /// Called by the event system.
    void Press();
    void Release(bool over);
    /// Raises OnClick as a release over the button would (no check of the interactable flag).
    void Click() { OnClick.Raise(); }

    void Awake() override;
    void OnDisable() override;

private:
    void RefreshTint();

    Ref<Graphic> target;
    bool interactable = true;
    bool pressed = false;
    Vec4 pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Vec4 disabledTint{0.78f, 0.78f, 0.78f, 0.5f};
};

} // namespace engine
