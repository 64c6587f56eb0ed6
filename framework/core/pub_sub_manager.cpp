#include "framework/core/pub_sub_manager.h"

#include "engine/core/reset_registry.h"
#include "framework/core/vantrel_core.h"

namespace vantrel
{

void PubSubManager::Initialize()
{
    behaviour = VantrelCore::InitializeManagerBehaviour<PubSubManagerBehaviour>();
}

std::map<std::type_index, std::unique_ptr<PubSubManager::ListBase>>& PubSubManager::Parameterized()
{
    static std::map<std::type_index, std::unique_ptr<ListBase>> subscribers;
    return subscribers;
}

std::map<std::type_index, engine::Multicast<>>& PubSubManager::NonParameterized()
{
    static std::map<std::type_index, engine::Multicast<>> subscribers;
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
