#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine
{

/// The names of nodes and routines, each distinct name kept once for the life of the process: naming a node takes
/// no memory after the first time its name was seen. The game's names come from its code and its content, a
/// bounded set, so the table stops growing once every screen and location has been built. Thread-safe.
class NameTable
{
public:
    /// The kept copy of `name`: the same object for every equal name, never moved nor freed.
    static const std::string& Intern(std::string_view name);
    /// Names kept so far.
    static std::size_t Count();
};

} // namespace engine
