#include "engine/services/rewarded_video_overlay.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/render/gl_renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/services/local_ad_network.h"
#include "engine/time/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/frame_drawer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace
{

/// Pixel counts over a box of a frame (pixels, origin at the bottom left).
struct Box
{
    int x0, y0, x1, y1;
};

int CountIf(const Raster& image, Box box, bool (*test)(Vec4))
{
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
    {
        for (int x = box.x0; x < box.x1; ++x)
        {
            count += test(image.At(x, y)) ? 1 : 0;
        }
    }
    return count;
}

bool Bright(Vec4 c)
{
    return c.r > 0.7f && c.g > 0.7f && c.b > 0.7f;
}
bool Dark(Vec4 c)
{
    return c.r < 0.25f && c.g < 0.25f && c.b < 0.25f;
}

int Differences(const Raster& a, const Raster& b, Box box)
{
    int count = 0;
    for (int y = box.y0; y < box.y1; ++y)
    {
        for (int x = box.x0; x < box.x1; ++x)
        {
            const Vec4 d = glm::abs(a.At(x, y) - b.At(x, y));
            count += d.r + d.g + d.b > 0.3f ? 1 : 0;
        }
    }
    return count;
}

/// The local ad network on a real hidden window and GL renderer, over a plain white game canvas:
/// the overlay is drawn the way the game's frame is drawn.
class RewardedVideoOverlayRendering : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        WindowSettings settings;
        settings.hidden = true;
        std::string error;
        window = Window::Create(settings, error).release();
        ASSERT_NE(window, nullptr) << error;
        renderer = GlRenderer::Create(error).release();
        ASSERT_NE(renderer, nullptr) << error;
    }
    static void TearDownTestSuite()
    {
        delete renderer;
        delete window;
        renderer = nullptr;
        window = nullptr;
        Screen::Reset();
    }

    void SetUp() override
    {
        ASSERT_NE(renderer, nullptr);
        window->RefreshScreenSize();
        Input::Reset();
        Node::Create("Event System")->AddComponent<EventSystem>();
        script.Attach(runtime);
        Node* game = Node::Create("Game Canvas");
        game->AddComponent<Canvas>();
        auto* page = Node::Create("White Page", game)->AddComponent<RectTransform>();
        page->Stretch();
        page->GetNode()->AddComponent<Image>()->SetColor(Vec4(1));
    }

    /// Initializes, loads and shows one video, then runs `seconds` of real time at 60 frames a second.
    LocalAdNetwork& ShowVideo(AdFailure failure, double seconds)
    {
        LocalAdNetworkSettings settings;
        settings.loadLatencySeconds = 0;
        settings.failure = failure;
        LocalAdNetwork& network = runtime.AddSystem<LocalAdNetwork>(settings);
        network.Initialize();
        network.LoadRewardedAd("unit");
        runtime.Frame(1.0 / 60.0);
        network.ShowRewardedAd("unit", "revive");
        Run(seconds);
        return network;
    }
    void Run(double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i)
        {
            runtime.Frame(1.0 / 60.0);
        }
    }
    /// Draws the frame as the application does; with TETHERFALL_TEST_PNG_DIR set, also saves it there to look at.
    Raster Draw()
    {
        FrameDrawer drawer(*renderer);
        drawer.Draw(runtime.GetScene());
        Raster frame = renderer->ReadPixels();
        if (const char* dir = std::getenv("TETHERFALL_TEST_PNG_DIR"))
        {
            frame.SavePng(std::filesystem::path(dir) /
                          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                           std::to_string(shots++) + ".png"));
        }
        return frame;
    }

    /// The boxes on the 540×960 screen (canvas units are half pixels): the close button's 60-pixel
    /// square at the top right, the countdown's band across the middle, the title's band above it.
    Box CloseBox() const
    {
        return {Screen::Width() - 75, Screen::Height() - 75, Screen::Width() - 15, Screen::Height() - 15};
    }
    Box CountdownBand() const { return {0, Screen::Height() / 2 - 50, Screen::Width(), Screen::Height() / 2 + 50}; }
    Box TitleBand() const { return {0, Screen::Height() / 2 + 115, Screen::Width(), Screen::Height() / 2 + 185}; }
    Box Whole() const { return {0, 0, Screen::Width(), Screen::Height()}; }

    void TearDown() override { Input::Reset(); }

    /// A real tap at a screen pixel, run until its release has been seen.
    void Tap(Vec2 pixel)
    {
        script.Tap(runtime.GetClock().realTime + 1e-3, pixel, 1.0 / 60.0);
        Run(3.0 / 60.0);
    }

    static inline Window* window = nullptr;
    static inline GlRenderer* renderer = nullptr;
    Runtime runtime;
    ScriptedInput script;
    int shots = 0;
};

