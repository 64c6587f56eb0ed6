/*
 * Switches multi-touch off, then creates the pointer poller and keeps a reference to it; the reset
 * drops that reference but leaves the multi-touch setting as it is.
 */
#include "framework/core/input_manager.h"

#include "engine/core/reset_registry.h"
#include "engine/input/input.h"
#include "framework/core/vantrel_core.h"

namespace vantrel
{

void InputManager::Initialize()
{
    engine::Input::SetMultiTouchEnabled(false);
    behaviour = VantrelCore::InitializeManagerBehaviour<InputManagerBehaviour>();
}

void InputManager::ResetForTests()
{
    behaviour.Reset();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::InputManager", &InputManager::ResetForTests);
} // namespace

} // namespace vantrel
