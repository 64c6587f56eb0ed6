#pragma once

#include "engine/core/multicast.h"

namespace engine
{

class Runtime;

/// One way of feeding the primary pointer (a backend): the window's mouse and touch events, or a
/// script. Attached to a runtime, it clears last frame's edges and reports this frame's events in
/// the runtime's input stage. At most one source should be attached to a runtime at a time.
class InputSource
{
public:
    InputSource() = default;
    virtual ~InputSource();
    InputSource(const InputSource&) = delete;
    InputSource& operator=(const InputSource&) = delete;

    /// Feeds Input in `runtime`'s input stage from now on (detaching from any earlier runtime).
    /// The runtime must outlive the attachment, or Detach must be called first.
    void Attach(Runtime& runtime);
    void Detach();

protected:
    /// Reports this frame's events to Input (Input::BeginFrame has already run).
    virtual void Poll() = 0;

private:
    Runtime* attached = nullptr;
    Multicast<>::Handler handler;
};

} // namespace engine
