/*
 * Answers questions about the machine from sysconf and the network interface list, unless an
 * override for memory or platform is set. The overrides are static state shared by the whole
 * process, and ResetForTests clears both.
 */
#include "engine/services/device.h"

#include "engine/core/reset_registry.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

namespace engine
{

std::int32_t Device::SystemMemoryMegabytes()
{
    if (memoryOverride)
    {
        return *memoryOverride;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // sysconf returns -1 when it cannot tell, so 0 here means an unknown size.
    if (pages <= 0 || pageSize <= 0)
    {
        return 0;
    }
    // Widened to 64 bits before multiplying: 4194304 pages of 4096 bytes give 16384 MB.
    return std::int32_t((std::int64_t(pages) * std::int64_t(pageSize)) / (1024 * 1024));
}

std::string Device::PlatformName()
{
    return emulatedPlatform.empty() ? std::string(Linux) : emulatedPlatform;
}

bool Device::HasInternetReachability()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
    {
        return false;
    }
    bool reachable = false;
    for (const ifaddrs* i = interfaces; i && !reachable; i = i->ifa_next)
    {
        const bool up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
        // getifaddrs may list an interface with a null address, so the pointer is tested before
        // its family is read.
        const bool addressed = i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
        reachable = up && addressed;
    }
    freeifaddrs(interfaces);
    return reachable;
}

void Device::SetEmulatedPlatform(std::string_view name)
{
    emulatedPlatform = std::string(name);
}

void Device::SetSystemMemoryOverride(std::optional<std::int32_t> megabytes)
{
    memoryOverride = megabytes;
}

void Device::ResetForTests()
{
    emulatedPlatform.clear();
    memoryOverride.reset();
}

namespace
{
// The initializer registers the reset during static initialization; the constant itself is never
// read.
[[maybe_unused]] const bool resetRegistered = engine::ResetRegistry::Add("engine::Device", &Device::ResetForTests);
} // namespace

} // namespace engine
