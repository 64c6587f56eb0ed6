/*
 * Runs the game as a separate process on a temporary folder and then looks at what it left on
 * disk. One test compares the permission bits of folders and files with the modes they should
 * have; the other plants an oversized log beside three older ones and checks how the contents move
 * between the names. Both insist on exit code 0 first, since after a failed run the state of the
 * disk would prove nothing.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "engine/core/private_files.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

// Keeps the nine read, write and execute bits and masks off the rest of st_mode. A path that
// cannot be examined gives 0, which no row below expects, so a missing file fails the comparison
// by itself.
unsigned ModeOf(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0 ? unsigned(info.st_mode & 0777) : 0u;
}

TEST(PrivateFiles, TheSaveLogAndAnalyticsAreTheOwnersOnly)
{
    testsupport::TempDir dir;
    // Set by hand so that the 0755 expected below does not depend on how the folder was created.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
    const std::filesystem::path save = dir.Path() / "data" / "save";
    const std::filesystem::path state = dir.Path() / "state";
    const testsupport::ProcessResult run =
        testsupport::RunGame({"--headless", "--frames", "30", "--save-dir", save, "--state-dir", state});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const struct
    {
        std::filesystem::path path;
        unsigned mode;
    } expected[] = {
        {dir.Path(), 0755}, // there before: left as it was
        {dir.Path() / "data", 0700},
        {save, 0700},
        {save / "save.db", 0600},
        {save / "notifications.json", 0600},
        {state, 0700},
        {state / "tetherfall.log", 0600},
        {state / "analytics", 0700},
        {state / "analytics" / "facebook.jsonl", 0600},
    };
    for (const auto& e : expected)
    {
        EXPECT_EQ(ModeOf(e.path), e.mode) << e.path;
    }
}

TEST(PrivateFiles, ALogOverItsCapIsRotatedKeepingThreeOldOnes)
{
    testsupport::TempDir dir;
    const std::filesystem::path log = dir.Path() / "tetherfall.log";
    for (const char* name : {"tetherfall.log.1", "tetherfall.log.2", "tetherfall.log.3"})
    {
        std::ofstream(dir.Path() / name) << name;
    }
    // One byte over the cap. The temporary stream closes at the end of the statement, so the bytes
    // are on disk before the game starts.
    std::ofstream(log) << std::string(engine::PrivateFiles::RotateBytes + 1, 'x');
    const testsupport::ProcessResult run = testsupport::RunGame(
        {"--headless", "--frames", "5", "--save-dir", dir / "save", "--state-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "tetherfall.log.1"), engine::PrivateFiles::RotateBytes + 1);
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "tetherfall.log.2"), std::string("tetherfall.log.1").size());
    EXPECT_EQ(std::filesystem::file_size(dir.Path() / "tetherfall.log.3"), std::string("tetherfall.log.2").size());
    // The content of the old third file is dropped: the former second one has taken its name.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "tetherfall.log.4"));
    EXPECT_LT(std::filesystem::file_size(log), 100000u);
    EXPECT_GT(std::filesystem::file_size(log), 0u);
}

} // namespace
