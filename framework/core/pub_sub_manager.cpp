/*
 * Holds the storage behind the typed event bus. Both listener maps are function-local statics
 * built on first use, so listeners can register before Initialize, even during static
 * initialization; waitable events need the behaviour that Initialize creates.
 */
#include "framework/core/pub_sub_manager.h"

#include "engine/core/reset_registry.h"
#include "framework/core/vantrel_core.h"

namespace vantrel
{

void PubSubManager::Initialize()
{
    behaviour = VantrelCore::InitializeManagerBehaviour<PubSubManagerBehaviour>();
}

PubSubManager::Map<std::unique_ptr<PubSubManager::ListBase>>& PubSubManager::Parameterized()
{
    static Map<std::unique_ptr<ListBase>> subscribers;
    return subscribers;
}

PubSubManager::Map<engine::Multicast<>>& PubSubManager::NonParameterized()
{
    static Map<engine::Multicast<>> subscribers;
    return subscribers;
}

void PubSubManager::ResetForTests()
{
    Parameterized().clear();
    NonParameterized().clear();
    behaviour.Reset();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::PubSubManager", &PubSubManager::ResetForTests);
} // namespace

} // namespace vantrel
