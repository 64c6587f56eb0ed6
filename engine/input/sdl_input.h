#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input_source.h"

union SDL_Event;

namespace engine
{

/// The desktop and phone source: mouse buttons and touch fingers from SDL events become the primary
/// pointer. The window hands every event to HandleEvent as it pumps them; the events are reported
/// in the next input stage, in arrival order. Mouse events that SDL synthesises from touches are
/// ignored (the fingers themselves are used). Positions are converted to drawable pixels with the
/// origin at the bottom left, so they match the renderer's pixels on high-DPI screens.
class SdlInput final : public InputSource
{
public:
    /// Queues the event if it concerns the pointer; returns whether it did.
    bool HandleEvent(const SDL_Event& event);
    /// Drops the queue and releases the pointer (the window lost focus).
    void Cancel();

    /// A mouse position in window points (origin top left) as a drawable pixel (origin bottom left):
    /// scaled by drawable size over window size, which is more than 1 on high-DPI screens. Sizes
    /// below 1 count as 1; an unknown drawable size (0) is taken to be the window's.
    static Vec2 WindowPointToPixel(Vec2 point, Vec2 windowSize, Vec2 drawableSize);
    /// A touch position normalised to the window (0..1, origin top left) as a drawable pixel (origin
    /// bottom left).
    static Vec2 TouchToPixel(Vec2 touch, Vec2 drawableSize);

protected:
    void Poll() override;

private:
    enum class Kind
    {
        Press,
        Release,
        Move,
        Cancel,
    };
    struct Pending
    {
        Kind kind;
        Vec2 position;
    };

    bool HandleFinger(const SDL_Event& event);

    std::vector<Pending> pending;
    std::optional<std::int64_t> activeFinger;
};

} // namespace engine
