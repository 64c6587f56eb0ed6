#pragma once

#include <cstddef>

namespace engine
{

/// A small number per component type that lookups ask for (a concrete class, a base or an interface), handed
/// out in the order types are first asked for. Components remember, per number, whether they are of that type,
/// and the scene keeps one list per number: a lookup by type pays for its dynamic_cast once per component, not
/// once per frame. Main-thread use only.
class ComponentType
{
public:
    /// Types numbered below this are remembered per component; later ones fall back to dynamic_cast.
    static constexpr std::size_t Remembered = 64;

    template <typename T>
    static std::size_t Of()
    {
        static const std::size_t number = Next();
        return number;
    }

private:
    static std::size_t Next();
};

} // namespace engine
