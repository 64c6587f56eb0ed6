/*
 * Checks what the rate-us popup and the two tutorial steps write to the save store and which
 * AppMetrica events they send. The fixture subscribes to the events before it initializes the game
 * data and sorts them into two vectors. The tests call the manager's actions and compare those
 * vectors with the stored flags and dates.
 */
#include <gtest/gtest.h>

#include "framework/core/save_manager.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using game::GameDataManager;
using vantrel::SaveManager;

/// A launched store on a fresh save file; the AppMetrica events it sends are recorded by name and text.
class RateUsAndTutorial : public testsupport::GameDataTest
{
protected:
    RateUsAndTutorial()
    {
        GameDataManager::ResetForTests();
        vantrel::AnalyticsManager::ResetForTests();
        vantrel::AnalyticsManager::Subscribe<vantrel::IAppMetricaEvent>(
            [this](const vantrel::IAppMetricaEvent& event)
            {
                // Events arrive through their common interface, so the casts pick out the two
                // kinds of interest and let others pass unrecorded.
                if (const auto* rate = dynamic_cast<const vantrel::Rate_usEvent*>(&event))
                {
                    rates.push_back(*rate);
                }
                if (const auto* step = dynamic_cast<const vantrel::TutorialEvent*>(&event))
                {
                    steps.push_back(step->Step_name);
                }
            });
        GameDataManager::Initialize();
    }
    // The subscription holds a pointer to this fixture. Resetting the analytics manager here,
    // before the members are destroyed, keeps it from writing into vectors that are gone.
    ~RateUsAndTutorial() override
    {
        GameDataManager::ResetForTests();
        vantrel::AnalyticsManager::ResetForTests();
    }

    std::vector<vantrel::Rate_usEvent> rates;
    std::vector<std::string> steps;
};

TEST_F(RateUsAndTutorial, ARatingEndsThePopupForGoodAndKeepsTheCloseTime)
{
    for (const std::int32_t stars : {5, 1})
    {
        SCOPED_TRACE(stars);
        // Both ratings must be given by a new player, so the static state and the store are
        // emptied before the second pass, and the events of the first pass are dropped.
        GameDataManager::ResetForTests();
        SaveManager::DeleteAll();
        rates.clear();
        GameDataManager::Initialize();
        GameDataManager::ActivateRateUs(stars);
        ASSERT_EQ(rates.size(), 1u);
        EXPECT_EQ(rates[0].Rate_result, stars);
        EXPECT_EQ(rates[0].Show_reason, "new_player");
        // The fallback is the opposite of the expected value here and on the next line, so a key
        // that was not written fails the check.
        EXPECT_FALSE(SaveManager::Load<bool>("CanShowRateUs", true));
        EXPECT_TRUE(SaveManager::Load<bool>("RateUsShowed", false));
        EXPECT_FALSE(SaveManager::Exists("LastTimeRateUsFiveStarsDate"));
        EXPECT_EQ(GameDataManager::LastTimeRateUsFiveStarsDate().ticks, 0);
    }
}

TEST_F(RateUsAndTutorial, ClosingTwiceIsANewPlayerThenADailyRetryAndStoresEachTime)
{
    // Zero stars means the popup was closed without a rating. This stores the time of closing,
    // which a rating does not do.
    GameDataManager::ActivateRateUs(0);
    const engine::DateTime first = SaveManager::Load<engine::DateTime>("LastTimeRateUsFiveStarsDate", {});
    EXPECT_GT(first.ticks, 0);
    SaveManager::Save<engine::DateTime>("LastTimeRateUsFiveStarsDate", {}); // as if a day had passed
    GameDataManager::ActivateRateUs(0);
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].Show_reason, "new_player");
    EXPECT_EQ(rates[1].Show_reason, "daily_retry");
    // Equality is allowed because both closings may fall on the same tick. The date was emptied in
    // between, so a non-zero value shows that it was stored again.
    EXPECT_GE(SaveManager::Load<engine::DateTime>("LastTimeRateUsFiveStarsDate", {}).ticks, first.ticks);
    EXPECT_FALSE(SaveManager::Exists("CanShowRateUs")) << "closing never ends the popup";
    EXPECT_TRUE(GameDataManager::CanShowRateUs());
}

TEST_F(RateUsAndTutorial, TutorialStepsAreSavedAndReported)
{
    GameDataManager::ActivatePropaneTutorial();
    GameDataManager::ActivateBoxTutorial();
    EXPECT_TRUE(SaveManager::Load<bool>("PropaneTutorialActivated", false));
    EXPECT_TRUE(SaveManager::Load<bool>("BoxTutorialActivated", false));
    EXPECT_EQ(steps, (std::vector<std::string>{"propane_tutorial", "box_tutorial"}));
}

} // namespace
