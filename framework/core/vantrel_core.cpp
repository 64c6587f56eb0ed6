/*
 * Launches the framework once: makes the holder node, starts the debug tools, then runs the
 * initializers collected in LaunchRegistry in the order it gives them. The holder can also be made
 * earlier, by the first behaviour that asks for it. The launch flag, holder and recorded order are
 * static, so tests clear them before launching again.
 */
#include "framework/core/vantrel_core.h"

#include <cctype>
#include <vector>

#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "framework/core/launch_registry.h"
#include "framework/services/debugging_manager.h"

namespace vantrel
{

void VantrelCore::Initialize()
{
    if (initialized)
    {
        return;
    }
    // Set before the work starts, so a call made by an initializer returns at once instead of
    // launching again.
    initialized = true;
    CreateManagersBehavioursHolder();
    CreateDebuggingOverlays();
    InitializeManagers();
}

void VantrelCore::CreateManagersBehavioursHolder()
{
    engine::Node* holder = engine::Node::Create(std::string(ManagersBehavioursParentName));
    holder->MarkSurvivesSceneLoad();
    behavioursHolder = holder;
}

void VantrelCore::CreateDebuggingOverlays()
{
    DebuggingManager::InitializeDebuggers();
}

void VantrelCore::InitializeManagers()
{
    std::vector<LaunchInitializer> order = LaunchRegistry::Entries();
    LaunchRegistry::Order(order);
    launchOrder.clear();
    for (const LaunchInitializer& initializer : order)
    {
        // Recorded before the call, so an initializer that throws is the last name in the list.
        launchOrder.push_back(initializer.owner);
        initializer.invoke();
    }
}

engine::Node* VantrelCore::BehavioursHolder()
{
    if (!behavioursHolder)
    {
        CreateManagersBehavioursHolder();
    }
    return behavioursHolder.Get();
}

std::string VantrelCore::BehaviourObjectName(std::string_view shortTypeName)
{
    std::string name;
    name.reserve(shortTypeName.size() * 2);
    for (std::size_t i = 0; i < shortTypeName.size(); ++i)
    {
        // Unsigned, because std::isalnum is undefined for negative char values.
        const unsigned char c = static_cast<unsigned char>(shortTypeName[i]);
        const unsigned char previous = i > 0 ? static_cast<unsigned char>(shortTypeName[i - 1]) : 0;
        const bool previousIsWordChar = i > 0 && (std::isalnum(previous) || previous == '_');
        // Runs of capitals are split too: "GDPRDialog" becomes "G D P R Dialog".
        if (c >= 'A' && c <= 'Z' && previousIsWordChar)
        {
            name += ' ';
        }
        name += char(c);
    }
    return name;
}

void VantrelCore::ResetForTests()
{
    initialized = false;
    behavioursHolder.Reset();
    launchOrder.clear();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::VantrelCore", &VantrelCore::ResetForTests);
} // namespace

} // namespace vantrel
