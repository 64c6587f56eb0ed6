#include "engine/core/name_table.h"

#include <functional>
#include <mutex>
#include <unordered_set>

namespace engine
{

namespace
{

struct NameHash
{
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

struct Table
{
    std::mutex mutex;
    // A node-based set: a kept name never moves when the set grows.
    std::unordered_set<std::string, NameHash, std::equal_to<>> names;
};

Table& Names()
{
    static Table* table = new Table(); // never destroyed: nodes freed during static destruction still name theirs
    return *table;
}

} // namespace

const std::string& NameTable::Intern(std::string_view name)
{
    static const std::string empty;
    if (name.empty())
    {
        return empty;
    }
    Table& table = Names();
    const std::lock_guard lock(table.mutex);
    if (const auto found = table.names.find(name); found != table.names.end())
    {
        return *found;
    }
    return *table.names.emplace(name).first;
}

std::size_t NameTable::Count()
{
    Table& table = Names();
    const std::lock_guard lock(table.mutex);
    return table.names.size();
}

} // namespace engine
