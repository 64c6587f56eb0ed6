/*
 * Keeps one static copy of the review settings, filled by LoadResources, and opens the store link
 * held in it.
 */
#include "framework/services/store_review_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/services/web_page.h"

namespace vantrel
{

void StoreReviewManager::LoadResources()
{
    auto loaded = engine::Resources::Load<StoreReviewSettings>(SettingsPath);
    if (loaded)
    {
        settings = loaded.Value();
    }
    else
    {
        engine::Log::Error(loaded.Error());
        // Clears what an earlier load left, so a failed reload does not go on using the old link.
        settings = {};
    }
}

void StoreReviewManager::RequestStoreReviewFromLink()
{
    engine::WebPage::Open(settings.AppStoreLink());
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::StoreReviewManager", &StoreReviewManager::ResetForTests);
} // namespace

} // namespace vantrel
