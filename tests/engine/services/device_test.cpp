#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/services/device.h"

namespace
{

using engine::Device;

/// The memory the kernel reports, in megabytes, from /proc/meminfo's MemTotal (kB).
std::int64_t MemTotalMegabytes()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::int64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit)
    {
        if (key == "MemTotal:")
        {
            return kilobytes / 1024;
        }
    }
    return 0;
}

TEST(Device, ReportsTheMachinesMemoryAndPlatformUntilOverridden)
{
    Device::ResetForTests();
    const std::int64_t kernel = MemTotalMegabytes();
    ASSERT_GT(kernel, 0);
    // MemTotal leaves out memory the kernel reserved for itself, so the physical size is a little larger.
    EXPECT_GE(Device::SystemMemoryMegabytes(), kernel);
    EXPECT_LT(Device::SystemMemoryMegabytes(), kernel * 11 / 10 + 64);
    EXPECT_EQ(Device::PlatformName(), "linux");
    EXPECT_FALSE(Device::IsAndroid());

    Device::SetEmulatedPlatform(Device::Android);
    Device::SetSystemMemoryOverride(3072);
    EXPECT_EQ(Device::PlatformName(), "android");
    EXPECT_TRUE(Device::IsAndroid());
    EXPECT_EQ(Device::SystemMemoryMegabytes(), 3072);

    Device::SetEmulatedPlatform("");
    Device::SetSystemMemoryOverride(std::nullopt);
    EXPECT_EQ(Device::PlatformName(), "linux");
    EXPECT_GE(Device::SystemMemoryMegabytes(), kernel);
}

} // namespace
