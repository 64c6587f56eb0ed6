/*
 * Tests when the loading cover goes away: after the player answers the consent dialog on an
 * emulated phone, or within two frames where no consent is needed. The first test opens a session
 * itself so that it can choose the platform and then attaches the harness, while the second lets
 * the harness open everything.
 */
#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "app/session.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "framework/services/advertising_manager.h"
#include "game/ui/loading_screen_manager.h"
#include "tests/support/temp_dir.h"

namespace
{

constexpr const char* Cover = "Game Scene/Screens/Loading Screen";

// A missing cover counts as not shown, and so does one hidden by an inactive parent.
bool CoverShown()
{
    const engine::Node* cover = app::GameHarness::FindNode(Cover);
    return cover && cover->ActiveInHierarchy();
}

/// The game headless as a phone that asks for ad consent; the cover waits for the player's answer.
TEST(LoadingScreen, TheFirstCoverWaitsForConsentAndLaterScenesShowNone)
{
    testsupport::TempDir dir;
    // Services keep static state, so it is reset before the session opens and again after it has
    // closed.
    engine::ResetRegistry::ResetAll();
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.saveDir = (dir.Path() / "save").string();
    options.stateDir = (dir.Path() / "state").string();
    options.emulatePlatform = "android";
    app::Session session;
    ASSERT_TRUE(session.Open(options));
    app::GameHarness harness;
    harness.Attach(session);

    // The flag is already true while the cover is still up three seconds later, so visibility is
    // read from the node instead.
    EXPECT_TRUE(game::LoadingScreenManager::IsDisabled());
    harness.StepSeconds(3.0);
    EXPECT_FALSE(vantrel::AdvertisingManager::IsConsentReceived());
    EXPECT_TRUE(CoverShown()) << "no consent yet";

    ASSERT_TRUE(harness.Press("Accept")) << "the consent dialog is up";
    harness.StepFrames(2);
    EXPECT_TRUE(vantrel::AdvertisingManager::IsConsentReceived());
    EXPECT_FALSE(CoverShown());
    // Taken after consent has been given, as the number that loading another location must leave
    // unchanged.
    const std::size_t handlers = vantrel::AdvertisingManager::ConsentReceived.Count();

    harness.LoadLocation(1);
    EXPECT_FALSE(CoverShown()) << "hidden in the step it is created";
    EXPECT_EQ(vantrel::AdvertisingManager::ConsentReceived.Count(), handlers) << "a later cover adds no handler";

    // The harness is attached to the session, so it closes first.
    harness.Close();
    session.Close();
    engine::ResetRegistry::ResetAll();
}

TEST(LoadingScreen, WithConsentNotNeededTheCoverGoesAsSoonAsAdsAreReady)
{
    // Declared before the harness so that the folder outlives it: locals are destroyed in reverse
    // order.
    testsupport::TempDir dir;
    app::GameHarness harness;
    app::GameHarness::Settings settings;
    settings.saveDir = dir.Path() / "save";
    settings.stateDir = dir.Path() / "state";
    ASSERT_TRUE(harness.Open(settings));
    harness.StepFrames(2);
    EXPECT_TRUE(vantrel::AdvertisingManager::IsConsentReceived());
    EXPECT_FALSE(CoverShown());
}

} // namespace
