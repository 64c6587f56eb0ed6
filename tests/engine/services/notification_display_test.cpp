/*
 * Follows notifications from scheduling to the external notifier command. A small shell script
 * acts as the notifier and records its arguments one per line; the test runs a single frame, waits
 * for that record, compares it and then checks what is still pending. The service state is shared,
 * so it is reset at both ends.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/local_notification_service.h"
#include "engine/services/notification_display.h"
#include "engine/services/service_directories.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace
{

using engine::LocalNotificationService;

TEST(NotificationDisplay, ShowsDueNotificationsWithTheNotifierAndTheTitleCannotPassForAnOption)
{
    testsupport::LogCapture log;
    testsupport::TempDir dir;
    LocalNotificationService::ResetForTests();
    engine::ServiceDirectories::SetSaveDir(dir.Path());
    const std::string recorder = dir / "notifier";
    const std::string output = dir / "shown";
    // The script writes to a .tmp file and renames it, so `output` appears only when complete. The
    // wait below tests for existence alone and could otherwise read half a record.
    std::ofstream(recorder) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << output
                            << ".tmp\" && mv \"" << output << ".tmp\" \"" << output << "\"\n";
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    LocalNotificationService::SetNotifier(recorder);

    LocalNotificationService::RegisterChannel({"default_channel", "Default Channel", "Generic notifications", 4});
    // One minute ago is already due on the first frame; one day ahead stays pending.
    const engine::DateTime past{engine::DateTime::Now().ticks - engine::DateTime::TicksPerSecond * 60};
    const engine::DateTime future{engine::DateTime::Now().ticks + engine::DateTime::TicksPerDay};
    LocalNotificationService::SendNotification({0, "--help", "Swing back", "small", "large", "default_channel", past});
    LocalNotificationService::SendNotification({0, "Later", "not yet", "small", "large", "default_channel", future});
    // An unknown channel yields the id 0 and a logged error, and nothing is queued.
    EXPECT_EQ(LocalNotificationService::SendNotification({0, "Lost", "", "", "", "no_such_channel", past}), 0);

    {
        engine::Runtime runtime;
        runtime.AddSystem<engine::NotificationDisplay>();
        runtime.Frame(1.0 / 60.0);
    }
    // The notifier may still be running after the frame, so this polls for up to 500 × 10 ms,
    // about 5 seconds.
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(output); ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> arguments;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);)
    {
        arguments.push_back(line);
    }
    // The "--" ends option parsing, so the title "--help" is taken as text.
    EXPECT_EQ(arguments, (std::vector<std::string>{"--app-name=Tetherfall", "--", "--help", "Swing back"}));
    const auto pending = LocalNotificationService::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "Later");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"Notification not scheduled: no channel 'no_such_channel'"});

    LocalNotificationService::ResetForTests();
    engine::ServiceDirectories::SetSaveDir({});
}

} // namespace
