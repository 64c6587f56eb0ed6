#pragma once

#include "engine/core/math.h"

namespace engine
{

struct PointerState
{
    bool down = false;
    bool up = false;
    bool held = false;
    Vec2 position{0.0f};
};

/// The primary pointer (the finger, or the mouse on the desktop). An input backend feeds it at
/// the start of each frame; the game reads it. Positions are in window pixels, origin at the
/// bottom left. Main-thread use only.
class Input
{
public:
    /// Pressed during this frame.
    static bool GetPointerDown() { return state.down; }
    /// Released during this frame.
    static bool GetPointerUp() { return state.up; }
    /// Held now.
    static bool GetPointer() { return state.held; }
    static Vec2 PointerPosition() { return state.position; }

    /// Off: only the first finger counts (the only mode this game uses).
    static bool MultiTouchEnabled() { return multiTouchEnabled; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled = enabled; }

    // Backend side.
    /// Clears the per-frame edges; called before the backend reports this frame's events.
    static void BeginFrame();
    static void Press(Vec2 position);
    static void Release(Vec2 position);
    static void Move(Vec2 position);
    /// Releases the pointer and clears everything (focus loss, tests).
    static void Reset();

private:
    static inline PointerState state;
    static inline bool multiTouchEnabled = true;
};

} // namespace engine
