#pragma once

#include <cstdlib>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/gl_renderer.h"
#include "engine/render/raster.h"
#include "engine/render/render_settings.h"
#include "engine/render/window.h"

namespace testsupport
{

/// One hidden window and GL renderer for a whole suite (SDL's offscreen driver under CTest, EGL on
/// Mesa), with the render settings reset around every test.
class GlFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        engine::WindowSettings settings;
        settings.hidden = true;
        std::string error;
        window = engine::Window::Create(settings, error).release();
        ASSERT_NE(window, nullptr) << error;
        renderer = engine::GlRenderer::Create(error).release();
        ASSERT_NE(renderer, nullptr) << error;
    }
    static void TearDownTestSuite()
    {
        delete renderer;
        delete window;
        renderer = nullptr;
        window = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(renderer, nullptr);
        engine::RenderSettings::Reset();
        window->RefreshScreenSize();
    }
    void TearDown() override { engine::RenderSettings::Reset(); }

    /// Writes the frame next to the test's temporary files when the test has failed (or always with
    /// TETHERFALL_KEEP_FRAMES set), for a look.
    static void KeepOnFailure(const engine::Raster& image, const std::string& name)
    {
        if (::testing::Test::HasFailure() || std::getenv("TETHERFALL_KEEP_FRAMES"))
        {
            const std::string path = ::testing::TempDir() + name + ".png";
            image.SavePng(path);
            std::cout << "frame written to " << path << "\n";
        }
    }

    static inline engine::Window* window = nullptr;
    static inline engine::GlRenderer* renderer = nullptr;
};

} // namespace testsupport
