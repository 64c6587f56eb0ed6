#pragma once

#include <cstdint>

namespace engine
{

/// Identifies a tween, a sequence or a delayed call of a TweenManager: a pool slot and that slot's
/// generation, so a handle to a finished or killed tween never finds a later one that reuses its
/// slot. Null by default. Cheap to copy; safe to keep after the tween has ended.
struct TweenHandle
{
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    /// Whether it is still running in the current tween manager (waiting out its delay, playing,
    /// or held by a running sequence). False when there is no current manager.
    bool IsActive() const;
    /// Kills it in the current tween manager (see TweenManager::Kill); does nothing without one.
    void Kill(bool complete = false) const;

    friend bool operator==(TweenHandle, TweenHandle) = default;
};

} // namespace engine
