/*
 * Raises pointer signals each update, the press before the release, so listeners get them in that
 * order within one frame.
 */
#include "framework/core/input_manager_behaviour.h"

#include "engine/input/input.h"

namespace vantrel
{

void InputManagerBehaviour::Update()
{
    if (engine::Input::GetPointerDown())
    {
        OnPointerPressed.Raise(engine::Input::PointerPosition());
    }
    if (engine::Input::GetPointerUp())
    {
        OnPointerReleased.Raise(engine::Input::PointerPosition());
    }
}

} // namespace vantrel
