/*
 * Checks what the game reports when progress cannot be written or read back. Each case prepares a
 * save folder, spoils it or leaves it alone, and runs the game with a script that expects a level
 * and a notice in the menu. File modes do not bind root, so the game's process gives up its rights
 * while the test keeps its own. The order matters: write the files, hand the tree over, take write
 * permission away, then run.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

/// An unprivileged user: file modes bind it (root writes through them).
constexpr uid_t Nobody = 65534;

/// Makes the game's process an unprivileged user's, so that a read-only folder is read-only to it too.
bool DropPrivileges()
{
    // The order is fixed: setgroups and setgid need the rights that setuid gives away, so the user
    // id goes last. An ordinary user is bound by file modes already and has nothing to drop.
    return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0);
}

/// Gives the whole tree to the unprivileged user.
void GiveAway(const std::filesystem::path& root)
{
    // Changing a file's owner takes root's rights; an ordinary user already owns what the test has
    // just written.
    if (geteuid() != 0)
    {
        return;
    }
    // The iterator below yields what is inside the root but not the root itself, so that is handed
    // over here.
    EXPECT_EQ(chown(root.c_str(), Nobody, Nobody), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        EXPECT_EQ(chown(entry.path().c_str(), Nobody, Nobody), 0);
    }
}

void SaveLevel(const std::filesystem::path& saveDir, std::int32_t level)
{
    // The store lives for this call alone and is gone before owners and modes change.
    engine::SaveStore store(saveDir);
    store.Save("CurrentLevel", level);
}

TEST(SaveFolder, ProgressThatCannotBeSavedIsKeptAndThePlayerIsToldInTheMenu)
{
    enum class Setup
    {
        Writable,
        ReadOnlyFolder,
        ReadOnlyFile,
        Damaged,
    };
    struct Case
    {
        const char* what;
        Setup setup;
        // The level the game should report: the 3 that was saved, or 1 when it has to start
        // afresh.
        int level;
        const char* notice; // empty for none
        // Looked for in the output of the cases that have a notice.
        const char* logged;
    };
    const Case cases[] = {
        {"writable", Setup::Writable, 3, "", ""},
        {"read-only folder", Setup::ReadOnlyFolder, 3, "Progress cannot be saved on this device", "cannot be written"},
        {"read-only file", Setup::ReadOnlyFile, 3, "Progress cannot be saved on this device", "cannot be written"},
        {"damaged", Setup::Damaged, 1, "Your saved progress was damaged: starting afresh", "is damaged"},
    };
    for (const Case& c : cases)
    {
        testsupport::TempDir dir;
        const std::filesystem::path save = dir.Path() / "save";
        if (c.setup == Setup::Damaged)
        {
            std::filesystem::create_directories(save);
            // A file full of one letter takes the place of a real save; no store has run here, so
            // the folder is made by hand.
            std::ofstream(save / "save.db") << std::string(4096, 'x');
        }
        else
        {
            SaveLevel(save, 3);
        }
        // The level the save holds, the notice in the menu, and a level played on (its saves go to memory).
        std::ofstream(dir / "script.txt") << "expect level " << c.level << "\n"
                                          << "expect text \"Game Scene/Screens/Main Menu/Main Screen/Save Notice\" \""
                                          << c.notice << "\"\nplay\nwait 1\n";
        // The top folder goes too, so the game can still create its state folder in it when the
        // save folder is read-only.
        GiveAway(dir.Path());
        ASSERT_EQ(chmod(dir.Path().c_str(), 0755), 0);
        if (c.setup == Setup::ReadOnlyFolder)
        {
            // Without write permission on the folder, no file can be created, renamed or removed
            // in it, though the save can still be read.
            ASSERT_EQ(chmod(save.c_str(), 0555), 0);
        }
        if (c.setup == Setup::ReadOnlyFile)
        {
            // The folder stays writable here, so the file could be replaced by renaming another
            // over it; the case still expects the notice.
            ASSERT_EQ(chmod((save / "save.db").c_str(), 0444), 0);
        }
        const testsupport::ProcessResult run = testsupport::RunGame(
            {"--headless", "--log", "--script", dir / "script.txt", "--save-dir", save, "--state-dir", dir / "state"},
            DropPrivileges);
        ASSERT_NE(run.exitCode, 126) << "could not drop to an unprivileged user";
        if (*c.notice)
        {
            EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.output;
            EXPECT_NE(run.output.find(c.logged), std::string::npos) << c.what << ": " << run.output;
        }
        else
        {
            // With no notice to show, the script's expectation on the notice text is itself meant
            // to fail, so this run ends with 1 and names the Save Notice.
            EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.output;
            EXPECT_NE(run.output.find("Save Notice"), std::string::npos) << c.what << ": " << run.output;
        }
        // Deleting files needs write permission on their folder, so it is given back before the
        // temporary folder goes out of scope.
        chmod(save.c_str(), 0755);
    }
}

} // namespace
