/*
 * Turns pointer releases into corner double taps and starts the tool that belongs to the corner.
 * Update hands each release to HandleRelease, which checks the time since the previous one and
 * then compares the position, as a fraction of the screen, with the zone sizes computed in Awake.
 * The overlay and the console are called directly, while the interface toggle goes out as a
 * published event.
 */
#include "framework/services/debugging_manager_behaviour.h"

#include "engine/debug/debug_console.h"
#include "engine/debug/frame_rate_overlay.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/time/time.h"
#include "framework/core/bus_events.h"
#include "framework/core/pub_sub_manager.h"

namespace vantrel
{

void DebuggingManagerBehaviour::Awake()
{
    // Width over height turns the horizontal fraction into a vertical one of the same pixel
    // length: on 1000 by 2000 pixels x is 0.07 and y is 0.035, both 70 pixels.
    dynamicOffset = engine::Vec2(Offset, Offset * float(engine::Screen::Width()) / float(engine::Screen::Height()));
}

void DebuggingManagerBehaviour::Update()
{
    if (engine::Input::GetPointerUp())
    {
        HandleRelease(engine::Input::PointerPosition(), engine::Time::RealTime() * 1000.0);
    }
}

void DebuggingManagerBehaviour::HandleRelease(engine::Vec2 point, double timeMilliseconds)
{
    const double previous = lastTapTime;
    // Stored before any test, so a release anywhere on the screen becomes the reference for the
    // next one: releases at 0, 300 and 600 ms make two double taps.
    lastTapTime = timeMilliseconds;
    if (previous == std::numeric_limits<double>::lowest() || timeMilliseconds - previous > MaxIntervalBetweenTaps)
    {
        return;
    }
    const float fx = point.x / float(engine::Screen::Width());
    const float fy = point.y / float(engine::Screen::Height());
    const bool left = fx < dynamicOffset.x;
    const bool right = fx > 1.0f - dynamicOffset.x;
    const bool top = fy > 1.0f - dynamicOffset.y;
    const bool bottom = fy < dynamicOffset.y;
    if (left && top)
    {
        ToggleFpsCounter();
    }
    if (right && top)
    {
        EnableConsole();
    }
    if (left && bottom)
    {
        PubSubManager::Publish(ActivateDeactivateUIEvent{});
    }
}

void DebuggingManagerBehaviour::ToggleFpsCounter()
{
    engine::FrameRateOverlay* overlay = engine::FrameRateOverlay::Current();
    if (!overlay)
    {
        return;
    }
    using Mode = engine::FrameRateOverlay::Mode;
    if (overlay->GetMode() == Mode::Normal)
    {
        overlay->SetMode(Mode::Off);
    }
    else if (overlay->GetMode() == Mode::Off)
    {
        overlay->SetMode(Mode::Normal);
    }
}

void DebuggingManagerBehaviour::EnableConsole()
{
    engine::DebugConsole::ShowConsole();
}

} // namespace vantrel
