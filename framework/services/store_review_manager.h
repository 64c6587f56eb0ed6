#pragma once

#include "framework/services/store_review_settings.h"

namespace vantrel
{

/// Holds the store-review settings and opens the game's store page on request.
class StoreReviewManager
{
public:
    static constexpr const char* SettingsPath = "Store Review System/Settings";

    /// Launch initializer: LoadResources.
    static void Initialize() { LoadResources(); }
    /// Loads the settings (a missing or broken asset logs an error and keeps empty settings).
    static void LoadResources();
    /// Opens AppStoreLink in the system's browser (only an http or https address is opened).
    static void RequestStoreReviewFromLink();
    /// The in-app review popup: this platform has none, so it does nothing.
    static void RequestStoreReviewFromPopup() {}

    static const StoreReviewSettings& Settings() { return settings; }
    static void ResetForTests() { settings = {}; }

private:
    static inline StoreReviewSettings settings;
};

} // namespace vantrel
