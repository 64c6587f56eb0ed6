/*
 * Keeps a button's pressed and interactable state, shows it as a tint and raises OnClick when a
 * press is released over it.
 */
#include "engine/ui/button.h"

#include "engine/core/node.h"

namespace engine
{

void Button::Awake()
{
    RefreshTint();
}

Graphic* Button::TargetGraphic() const
{
    // A target set by hand wins over the node's own graphic.
    if (Graphic* g = target.Get())
    {
        return g;
    }
    return GetNode() ? GetNode()->GetComponent<Graphic>() : nullptr;
}

void Button::SetInteractable(bool value)
{
    interactable = value;
    if (!interactable)
    {
        // Dropping the press means a later Release cannot click, even if the button is
        // interactable again by then.
        pressed = false;
    }
    RefreshTint();
}

void Button::Press()
{
    if (!interactable)
    {
        return;
    }
    pressed = true;
    RefreshTint();
}

void Button::Release(bool over)
{
    const bool wasPressed = pressed;
    pressed = false;
    RefreshTint();
    if (wasPressed && over && interactable)
    {
        // Raised last, so handlers find the button already released and untinted.
        OnClick.Raise();
    }
}

void Button::OnDisable()
{
    pressed = false;
    RefreshTint();
}

void Button::RefreshTint()
{
    if (Graphic* g = TargetGraphic())
    {
        g->SetTint(!interactable ? disabledTint : pressed ? pressedTint : Vec4(1.0f));
    }
}

} // namespace engine
