/*
 * Keeps a process-wide table of named reset functions as one vector sorted by name. Adding and
 * removing share a single binary search, which relies on that order and, through the insertion
 * point it returns, also preserves it. Running the resets is then a plain walk from front to back.
 */
#include "engine/core/reset_registry.h"

#include <algorithm>
#include <utility>

namespace engine
{

namespace
{

struct Entry
{
    std::string name;
    ResetRegistry::ResetFunction reset;
};

/// Sorted by name. A function-local static: owners register from their own static initialisers, in any order.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

// Gives the first entry not less than `name`: the match, or else the place to insert it. With "A"
// and "C" held, "B" yields the position of "C", so callers must check for the end and compare the
// name.
std::vector<Entry>::iterator Find(std::string_view name)
{
    std::vector<Entry>& entries = Entries();
    return std::lower_bound(entries.begin(), entries.end(), name,
                            [](const Entry& entry, std::string_view key) { return entry.name < key; });
}

} // namespace

bool ResetRegistry::Add(std::string name, ResetFunction reset)
{
    const auto at = Find(name);
    if (at != Entries().end() && at->name == name)
    {
        at->reset = reset;
    }
    else
    {
        Entries().insert(at, Entry{std::move(name), reset});
    }
    return true;
}

bool ResetRegistry::Remove(std::string_view name)
{
    const auto at = Find(name);
    if (at == Entries().end() || at->name != name)
    {
        return false;
    }
    Entries().erase(at);
    return true;
}

void ResetRegistry::ResetAll()
{
    // A copy: a reset may register or remove another.
    const std::vector<Entry> entries = Entries();
    // A reset removed by an earlier one still runs in this pass; one added waits for the next
    // call.
    for (const Entry& entry : entries)
    {
        entry.reset();
    }
}

std::vector<std::string> ResetRegistry::Names()
{
    std::vector<std::string> names;
    for (const Entry& entry : Entries())
    {
        names.push_back(entry.name);
    }
    return names;
}

} // namespace engine
