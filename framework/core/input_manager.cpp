#include "framework/core/input_manager.h"

#include "engine/input/input.h"
#include "framework/core/vantrel_core.h"

namespace vantrel
{

void InputManager::Initialize()
{
    engine::Input::SetMultiTouchEnabled(false);
    behaviour = VantrelCore::InitializeManagerBehaviour<InputManagerBehaviour>();
}

} // namespace vantrel
