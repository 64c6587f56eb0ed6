#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// Facts about the machine the game runs on. The desktop reports its own platform; QA can make the
/// game take another platform's paths with an emulated platform name (`--emulate-platform android`).
/// Main-thread use only.
class Device
{
public:
    static constexpr std::string_view Android = "android";
    static constexpr std::string_view Linux = "linux";

    /// Physical memory of the machine in megabytes (the override when one is set).
    static std::int32_t SystemMemoryMegabytes();
    /// The platform the game behaves as: the emulated one when set, else the one it was built for ("linux").
    static std::string PlatformName();
    static bool IsAndroid() { return PlatformName() == Android; }
    /// Whether any network interface other than loopback is up with an address (any internet
    /// reachability; it does not prove that a server answers).
    static bool HasInternetReachability();

    /// Makes the game take the paths of another platform; an empty name goes back to the real one.
    static void SetEmulatedPlatform(std::string_view name);
    /// Reports this memory size instead of the real one (QA and tests); nullopt goes back to the real size.
    static void SetSystemMemoryOverride(std::optional<std::int32_t> megabytes);

    /// Back to the real platform and memory.
    static void ResetForTests();

private:
    static inline std::string emulatedPlatform;
    static inline std::optional<std::int32_t> memoryOverride;
};

} // namespace engine
