/*
 * Checks that the requested vsync count and the swap interval SDL reports agree while a window
 * exists, and that without one the count is merely stored.
 */
#include "engine/render/screen.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/render/window.h"

using namespace engine;

namespace
{

TEST(ScreenVSync, BecomesTheSwapIntervalOfTheWindowAndIsOnlyKeptWithoutOne)
{
    // The count is static state, so it is reset before and after to keep tests independent.
    Screen::Reset();
    EXPECT_FALSE(Screen::SetVSyncCount(1)); // headless: nothing to apply it to
    EXPECT_EQ(Screen::VSyncCount(), 1);
    {
        WindowSettings settings;
        settings.hidden = true;
        settings.vsync = true;
        std::string error;
        const std::unique_ptr<Window> window = Window::Create(settings, error);
        ASSERT_NE(window, nullptr) << error;
        EXPECT_EQ(Screen::VSyncCount(), 1); // the window's own setting
        EXPECT_EQ(SDL_GL_GetSwapInterval(), 1);
        // A negative request is clamped: -3 gives 0, while 2 passes through unchanged.
        for (const auto& [asked, applied] : {std::pair{0, 0}, {2, 2}, {-3, 0}, {1, 1}})
        {
            EXPECT_TRUE(Screen::SetVSyncCount(asked)) << asked;
            EXPECT_EQ(Screen::VSyncCount(), applied) << asked;
            EXPECT_EQ(SDL_GL_GetSwapInterval(), applied) << asked;
        }
    }
    EXPECT_FALSE(Screen::SetVSyncCount(0)); // the window is gone
    Screen::Reset();
}

} // namespace
