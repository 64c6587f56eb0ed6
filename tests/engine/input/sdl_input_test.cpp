/*
 * Checks how SDL mouse and touch events become the engine's single pointer. The fixture builds
 * events by hand and passes them to the source directly; they change the pointer only when the
 * runtime next runs a frame, so each check follows a Frame call. Window coordinates run down from
 * the top left and the pointer's run up from the bottom left in drawable pixels, so y is flipped
 * as well as scaled. The last test calls the static mapping functions alone, without a window.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <cmath>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/window.h"
#include "engine/time/runtime.h"

using namespace engine;

namespace
{

/// A hidden 540×960 window (offscreen under CTest) whose id the events carry, and a runtime
/// that the SDL source feeds.
class SdlInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowSettings settings;
        settings.hidden = true;
        settings.msaaSamples = 0;
        std::string error;
        window = Window::Create(settings, error);
        // A fatal failure in SetUp keeps the test body from running, so the event helpers can use
        // the window without a check of their own.
        ASSERT_TRUE(window) << error;
        Input::Reset();
        Input::SetMultiTouchEnabled(false);
        source.Attach(runtime);
    }
    void TearDown() override
    {
        Input::Reset();
        // The multi-touch setting is shared beyond this fixture, so it is switched back on for
        // whatever runs next in the process.
        Input::SetMultiTouchEnabled(true);
    }

    // Fills the button member of the event union, so it suits button events only; motion events
    // keep their position in another member.
    SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window->Handle());
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives touch positions as fractions of the window, 0 to 1 from the top left, not in
    // points.
    SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = SDL_GetWindowID(window->Handle());
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }

    std::unique_ptr<Window> window;
    Runtime runtime;
    SdlInput source;
};

TEST_F(SdlInputTest, TheMouseBecomesThePointerInPixelsFromTheBottomLeft)
{
    const float scale = float(window->PixelHeight()) / 960.0f; // 1 unless the screen is high-DPI
    source.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    EXPECT_FALSE(Input::GetPointerDown()) << "events wait for the input stage";
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_NEAR(Input::PointerPosition().x, 100 * scale, 1e-3f);
    EXPECT_NEAR(Input::PointerPosition().y, (960 - 200) * scale, 1e-3f);
    // A frame without new events: the down edge lasts one frame, while the held state stays until
    // a release.
    runtime.Frame(1.0 / 60);
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    // A mouse event SDL made from a touch is ignored: the finger itself is used.
    EXPECT_FALSE(source.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 10, SDL_TOUCH_MOUSEID)));
    source.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 110, 210));
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(SdlInputTest, OnlyTheFirstFingerCountsAndLosingFocusLetsGoWithoutARelease)
{
    source.HandleEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f));
    EXPECT_FALSE(source.HandleEvent(Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f))) << "a second finger is ignored";
    EXPECT_FALSE(source.HandleEvent(Finger(SDL_FINGERUP, 2, 0.1f, 0.1f)));
    runtime.Frame(1.0 / 60);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_NEAR(Input::PointerPosition().x, 0.5f * float(window->PixelWidth()), 1e-2f);
    // The finger is a quarter of the way down, which is three quarters of the way up.
    EXPECT_NEAR(Input::PointerPosition().y, 0.75f * float(window->PixelHeight()), 1e-2f);

    // Cancelling ends the hold without an up edge, so gameplay doesn't take the lost focus for a
    // finished tap.
    source.Cancel();
    runtime.Frame(1.0 / 60);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_FALSE(source.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.25f))) << "the cancelled finger is forgotten";
}

TEST(SdlInputMapping, WindowPointsAndTouchesBecomeDrawablePixelsFromTheBottomLeft)
{
    // The expected pixel is x * scale and (window height - y) * scale. In the high-DPI case, 100 *
    // 2 = 200 and (960 - 200) * 2 = 1520. The last two cases have no usable drawable size, and the
    // result must still be finite rather than the outcome of a division by zero.
    const struct
    {
        const char* name;
        Vec2 window;   // points
        Vec2 drawable; // pixels
        Vec2 point;    // window points, from the top left
        Vec2 pixel;    // expected
    } cases[] = {
        {"one pixel a point", Vec2(540, 960), Vec2(540, 960), Vec2(100, 200), Vec2(100, 760)},
        {"high-DPI, two pixels a point", Vec2(540, 960), Vec2(1080, 1920), Vec2(100, 200), Vec2(200, 1520)},
        {"fractional scale 1.5", Vec2(540, 960), Vec2(810, 1440), Vec2(540, 0), Vec2(810, 1440)},
        {"bottom left corner", Vec2(540, 960), Vec2(1080, 1920), Vec2(0, 960), Vec2(0, 0)},
        {"drawable not known yet: the window's", Vec2(540, 960), Vec2(0, 0), Vec2(100, 200), Vec2(100, 760)},
        {"window of no size", Vec2(0, 0), Vec2(0, 0), Vec2(0, 0), Vec2(0, 1)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Vec2 pixel = SdlInput::WindowPointToPixel(c.point, c.window, c.drawable);
        EXPECT_NEAR(pixel.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(pixel.y, c.pixel.y, 1e-3f);
        EXPECT_TRUE(std::isfinite(pixel.x) && std::isfinite(pixel.y));
    }
    // Touches are normalised to the window, so only the drawable's size matters.
    const Vec2 touch = SdlInput::TouchToPixel(Vec2(0.25f, 0.25f), Vec2(1080, 1920));
    EXPECT_NEAR(touch.x, 270.0f, 1e-3f);
    EXPECT_NEAR(touch.y, 1440.0f, 1e-3f);
    // With a drawable of no size, the result is what a 1 x 1 drawable would give: x = 1 * 1 and y
    // = (1 - 0) * 1.
    EXPECT_EQ(SdlInput::TouchToPixel(Vec2(1.0f, 0.0f), Vec2(0.0f)), Vec2(1.0f, 1.0f));
}

} // namespace
