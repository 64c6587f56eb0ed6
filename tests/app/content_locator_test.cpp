/*
 * Checks how the game settles on its content folder. Two tests call ContentLocator in this
 * process: one compares the ordered list of places to try, the other searches a hand-made list and
 * reads the chosen folder or the error. The last test starts the real executable through RunGame
 * and judges it by exit code and output, so the command-line option is covered from end to end.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/content_locator.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

using app::ContentLocator;
namespace fs = std::filesystem;

// Joins folder and origin into one string per place, so a single vector comparison checks the
// paths, the reasons they were listed and their order.
std::vector<std::string> Folders(const std::vector<ContentLocator::Place>& places)
{
    std::vector<std::string> folders;
    for (const ContentLocator::Place& place : places)
    {
        folders.push_back(place.folder.string() + " <" + place.origin + ">");
    }
    return folders;
}

TEST(ContentLocator, AnOverrideIsTheOnlyPlaceElseInstalledBeforeTheBuildTree)
{
    const fs::path exe = "/opt/game/bin/tetherfall";
    const fs::path tree = "/src/tetherfall/content";
    // Empty text counts as not given, for the option and the variable alike, and so does a null
    // variable. The installed place is worked out from the executable: /opt/game/bin/tetherfall
    // gives /opt/game/share/tetherfall, while an empty executable path leaves just the source
    // tree. The last row shows a relative option made absolute against the current directory, with
    // "rel/.." folded away.
    const struct
    {
        std::string commandLine;
        const char* environment;
        fs::path executable;
        std::vector<std::string> expected;
    } cases[] = {
        {"/data/a", "/data/b", exe, {"/data/a <--content-dir>"}},
        {"", "/data/b", exe, {"/data/b <TETHERFALL_CONTENT>"}},
        {"",
         "",
         exe,
         {"/opt/game/share/tetherfall <installed beside /opt/game/bin/tetherfall>",
          "/src/tetherfall/content <the source tree it was built from>"}},
        {"", nullptr, {}, {"/src/tetherfall/content <the source tree it was built from>"}},
        {"rel/../content", nullptr, exe, {(fs::current_path() / "content").string() + " <--content-dir>"}},
    };
    for (const auto& c : cases)
    {
        // A null variable is printed as "unset", so a failure tells it apart from an empty one.
        EXPECT_EQ(Folders(ContentLocator::PlacesToTry(c.commandLine, c.environment, c.executable, tree)), c.expected)
            << c.commandLine << " / " << (c.environment ? c.environment : "unset");
    }
}

TEST(ContentLocator, FindsTheFirstContentFolderOrNamesEveryPlaceTriedAndWhy)
{
    testsupport::TempDir root;
    const fs::path empty = root.Path() / "empty";
    const fs::path good = root.Path() / "good";
    const fs::path file = root.Path() / "file";
    fs::create_directories(empty);
    // The Locations subfolder is what makes a folder count as content; `empty` goes without it on
    // purpose.
    fs::create_directories(good / "Locations");
    std::ofstream(file) << "x";

    // The first place exists but does not qualify, so success shows that the search moves on after
    // a failed candidate.
    const auto found = ContentLocator::Find({{empty, "first"}, {good, "second"}});
    ASSERT_TRUE(found) << found.Error();
    EXPECT_EQ(found.Value(), good);

    // Each place fails for a different reason, and the one error must report all three along with
    // a hint about the option.
    const auto missing = ContentLocator::Find({{root.Path() / "gone", "beside"}, {empty, "tree"}, {file, "env"}});
    ASSERT_FALSE(missing);
    for (const std::string& said : {(root.Path() / "gone").string() + " (beside): no such folder",
                                    empty.string() + " (tree): no Locations folder inside",
                                    file.string() + " (env): not a folder", std::string("--content-dir DIR")})
    {
        EXPECT_NE(missing.Error().find(said), std::string::npos) << missing.Error();
    }
}

TEST(ContentLocator, TheGameReadsTheFolderNamedOnItsCommandLineAndStopsWithoutOne)
{
    testsupport::TempDir copy;
    // The test damages a settings file, so it works on a copy and leaves the source tree's content
    // alone.
    fs::copy(TETHERFALL_CONTENT_DIR, copy.Path(), fs::copy_options::recursive);
    const fs::path broken = copy.Path() / "Offline System" / "Settings.json";
    // Opening a missing file for writing would create it, and the test would then no longer be
    // damaging a shipped file.
    ASSERT_TRUE(fs::exists(broken));
    std::ofstream(broken, std::ios::trunc) << "{ not json";

    const testsupport::ProcessResult checked =
        testsupport::RunGame({"--check-content", "--content-dir", copy.Path().string()});
    EXPECT_EQ(checked.exitCode, 1) << checked.output;
    EXPECT_NE(checked.output.find(broken.string()), std::string::npos) << checked.output;

    // The single frame keeps the run short should the missing folder be accepted after all.
    const testsupport::ProcessResult gone =
        testsupport::RunGame({"--headless", "--frames", "1", "--content-dir", (copy.Path() / "gone").string()});
    EXPECT_EQ(gone.exitCode, 1) << gone.output;
    EXPECT_NE(gone.output.find((copy.Path() / "gone").string() + " (--content-dir): no such folder"), std::string::npos)
        << gone.output;
}

} // namespace
