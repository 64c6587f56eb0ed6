#include "game/ui/loading_screen_manager.h"

#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "framework/services/advertising_manager.h"

namespace game
{

void LoadingScreenManager::Awake()
{
    if (isDisabled)
    {
        GetNode()->SetActive(false);
        return;
    }
    isDisabled = true;
    if (vantrel::AdvertisingManager::IsConsentReceived())
    {
        // The signal has been raised already (ads were ready before the first scene): waiting would keep the
        // game covered for good.
        GetNode()->SetActive(false);
        return;
    }
    vantrel::AdvertisingManager::ConsentReceived.Add<&LoadingScreenManager::ConsentReceived>(this);
}

void LoadingScreenManager::OnDestroy()
{
    vantrel::AdvertisingManager::ConsentReceived.RemoveReceiver(this);
}

void LoadingScreenManager::ConsentReceived()
{
    GetNode()->SetActive(false);
    vantrel::AdvertisingManager::ConsentReceived.RemoveReceiver(this);
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::LoadingScreenManager", &LoadingScreenManager::ResetForTests);
} // namespace

} // namespace game
