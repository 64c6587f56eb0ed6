/*
 * Checks the debug console, the frame rate reading and the layer that draws the console over a
 * rendered frame. Console registrations go through static calls to whichever console is current,
 * so one has to exist before anything is registered. The first two tests need only a Runtime,
 * while the last opens a hidden window and compares real pixels.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/debug/debug_console.h"
#include "engine/debug/debug_overlay_layer.h"
#include "engine/debug/frame_rate_overlay.h"
#include "engine/render/camera.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/window.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace
{

TEST(DebugConsole, RegistrationsReachOnlyALiveConsoleAndVariablesNotifyOnChange)
{
    Runtime runtime;
    DebugConsole::RegisterAction("Before", [] {});
    Node* node = Node::Create("Debug Console");
    DebugConsole* console = node->AddComponent<DebugConsole>();
    EXPECT_EQ(DebugConsole::Current(), console);
    EXPECT_TRUE(console->Actions().empty()) << "nothing is kept for a console made later";

    int runs = 0;
    DebugConsole::RegisterAction("Run", [&] { ++runs; });
    auto variable = std::make_shared<ConsoleIntVariable>("Level", 0);
    std::vector<int> seen;
    variable->OnChanged.Add([&](ConsoleIntVariable& v) { seen.push_back(v.Value()); });
    DebugConsole::RegisterVariable(variable);
    EXPECT_TRUE(console->InvokeAction("Run"));
    EXPECT_FALSE(console->InvokeAction("Missing"));
    EXPECT_EQ(runs, 1);
    // Starting from 0, the first 3 is a change, the second is not, and -1 is one again, so the
    // listener hears 3 and -1.
    console->FindVariable("Level")->SetValue(3);
    console->FindVariable("Level")->SetValue(3);
    console->FindVariable("Level")->SetValue(-1);
    EXPECT_EQ(seen, (std::vector<int>{3, -1}));

    DebugConsole::ShowConsole();
    EXPECT_TRUE(console->IsVisible());
    Destroy(node);
    // The console stops being current as soon as its node is destroyed, without waiting for a
    // frame to end.
    EXPECT_EQ(DebugConsole::Current(), nullptr);
    DebugConsole::RegisterAction("After", [] {}); // no console: nothing happens
}

TEST(FrameRateOverlay, MeasuresFramesPerSecondOnTheRealClock)
{
    Runtime runtime;
    FrameRateOverlay* overlay = Node::Create("Frame Rate")->AddComponent<FrameRateOverlay>();
    EXPECT_EQ(FrameRateOverlay::Current(), overlay);
    for (int i = 0; i < 40; ++i)
    {
        // 40 frames of 0.02 s make 0.8 s, time enough for the reading to settle near 50.
        runtime.Frame(1.0 / 50.0);
    }
    EXPECT_NEAR(overlay->FramesPerSecond(), 50.0f, 1.0f);
}

/// The layer on a real (hidden, offscreen) window: the console reaches the pixels only while shown.
TEST(DebugOverlayLayer, DrawsTheConsoleOverTheFrameOnlyWhileItIsShown)
{
    // Listening starts before the window and renderer exist, so errors logged during their setup
    // count as well.
    testsupport::LogCapture log;
    WindowSettings settings;
    settings.hidden = true;
    std::string error;
    auto window = Window::Create(settings, error);
    ASSERT_NE(window, nullptr) << error;
    // Comes after the window, since OpenGL calls need a context to work on.
    auto renderer = GlRenderer::Create(error);
    ASSERT_NE(renderer, nullptr) << error;
    window->RefreshScreenSize();
    Runtime runtime;
    Node* eye = Node::Create("Camera");
    eye->SetPosition(Vec3(0, 3, -8));
    Camera* camera = eye->AddComponent<Camera>();
    DebugConsole* console = Node::Create("Debug Console")->AddComponent<DebugConsole>();
    DebugConsole::RegisterAction("Unlock All Skins", [] {});
    auto layer = DebugOverlayLayer::Create(*window);
    ASSERT_NE(layer, nullptr);

    // Inside the console's first-use rectangle, in pixels from the bottom left.
    const int x = 240, y = window->PixelHeight() - 460;
    renderer->RenderScene(runtime.GetScene(), camera);
    // The same pixel before the layer draws is the reference for both comparisons below.
    const Vec4 sky = renderer->ReadPixels().At(x, y);
    layer->Draw();
    EXPECT_EQ(renderer->ReadPixels().At(x, y), sky) << "a hidden console draws nothing";

    console->Show();
    // The scene is drawn afresh so that the console lies over the same background as the
    // reference.
    renderer->RenderScene(runtime.GetScene(), camera);
    layer->Draw();
    const Vec4 drawn = renderer->ReadPixels().At(x, y);
    // Asks for a clear colour difference, so a slight rounding change in the pixel cannot pass for
    // the console.
    EXPECT_GT(glm::distance(drawn, sky), 0.2f);
    // Destroyed by hand while the window and renderer still live, and before the log is read, so
    // that errors from its teardown are caught too.
    layer.reset();
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
