/*
 * Calls the command line parser directly, without starting the game. A valid set of options must
 * give an empty error and the values as typed, while each faulty list must give its exact message,
 * with the accepted values in their order. An option at the end of the list counts as lacking its
 * value.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"

namespace
{

TEST(ServiceOptions, EmulatedPlatformNotificationListAndAdFailuresParseOrNameTheFault)
{
    const app::ParseResult ok =
        app::ParseCommandLine({"--emulate-platform", "android", "--notifications", "--ad-failure", "never-closes"});
    EXPECT_EQ(ok.error, "");
    EXPECT_EQ(ok.options.emulatePlatform, "android");
    EXPECT_TRUE(ok.options.notifications);
    EXPECT_EQ(ok.options.adFailure, "never-closes");

    const struct
    {
        std::vector<std::string> arguments;
        const char* error;
    } faults[] = {
        {{"--emulate-platform", "ios"}, "--emulate-platform takes android, linux, not 'ios'"},
        {{"--emulate-platform"}, "--emulate-platform needs a value"},
        {{"--ad-failure", "sometimes"},
         "--ad-failure takes none, no-fill, load-failure, display-failure, never-closes, not 'sometimes'"},
    };
    for (const auto& fault : faults)
    {
        EXPECT_EQ(app::ParseCommandLine(fault.arguments).error, fault.error);
    }
}

} // namespace
