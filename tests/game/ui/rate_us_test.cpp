/*
 * Drives the rating popup in the headless game and checks each way out of it. The fixture wins
 * level 1, so a test body starts with the popup open; it then waits out the touch block, presses
 * stars or buttons by node name, and compares the panels shown, the currency, the saved asking
 * flag and the recorded "rate_us" event. Page openings go through a shell script into a text file,
 * which the tests read back.
 */
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/date_time.h"
#include "engine/services/web_page.h"
#include "framework/services/game_currency_manager.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/level_complete_screen.h"
#include "game/ui/rate_us_popup.h"
#include "tests/game/ui/screens_fixture.h"

namespace
{

using testsupport::ScreensTest;
using vantrel::GameState;

/// The popup opened by winning level 1 on a fresh save (rating wanted, never closed); web pages are "opened" by
/// a script that writes their addresses to a file.
class RateUs : public ScreensTest
{
protected:
    static constexpr const char* Popup = "Level Complete/Rate Us Popup";

    RateUs()
    {
        const std::filesystem::path opener = dir.Path() / "opener.sh";
        // The temporary stream closes at the end of this statement, so the script is complete on
        // disk before it can be run. It appends, so a second opening would show up as a second
        // line.
        std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << Opened().string() << "'\n";
        std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
        // The opener is static state shared beyond this fixture, so the old value is kept for the
        // destructor to put back.
        previousOpener = engine::WebPage::Opener();
        engine::WebPage::SetOpener(opener.string());
        Load(1);
        harness.StepSeconds(0.6); // past the scene's own half second of blocked touches
        harness.Play();
        // SetState also steps one frame, so the popup has reacted before the test body looks at
        // it.
        SetState(GameState::LevelComplete);
    }
    ~RateUs() override { engine::WebPage::SetOpener(previousOpener); }

    std::filesystem::path Opened() const { return dir.Path() / "opened.txt"; }
    /// What the opener received, after giving it a moment to run.
    std::string OpenedPages() const
    {
        // The opener's file is polled for up to 50 × 20 ms, about one second. A test that expects
        // no page waits that whole time and then gets an empty string from the unopened stream.
        for (int i = 0; i < 50 && !std::filesystem::exists(Opened()); ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::ifstream in(Opened());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void PastTheParade() { harness.StepSeconds(1.2); }
    // ASSERT_TRUE needs a void function, and its failure leaves only this helper, not the calling
    // test.
    void Stars(int n) { ASSERT_TRUE(harness.Press("Star " + std::to_string(n))); }
    void ExpectClosedIntoTheMainPanel()
    {
        EXPECT_FALSE(Shown(Popup));
        EXPECT_TRUE(Shown("Level Complete/Main Panel"));
        // The amount is 0 while the popup is open, so these 50 arrive only once it has closed.
        EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 50.0f);
    }

    std::string previousOpener;
};

TEST_F(RateUs, OpensOverTheCompleteScreenWithTouchesBlockedForASecond)
{
    EXPECT_TRUE(Shown(Popup));
    EXPECT_FALSE(Shown("Level Complete/Main Panel"));
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 0.0f);
    EXPECT_TRUE(Shown(std::string(Popup) + "/Panel/Rate Button Inactive"));
    EXPECT_FALSE(Shown(std::string(Popup) + "/Panel/Rate Button"));
    EXPECT_FALSE(Shown(std::string(Popup) + "/Panel/Help Text"));
    harness.StepSeconds(0.8);
    EXPECT_TRUE(game::DeactivateTouchManager::IsTouchBlocked());
    EXPECT_NEAR(Get<engine::RectTransform>(std::string(Popup) + "/Panel/Close Button")->AnchoredPosition().y, 420.0f,
                0.01f)
        << "the close button has slid in";
    // Together with the 0.8 s above this makes 1.1 s, so the block must end between those two
    // moments; PastTheParade waits 1.2 s to be beyond it.
    harness.StepSeconds(0.3);
    EXPECT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
}

TEST_F(RateUs, FourStarsCloseWithoutTheStoreAndEndTheAsking)
{
    PastTheParade();
    Stars(4);
    EXPECT_EQ(Get<game::RateUsPopup>(Popup)->StarsCount(), 4);
    EXPECT_TRUE(Shown(std::string(Popup) + "/Panel/Rate Button"));
    ASSERT_TRUE(harness.Press("Rate Button"));
    ExpectClosedIntoTheMainPanel();
    EXPECT_FALSE(game::GameDataManager::CanShowRateUs());
    EXPECT_EQ(ParametersOf("rate_us").front(), "rate_result=4");
    EXPECT_EQ(OpenedPages(), "");
}

TEST_F(RateUs, TheLastChoiceCounts)
{
    PastTheParade();
    Stars(5);
    // Going down from 5 to 3 tells the last choice from the highest or the first: either of those
    // would open the store.
    Stars(3);
    ASSERT_TRUE(harness.Press("Rate Button"));
    ExpectClosedIntoTheMainPanel();
    EXPECT_EQ(OpenedPages(), "");
}

TEST_F(RateUs, FiveStarsOpenTheStorePage)
{
    PastTheParade();
    Stars(5);
    ASSERT_TRUE(harness.Press("Rate Button"));
    ExpectClosedIntoTheMainPanel();
    EXPECT_FALSE(game::GameDataManager::CanShowRateUs());
    // The newline comes from the script's echo, and the exact match also proves that the page was
    // opened just once.
    EXPECT_EQ(OpenedPages(), "https://play.google.com/store/apps/details?id=games.tetherfall\n");
}

TEST_F(RateUs, RatingBeforeChoosingOnlyShowsTheHintThatFades)
{
    PastTheParade();
    ASSERT_TRUE(harness.Press("Rate Button Inactive"));
    EXPECT_TRUE(Shown(Popup));
    EXPECT_TRUE(Shown(std::string(Popup) + "/Panel/Help Text"));
    EXPECT_EQ(Get<engine::Text>(std::string(Popup) + "/Panel/Help Text")->Color().w, 1.0f);
    harness.StepSeconds(1.7);
    EXPECT_FALSE(Shown(std::string(Popup) + "/Panel/Help Text"));
    EXPECT_TRUE(game::GameDataManager::CanShowRateUs());
    // Pressing the inactive button is not an answer: no event is sent and the asking flag stays
    // set.
    EXPECT_EQ(LastEvent("rate_us"), nullptr);
}

TEST_F(RateUs, ClosingAsksAgainADayLater)
{
    PastTheParade();
    Stars(2);
    ASSERT_TRUE(harness.Press("Close Button"));
    ExpectClosedIntoTheMainPanel();
    EXPECT_TRUE(game::GameDataManager::CanShowRateUs());
    const std::int64_t since =
        engine::DateTime::Now().ticks - game::GameDataManager::LastTimeRateUsFiveStarsDate().ticks;
    EXPECT_LT(since, 60 * engine::DateTime::TicksPerSecond);
    // Two stars were picked, yet closing reports 0, so a choice counts only through the rate
    // button.
    EXPECT_EQ(ParametersOf("rate_us").front(), "rate_result=0");
    // The flag still allows asking here, yet the popup is not due again right after the closing
    // date was stored.
    EXPECT_FALSE(game::LevelCompleteScreen::RateUsIsDue());
}

} // namespace
