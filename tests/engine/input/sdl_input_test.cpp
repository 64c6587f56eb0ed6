#include "engine/input/sdl_input.h"

#include <SDL.h>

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
        ASSERT_TRUE(window) << error;
        Input::Reset();
        Input::SetMultiTouchEnabled(false);
        source.Attach(runtime);
    }
    void TearDown() override
    {
        Input::Reset();
        Input::SetMultiTouchEnabled(true);
    }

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
    EXPECT_NEAR(Input::PointerPosition().y, 0.75f * float(window->PixelHeight()), 1e-2f);

    source.Cancel();
    runtime.Frame(1.0 / 60);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_FALSE(source.HandleEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.25f))) << "the cancelled finger is forgotten";
}

} // namespace
