/*
 * Surrounds each framework test with captured logs, a default save store in its own temp folder
 * and a runtime. The framework is reset first, then the store becomes the default, and only then
 * is the runtime built.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/save/save_store.h"
#include "engine/time/runtime.h"
#include "framework/core/game_state_manager.h"
#include "framework/core/launch_registry.h"
#include "framework/core/offline_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/core/vantrel_core.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace testsupport
{

/// A fresh runtime and save store in a temp dir, and framework statics reset before and after.
class FrameworkTest : public ::testing::Test
{
protected:
    FrameworkTest()
    {
        ResetFramework();
        store = std::make_unique<engine::SaveStore>(dir.Path());
        engine::SaveStore::SetDefault(store.get());
        runtime = std::make_unique<engine::Runtime>();
    }
    ~FrameworkTest() override
    {
        // The runtime is destroyed while the default store still exists, so code run by its
        // destruction can still reach it.
        runtime.reset();
        ResetFramework();
        // The store member dies after this body, so the static pointer must be cleared here or it
        // would dangle.
        engine::SaveStore::SetDefault(nullptr);
    }

    static void ResetFramework() { engine::ResetRegistry::ResetAll(); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            runtime->Frame(1.0 / 60.0);
        }
    }

    // Members are destroyed in reverse order: the log outlives everything below it, and the folder
    // outlives the store that uses it.
    LogCapture log{LogCapture::ErrorLines::Checked};
    TempDir dir;
    std::unique_ptr<engine::SaveStore> store;
    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace testsupport
