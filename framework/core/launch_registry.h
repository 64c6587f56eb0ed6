#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/type_name.h"

namespace vantrel
{

/// A manager's launch initializer: `Initialize` of its owner type, and the owner types whose
/// initializers must run before it. A dependency naming a type without an initializer is
/// allowed and has no effect.
struct LaunchInitializer
{
    std::string owner;
    std::vector<std::string> dependencies;
    void (*invoke)() = nullptr;

    bool DependsOn(std::string_view type) const;
};

/// The registered launch initializers, in registration order (which is the launch table's order).
class LaunchRegistry
{
public:
    /// Registers `Owner::Initialize` with the short type names of its dependencies.
    template <typename Owner>
    static void Register(std::vector<std::string> dependencies = {})
    {
        Register(LaunchInitializer{engine::ShortTypeName<Owner>(), std::move(dependencies), &Owner::Initialize});
    }
    static void Register(LaunchInitializer initializer);
    static const std::vector<LaunchInitializer>& Entries();
    static void Clear();

    /// Orders initializers so that each runs after the dependencies that stand in the list: an
    /// entry that depends on a later entry swaps with it, and the scan restarts for that position.
    /// Two entries that depend on each other are logged ("Reciprocal Interdependence between A
    /// and B") and keep their order. A longer cycle is logged with its types and the order
    /// reached is kept.
    static void Order(std::vector<LaunchInitializer>& entries);
};

} // namespace vantrel