TEST_F(RewardedVideoOverlayRendering, CoversTheGameAndDrawsTheCountdownAndTheCloseButton)
{
    LocalAdNetwork& network = ShowVideo(AdFailure::None, 0.5);
    ASSERT_NE(network.Overlay(), nullptr);
    ASSERT_EQ(network.Overlay()->CountdownText(), "Reward in 5");
    const Raster five = Draw();
    ASSERT_EQ(five.Width(), Screen::Width());

    // The white game page is hidden: the frame is dark but for the labels and the button.
    const Box whole = Whole();
    const int pixels = Screen::Width() * Screen::Height();
    EXPECT_GT(CountIf(five, whole, Dark), pixels * 9 / 10);

    // The countdown is bright text in its band; the close button a light square with a dark cross.
    const int countdownInk = CountIf(five, CountdownBand(), Bright);
    EXPECT_GT(countdownInk, 1500);
    const Box close = CloseBox();
    const int closeArea = (close.x1 - close.x0) * (close.y1 - close.y0);
    const int light = CountIf(five, close, Bright);
    const int cross = CountIf(five, close, Dark);
    EXPECT_GT(light, closeArea / 2);
    EXPECT_GT(cross, closeArea / 20);
    EXPECT_GT(CountIf(five, {close.x0 + 20, close.y0 + 20, close.x1 - 20, close.y1 - 20}, Dark), 50)
        << "the cross sits in the middle of the button";

    // A second later the countdown has changed and nothing else has.
    Run(1.0);
    ASSERT_EQ(network.Overlay()->CountdownText(), "Reward in 4");
    const Raster four = Draw();
    EXPECT_GT(Differences(five, four, CountdownBand()), 100);
    EXPECT_EQ(Differences(five, four, TitleBand()), 0);
    EXPECT_EQ(Differences(five, four, close), 0);

    // Closing takes the overlay away: the game is seen again.
    network.Overlay()->TapClose();
    runtime.Frame(1.0 / 60.0);
    const Raster after = Draw();
    EXPECT_GT(CountIf(after, whole, Bright), pixels * 99 / 100);
}

TEST_F(RewardedVideoOverlayRendering, TapsWhereTheCloseButtonIsDrawnCloseAndTapsElsewhereClick)
{
    LocalAdNetwork& network = ShowVideo(AdFailure::None, 0.5);
    int clicks = 0;
    int hidden = 0;
    network.OnRewardedAdClicked.Add([&](std::string, AdInfo) { ++clicks; });
    network.OnRewardedAdHidden.Add([&](std::string, AdInfo) { ++hidden; });

    // The centre of the light pixels in the top-right quarter is where the player sees the button.
    const Raster frame = Draw();
    Vec2 sum(0.0f);
    int count = 0;
    for (int y = Screen::Height() * 3 / 4; y < Screen::Height(); ++y)
    {
        for (int x = Screen::Width() * 3 / 4; x < Screen::Width(); ++x)
        {
            if (Bright(frame.At(x, y)))
            {
                sum += Vec2(float(x) + 0.5f, float(y) + 0.5f);
                ++count;
            }
        }
    }
    ASSERT_GT(count, 0);

    Tap(Vec2(float(Screen::Width()) / 2, float(Screen::Height()) / 4)); // on the video, below the hint
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hidden, 0);
    Tap(sum / float(count));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(network.IsShowing());
}

TEST_F(RewardedVideoOverlayRendering, AStuckShowDrawsNoCloseButton)
{
    LocalAdNetwork& network = ShowVideo(AdFailure::NeverCloses, 0.5);
    ASSERT_NE(network.Overlay(), nullptr);
    const Raster stuck = Draw();
    EXPECT_EQ(CountIf(stuck, CloseBox(), Bright), 0);
    EXPECT_GT(CountIf(stuck, CountdownBand(), Bright), 500); // "Loading..."
}

} // namespace
