#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The resets of process-wide state (static managers, registries, class-wide notifications). Each owner registers
/// its own from its source file, so that a reset cannot be forgotten in a list kept by hand:
///
///     [[maybe_unused]] const bool resetRegistered = engine::ResetRegistry::Add("GameManager", &GameManager::Reset);
///
/// `ResetAll` puts every registered owner back as a new process would start it; runs of the game one after another
/// in one process (tests, the harness) call it between runs. Registration happens during static initialisation;
/// main thread only afterwards.
class ResetRegistry
{
public:
    using ResetFunction = void (*)();

    /// Registers `reset` under `name` (a second registration of the name replaces the first). Returns true, to
    /// initialise a static with.
    static bool Add(std::string name, ResetFunction reset);
    /// Forgets the reset of that name; false when there was none.
    static bool Remove(std::string_view name);
    /// Runs every reset, in name order (the same order whatever the link order).
    static void ResetAll();
    /// The registered names, in the order ResetAll runs them.
    static std::vector<std::string> Names();
};

} // namespace engine
