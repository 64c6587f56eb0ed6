#include "framework/services/debugging_manager.h"

namespace vantrel
{

void DebuggingManager::InitializeDebuggers()
{
    if (isInitialized)
    {
        return;
    }
    isInitialized = true;
}

} // namespace vantrel
