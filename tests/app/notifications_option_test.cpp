/*
 * Checks the option that prints pending notifications, always by running the real executable and
 * reading what it prints. The schedule it lists is made in three ways: by calling the notification
 * service in this process, by writing a damaged file by hand, or by letting a scripted game run
 * leave its reminders. In each case the save folder is the link between the side that writes and
 * the run that lists, so both must name the same one.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/local_notification_service.h"
#include "engine/services/service_directories.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

TEST(NotificationsOption, ListsThePendingNotificationsOfTheSaveDirEarliestFirst)
{
    testsupport::TempDir dir;
    const std::string save = dir / "save";
    const std::string state = dir / "state";
    // Compared whole, not searched, so the option may print nothing besides this line.
    EXPECT_EQ(testsupport::RunGame({"--notifications", "--save-dir", save, "--state-dir", state}).output,
              "No pending notifications\n");

    // The service is used through static calls, so this points it at the folder the child process
    // will read.
    engine::ServiceDirectories::SetSaveDir(save);
    engine::LocalNotificationService::RegisterChannel({"default_channel", "Default Channel", "Generic", 4});
    // The later notification is sent first, so that the expected order can only come from sorting
    // by time and not from the order of sending.
    engine::LocalNotificationService::SendNotification(
        {0, "Later", "second", "small", "large", "default_channel", engine::DateTime::FromCalendar(2031, 5, 2, 10, 0)});
    engine::LocalNotificationService::SendNotification(
        {0, "Sooner", "first", "small", "large", "default_channel", engine::DateTime::FromCalendar(2031, 5, 1, 9, 30)});
    // The setting is static and outlives the test; emptying it keeps later code in this process
    // away from this folder.
    engine::ServiceDirectories::SetSaveDir({});

    const testsupport::ProcessResult listed =
        testsupport::RunGame({"--notifications", "--save-dir", save, "--state-dir", state});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.output, "2031-05-01 09:30:00  Sooner: first\n2031-05-02 10:00:00  Later: second\n");
}

TEST(NotificationsOption, ADamagedScheduleIsSetAsideNotOverwritten)
{
    // Three kinds of damage: text cut off in the middle, brackets nested 100000 deep, and sound
    // JSON of the wrong shape, whose id is a word. The nested text is well formed, but a parser
    // that recurses without a depth limit could run out of stack on it.
    const std::string damaged[] = {"{\"channels\": [", std::string(100000, '[') + std::string(100000, ']'),
                                   R"({"channels": [], "pending": [{"id": "one"}], "nextId": 1})"};
    for (const std::string& text : damaged)
    {
        testsupport::TempDir dir;
        std::filesystem::create_directories(dir.Path() / "save");
        std::ofstream(dir.Path() / "save" / "notifications.json") << text;
        const testsupport::ProcessResult run =
            testsupport::RunGame({"--notifications", "--save-dir", dir / "save", "--state-dir", dir / "state"});
        // The output is cut to 300 characters here, and the text to 40 below, because one of the
        // inputs is 200000 characters long.
        EXPECT_EQ(run.exitCode, 0) << run.output.substr(0, 300);
        EXPECT_NE(run.output.find("No pending notifications"), std::string::npos) << run.output.substr(0, 300);
        std::vector<std::filesystem::path> aside;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "save"))
        {
            if (entry.path().filename().string().starts_with("notifications.json.corrupt-"))
            {
                aside.push_back(entry.path());
            }
        }
        // Exactly one file must have been set aside. The assertion also guards the use of
        // `aside[0]` below.
        ASSERT_EQ(aside.size(), 1u) << text.substr(0, 40);
        std::ifstream kept(aside[0]);
        // The whole content is compared, so the damaged schedule has to survive byte for byte
        // under its new name.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), text);
    }
}

} // namespace

namespace
{

/// The reminders a script's run leaves scheduled when it sends the game to the background before quitting.
std::string RemindersAfter(const testsupport::TempDir& dir, const std::string& name, const std::string& script)
{
    // The name goes into the script, save and state paths, so several runs can share one TempDir
    // without sharing progress.
    const std::string file = dir / (name + ".txt");
    // Losing focus is what puts the game in the background; the waits around it give the game time
    // to settle before and to react after.
    std::ofstream(file) << script << "wait 0.5\nfocus lost\nwait 0.2\nquit\n";
    const std::string save = dir / (name + "-save");
    const std::string state = dir / (name + "-state");
    const testsupport::ProcessResult run =
        testsupport::RunGame({"--headless", "--script", file, "--save-dir", save, "--state-dir", state});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A second run on the same save folder prints what the first one left there.
    return testsupport::RunGame({"--notifications", "--save-dir", save, "--state-dir", state}).output;
}

TEST(NotificationsOption, TheSpecialSkinReminderListsOnlyAnOfferPlayWillMake)
{
    testsupport::TempDir dir;
    const std::string promise = "A special enemy skin is ready";
    // Before play at the target level, and the level before it: the offer is still to come.
    EXPECT_NE(RemindersAfter(dir, "day-before", "level 4\n").find(promise), std::string::npos);
    EXPECT_NE(RemindersAfter(dir, "at-target", "level 5\n").find(promise), std::string::npos);
    // Once play has made the offer (taken or declined), the level has moved on: no promise is left.
    const std::string declined =
        RemindersAfter(dir, "declined", "level 5\nwait 0.5\nplay\nwait 0.3\npress \"No Thanks Button\"\nwait 1\n");
    EXPECT_EQ(declined.find(promise), std::string::npos) << declined;
    const std::string taken = RemindersAfter(
        dir, "taken", "level 5\nwait 0.5\nplay\nwait 0.3\npress \"Get Skin Button\"\nwait 4\npress \"Next Button\"\n");
    EXPECT_EQ(taken.find(promise), std::string::npos) << taken;
    // Another reminder must still be listed, which shows that the promise is missing because it
    // was dropped and not because the list is empty.
    EXPECT_NE(taken.find("The robots are restless"), std::string::npos) << taken;
}

} // namespace
