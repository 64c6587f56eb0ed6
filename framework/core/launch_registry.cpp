#include "framework/core/launch_registry.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"

namespace vantrel
{

namespace
{

std::vector<LaunchInitializer>& Table()
{
    static std::vector<LaunchInitializer> table;
    return table;
}

// `visited` is the chain of owners that stood at one position; it ends by coming back to one of them.
void LogCycle(const std::vector<std::string>& visited)
{
    auto first = std::find(visited.begin(), visited.end(), visited.back());
    if (first + 1 == visited.end())
    {
        first = visited.begin();
    }
    std::string names;
    for (auto it = first; it + 1 != visited.end(); ++it)
    {
        names += names.empty() ? *it : ", " + *it;
    }
    engine::Log::Error("Cyclic dependency between launch initializers: " + names + "; they run in the order reached");
}

} // namespace

bool LaunchInitializer::DependsOn(std::string_view type) const
{
    return std::find(dependencies.begin(), dependencies.end(), type) != dependencies.end();
}

void LaunchRegistry::Register(LaunchInitializer initializer)
{
    Table().push_back(std::move(initializer));
}

const std::vector<LaunchInitializer>& LaunchRegistry::Entries()
{
    return Table();
}

void LaunchRegistry::Clear()
{
    Table().clear();
}

void LaunchRegistry::Order(std::vector<LaunchInitializer>& a)
{
    const std::size_t n = a.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
    {
        // Without a cycle, each swap brings a strict dependency of a[i] forward, so position i
        // sees at most n - i - 1 swaps; one more means the entries went round a cycle.
        std::size_t swaps = 0;
        std::vector<std::string> visited{a[i].owner};
        bool restart = true;
        while (restart)
        {
            restart = false;
            for (std::size_t j = n - 1; j > i; --j)
            {
                if (!a[i].DependsOn(a[j].owner))
                {
                    continue;
                }
                if (a[j].DependsOn(a[i].owner))
                {
                    engine::Log::Error("Reciprocal Interdependence between " + a[i].owner + " and " + a[j].owner);
                    continue;
                }
                if (swaps == n - i - 1)
                {
                    visited.push_back(a[j].owner);
                    LogCycle(visited);
                    break;
                }
                std::swap(a[i], a[j]);
                ++swaps;
                visited.push_back(a[i].owner);
                restart = true;
                break;
            }
        }
    }
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::LaunchRegistry", &LaunchRegistry::Clear);
} // namespace

} // namespace vantrel
