#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources.h"
#include "tests/framework/core/framework_fixture.h"
#include "tests/support/temp_dir.h"

namespace testsupport
{

/// The framework fixture plus a scratch content folder: `UseScratchContent()` points the resources at it
/// (the real content folder is restored afterwards), `WriteAsset` writes one JSON asset into it.
class GameDataTest : public FrameworkTest
{
protected:
    GameDataTest() : realContent(engine::Resources::ContentRoot()) {}
    ~GameDataTest() override { engine::Resources::SetContentRoot(realContent); }

    void UseScratchContent() { engine::Resources::SetContentRoot(content.Path()); }

    void WriteAsset(const std::string& resourcePath, const std::string& json)
    {
        const std::filesystem::path file = content.Path() / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    TempDir content;
    std::filesystem::path realContent;
};

} // namespace testsupport
