#pragma once

#include "engine/core/math.h"

namespace engine
{

/// What the primary pointer did: this frame's edges and its state now.
struct PointerState
{
    /// Pressed during this frame (began this frame).
    bool down = false;
    /// Released during this frame (ended this frame).
    bool up = false;
    /// Held now.
    bool held = false;
    /// Last known position in screen pixels, origin at the bottom left.
    Vec2 position{0.0f};
};

/// The primary pointer (the first finger, or the mouse on the desktop). An input source (SdlInput,
/// ScriptedInput) feeds it in the runtime's input stage; gameplay and the UI read it afterwards.
/// Positions are in screen pixels, origin at the bottom left. A press and a release that both
/// arrive in one frame give both edges in that frame. Main-thread use only.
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
    static const PointerState& Pointer() { return state; }

    /// Off: only the first finger counts (the only mode this game uses). On: every new finger
    /// moves the primary pointer.
    static bool MultiTouchEnabled() { return multiTouchEnabled; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled = enabled; }

    // Source side.
    /// Clears the per-frame edges; called before the source reports this frame's events.
    static void BeginFrame();
    /// A press at a position; ignored while the pointer is already held.
    static void Press(Vec2 position);
    /// A release at a position; ignored while the pointer is not held.
    static void Release(Vec2 position);
    static void Move(Vec2 position);
    /// Releases the pointer without an edge and clears everything (focus loss, tests).
    static void Reset();

private:
    static inline PointerState state;
    static inline bool multiTouchEnabled = true;
};

} // namespace engine
