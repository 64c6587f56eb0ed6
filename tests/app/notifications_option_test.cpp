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
    EXPECT_EQ(testsupport::RunGame({"--notifications", "--save-dir", save, "--state-dir", state}).output,
              "No pending notifications\n");

    engine::ServiceDirectories::SetSaveDir(save);
    engine::LocalNotificationService::RegisterChannel({"default_channel", "Default Channel", "Generic", 4});
    engine::LocalNotificationService::SendNotification(
        {0, "Later", "second", "small", "large", "default_channel", engine::DateTime::FromCalendar(2031, 5, 2, 10, 0)});
    engine::LocalNotificationService::SendNotification(
        {0, "Sooner", "first", "small", "large", "default_channel", engine::DateTime::FromCalendar(2031, 5, 1, 9, 30)});
    engine::ServiceDirectories::SetSaveDir({});

    const testsupport::ProcessResult listed =
        testsupport::RunGame({"--notifications", "--save-dir", save, "--state-dir", state});
    EXPECT_EQ(listed.exitCode, 0);
    EXPECT_EQ(listed.output, "2031-05-01 09:30:00  Sooner: first\n2031-05-02 10:00:00  Later: second\n");
}

} // namespace
