/*
 * Ties a source to a runtime's input stage, where each raise of OnInput clears the old edges and
 * then polls.
 */
#include "engine/input/input_source.h"

#include "engine/input/input.h"
#include "engine/time/runtime.h"

namespace engine
{

InputSource::~InputSource()
{
    Detach();
}

void InputSource::Attach(Runtime& runtime)
{
    // Otherwise the earlier runtime would keep calling this source too.
    Detach();
    attached = &runtime;
    handler = runtime.OnInput.Add(
        [this]
        {
            Input::BeginFrame();
            Poll();
        });
}

void InputSource::Detach()
{
    if (attached)
    {
        attached->OnInput.Remove(handler);
        attached = nullptr;
    }
}

} // namespace engine
