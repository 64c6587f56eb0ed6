#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine
{

/// An animator parameter's name, hashed once (32-bit FNV-1a). Made implicitly from a name, so
/// `animator->SetTrigger("Idle")` works; game code that sets a parameter often keeps the key in a
/// constant instead: `static constexpr AnimatorKey SpeedKey{"Speed"};`.
class AnimatorKey
{
public:
    constexpr AnimatorKey(std::string_view name) : hash(Hash(name)) {}
    constexpr AnimatorKey(const char* name) : AnimatorKey(std::string_view(name)) {}
    AnimatorKey(const std::string& name) : AnimatorKey(std::string_view(name)) {}

    constexpr std::uint32_t Value() const { return hash; }
    friend constexpr bool operator==(AnimatorKey, AnimatorKey) = default;

private:
    static constexpr std::uint32_t Hash(std::string_view name)
    {
        std::uint32_t value = 2166136261u;
        for (const char c : name)
        {
            value = (value ^ std::uint8_t(c)) * 16777619u;
        }
        return value;
    }

    std::uint32_t hash;
};

} // namespace engine
