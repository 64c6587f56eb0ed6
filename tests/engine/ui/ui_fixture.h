#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widget.h"

namespace testsupport
{

/// A runtime with one canvas on a 540×960 screen (scale 0.5: canvas units are half pixels), an
/// event system, and scripted taps; Step runs frames at 60 per second.
class UiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Screen::Reset();
        engine::Input::Reset();
        canvasNode = engine::Node::Create("Canvas");
        canvas = canvasNode->AddComponent<engine::Canvas>();
        engine::Node::Create("Event System")->AddComponent<engine::EventSystem>();
        script.Attach(runtime);
    }
    void TearDown() override
    {
        engine::Screen::Reset();
        engine::Input::Reset();
    }

    /// A widget under `parent` (the canvas by default) at a fixed size, anchored and pivoted at the centre.
    engine::RectTransform* Widget(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                                  engine::Node* parent = nullptr)
    {
        return engine::Widget(name, parent ? parent : canvasNode, engine::Vec2(0.5f), position, size);
    }

    /// Taps at a screen pixel now and runs frames until the release has been seen.
    void Tap(engine::Vec2 pixel)
    {
        const double now = runtime.GetClock().realTime;
        script.Tap(now + 1e-3, pixel, 1.0 / 60.0);
        Step(3);
    }
    void Step(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            runtime.Frame(1.0 / 60.0);
        }
    }

    engine::Runtime runtime;
    engine::ScriptedInput script;
    engine::Node* canvasNode = nullptr;
    engine::Canvas* canvas = nullptr;
};

} // namespace testsupport
