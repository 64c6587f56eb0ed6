/*
 * Plays the shop through its own buttons on a level without enemies and checks what follows: tile
 * states, which buttons show, money, worn skin, sounds, analytics events and the skin sent to the
 * 3D preview. The fixture loads the level, lets the starting touch blocker go, then wraps the two
 * static preview actions so that the calls are recorded and still reach the scene. A typical test
 * sets the visit count or the locked skins, opens the shop with a given sum, presses a button, and
 * steps frames until the randomizer reveals its skin. Money, skins and the visit counter are
 * static game data, so their setup has to come before the opening that reads them.
 */
#include <cmath>
#include <set>

#include "engine/core/scene.h"
#include "framework/core/bus_events.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/services/game_currency_manager.h"
#include "game/rigs/hands_rig.h"
#include "game/ui/current_skin_controller.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/preview_skin_for_shop.h"
#include "game/ui/shop_manager.h"
#include "game/ui/shop_skin_tile.h"
#include "game/ui/ui_burst_effect.h"
#include "tests/game/ui/screens_fixture.h"

namespace
{

using game::GameDataManager;
using game::HandsRarityType;
using game::ShopManager;
using testsupport::ScreensTest;

/// The shop of the real game from the menu's button, on a level with nothing to fight.
class Shop : public ScreensTest
{
protected:
    static constexpr const char* Root = "Main Menu/Shop";
    static constexpr int Courier = 0; // the first common skin, owned from the start
    static constexpr int Frost = 14;  // an epic skin

    // The level is loaded before the preview actions are wrapped, because the wrappers capture the
    // handlers the scene has connected by then. Wrapping first would forward to whatever stood
    // there before the load.
    void SetUp() override
    {
        Load(0);
        harness.StepSeconds(0.6); // the touch blocker of the scene's start is down
        // What the shop asks of the 3D preview, recorded on the way to the preview the scene connected.
        game::PreviewSkinForShop::ShowSkinPreviewAction =
            [this, show = game::PreviewSkinForShop::ShowSkinPreviewAction](bool shown)
        {
            // Recorded before it is passed on, so the flag holds the shop's request whatever the
            // preview makes of it.
            previewShown = shown;
            show(shown);
        };
        game::PreviewSkinForShop::UpdateSkinPreviewAction =
            [this, update = game::PreviewSkinForShop::UpdateSkinPreviewAction](int skin)
        {
            previewSkin = skin;
            update(skin);
        };
    }
    // The wrappers are stored in static members and capture this fixture, so they have to be
    // dropped before the fixture is destroyed; a later call would otherwise write into a dead
    // object.
    void TearDown() override { game::PreviewSkinForShop::ResetForTests(); }

    // Sets the money before the press, so the shop opens with its buttons already judged against
    // that sum, then runs a frame to let the opening settle. Each call counts as a visit: with a
    // counter of 3 it makes the fourth. A failed ASSERT here leaves only this helper, and the
    // calling test goes on.
    void Open(float money)
    {
        vantrel::GameCurrencyManager::SetCurrencyAmount(money);
        ASSERT_TRUE(harness.Press("Shop Button"));
        harness.StepFrames(1);
    }
    // Steps no further frame, so the checks that follow see the shop as the press itself left it.
    void Leave() { ASSERT_TRUE(harness.Press("Return Button")); }

    static ShopManager& Manager() { return *Get<ShopManager>(Root); }
    // The index is the skin's place in GameDataManager::Hands(), which the tiles share: Tile(14)
    // is Frost. An index outside the list, -1 included, throws from at() instead of reading past
    // the end.
    static game::ShopSkinTile& Tile(int skin) { return *Manager().AllSkins().at(std::size_t(skin)).Get(); }
    // Looks at the part's own active flag and not at its parents, so tiles on a closed tab can be
    // checked too. A part that doesn't exist counts as hidden, which means that a false result
    // alone doesn't prove the name is right.
    static bool TileShown(int skin, const char* part)
    {
        const engine::Node* node = Tile(skin).GetNode()->FindChild(part);
        return node && node->ActiveSelf();
    }
    static bool Owned(int skin) { return GameDataManager::Hands()[std::size_t(skin)].Unlocked(); }
    // Builds a full node path; the button may itself be a path. Page("Common", "Open Common
    // Button/Price") gives "Main Menu/Shop/Common/Open Common Button/Price".
    static std::string Page(const char* page, const char* button)
    {
        return std::string(Root) + "/" + page + "/" + button;
    }

    /// Which of the shop's open and unlock buttons show, by name.
    static std::set<std::string> ShownButtons()
    {
        // Tries each of the nine names on all three pages and skips the pairs that have no node.
        // The own active flag is read, so buttons on closed tabs count as well: a single result
        // can hold a common and a rare button although one page is open at a time.
        std::set<std::string> shown;
        for (const char* page : {"Common", "Rare", "Epic"})
        {
            for (const char* name :
                 {"Open Common Button", "Open Common Button Inactive", "Open Common For Video Button",
                  "Open Rare Button", "Open Rare Button Inactive", "Open Rare For Video Button", "Unlock Epic Button",
                  "Unlock Epic Button Inactive", "Watch Text"})
            {
                const engine::Node* node = Find(Page(page, name));
                if (node && node->ActiveSelf())
                {
                    shown.insert(name);
                }
            }
        }
        return shown;
    }

    /// Runs until the randomizer has revealed its skin; the game time it took from now.
    double RunRandomizer()
    {
        // Time is counted from this call, not from the press that started the randomizer. Callers
        // add the frames already run, and get 0 if nothing is running.
        const double start = harness.GetSession().GetRuntime().GetClock().gameTime;
        // Gives up after 600 frames, ten seconds at 60 a second, so a randomizer that never ends
        // fails the expectation below instead of hanging the test.
        for (int i = 0; i < 60 * 10 && Manager().RandomizerRunning(); ++i)
        {
            harness.StepFrames(1);
        }
        EXPECT_FALSE(Manager().RandomizerRunning());
        return harness.GetSession().GetRuntime().GetClock().gameTime - start;
    }

    bool previewShown = false;
    // -1 until the shop first asks for a skin, so an index of 0 is proof of a real request for the
    // first skin.
    int previewSkin = -1;
};

TEST_F(Shop, TheMenuButtonOpensTheShopWithTheBadgeWhenASkinIsAffordable)
{
    // One coin on either side of the first common price of 100. The badge is checked with no frame
    // in between, so it has to follow the money change itself.
    vantrel::GameCurrencyManager::SetCurrencyAmount(99.0f);
    EXPECT_TRUE(Shown("Main Menu/Main Screen/Shop Button"));
    EXPECT_FALSE(Shown("Main Menu/Main Screen/Shop Button/Shop Notification"));
    vantrel::GameCurrencyManager::SetCurrencyAmount(100.0f);
    EXPECT_TRUE(Shown("Main Menu/Main Screen/Shop Button/Shop Notification"));

    ClearPlays();
    Open(100.0f);
    EXPECT_TRUE(Shown(Root));
    EXPECT_FALSE(Shown("Main Menu/Main Screen")) << "the menu under the preview's window is out of sight";
    EXPECT_TRUE(Shown(std::string(Root) + "/Common"));
    EXPECT_FALSE(Shown(std::string(Root) + "/Rare"));
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 1);
    EXPECT_EQ(PlaysOf(GameDataManager::ButtonAudio), 1) << "the shop button's click; the common tab is silent";
    EXPECT_TRUE(previewShown);
    EXPECT_EQ(previewSkin, Courier);
    // With Courier owned from the start, eight common tiles leave seven locked ones, the number of
    // candidates the randomizer tests count on.
    EXPECT_EQ(Manager().TilesOf(HandsRarityType::Common).size(), 8u);
    EXPECT_EQ(Manager().TilesOf(HandsRarityType::Rare).size(), 5u);
    EXPECT_EQ(Manager().TilesOf(HandsRarityType::Epic).size(), 4u);
    EXPECT_EQ(TextOf(Page("Common", "Open Common Button/Price")), "100");

    ASSERT_TRUE(harness.Press("Common Tab"));
    EXPECT_EQ(PlaysOf(GameDataManager::ButtonAudio), 2) << "a tap on the common tab clicks";
    Leave();
    EXPECT_FALSE(Shown(Root));
    EXPECT_TRUE(Shown("Main Menu/Main Screen"));
    EXPECT_FALSE(previewShown);
}

TEST_F(Shop, ButtonStatesFollowMoneyPricesAndTheVideoOffer)
{
    // The video has to be ready first, or the last two cases couldn't offer their video buttons.
    WaitForRewardedVideo();
    struct Case
    {
        float money;
        int visitsBefore;
        std::set<std::string> shown;
    };
    // At 99 neither price is met, at 100 only the common one, at 200 both. Three earlier visits
    // make this the fourth, and the video buttons then take the place of the buying ones even with
    // enough money; the tenth visit with no money shows the same, so the offer holds from the
    // fourth visit on. No epic skin is picked, so the epic page keeps its text in every case.
    const Case cases[] = {
        {99.0f, 0, {"Open Common Button Inactive", "Open Rare Button Inactive", "Watch Text"}},
        {100.0f, 0, {"Open Common Button", "Open Rare Button Inactive", "Watch Text"}},
        {200.0f, 2, {"Open Common Button", "Open Rare Button", "Watch Text"}},
        {200.0f, 3, {"Open Common For Video Button", "Open Rare For Video Button", "Watch Text"}},
        {0.0f, 9, {"Open Common For Video Button", "Open Rare For Video Button", "Watch Text"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("money " + std::to_string(c.money) + ", visit " + std::to_string(c.visitsBefore + 1));
        // Set anew for each case, since the openings before it have moved the counter and leaving
        // after a video offer resets it.
        GameDataManager::SetOpenShopCounter(c.visitsBefore);
        Open(c.money);
        EXPECT_EQ(ShownButtons(), c.shown);
        // Pressed here and not through Leave(), so a failure ends the test at once. The shop must
        // be closed for the next Open() to count as another visit.
        ASSERT_TRUE(harness.Press("Return Button"));
    }
}

TEST_F(Shop, TheFourthShowingOffersVideosAndLeavingStartsTheCountAgain)
{
    WaitForRewardedVideo();
    for (int visit = 1; visit <= 4; ++visit)
    {
        SCOPED_TRACE("visit " + std::to_string(visit));
        Open(1000.0f);
        EXPECT_EQ(Shown(Page("Common", "Open Common For Video Button")), visit == 4);
        EXPECT_EQ(Shown(Page("Common", "Open Common Button")), visit != 4);
        Leave();
        // Leaving keeps the count after visits 1 to 3 and clears it after the fourth, whether or
        // not a video was watched.
        EXPECT_EQ(GameDataManager::OpenShopCounter(), visit == 4 ? 0 : visit);
    }
    Open(1000.0f);
    EXPECT_TRUE(Shown(Page("Common", "Open Common Button"))) << "the offer waits for the fourth visit from now";
}

TEST_F(Shop, BuyingForMoneyChargesThePriceAndTheRandomizerRevealsTheLastTileLit)
{
    // 150 pays the price of 100 and leaves 50, which is below the next price of 200. That is why
    // the inactive button is expected at the end.
    Open(150.0f);
    ClearPlays();
    ASSERT_TRUE(harness.Press("Open Common Button"));
    ASSERT_TRUE(Manager().RandomizerRunning());
    EXPECT_TRUE(game::DeactivateTouchManager::IsTouchBlocked());
    // One guard is enough: the button may be disabled, or it may be enabled while the manager
    // refuses the click.
    EXPECT_FALSE(Interactable(Page("Common", "Open Common Button")) && Manager().CanClickOnOpenButton());
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 50.0f);
    // The skin is drawn, paid for and worn at the press; the randomizer only plays out a result
    // that is already fixed. This index can therefore be kept and compared after the reveal.
    const int opened = GameDataManager::CurrentSkinIndex();
    EXPECT_NE(opened, Courier) << "worn at once";
    // The event numbers skins from one, while the index starts at zero: index 3 is reported as
    // skin_4.
    EXPECT_EQ(ParametersOf("skin_unlock"),
              (std::vector<std::string>{"skin_type=gloves", "skin_rarity=common", "unlock_type=random_currency",
                                        "skin_name=skin_" + std::to_string(opened + 1)}));
    EXPECT_TRUE(TileShown(opened, "Locked")) << "the tiles keep the old state until the reveal";

    RunRandomizer();
    EXPECT_EQ(PlaysOf(GameDataManager::RandomizerAudio), 7) << "every locked common skin lit once";
    EXPECT_EQ(PlaysOf(GameDataManager::OpenSkinAudio), 1);
    EXPECT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
    EXPECT_TRUE(TileShown(opened, "Skin Image"));
    EXPECT_FALSE(TileShown(opened, "Locked"));
    EXPECT_FALSE(TileShown(opened, "Outline"));
    EXPECT_TRUE(Tile(opened).GetLinks().vfxOpenSkin->IsPlaying());
    EXPECT_EQ(previewSkin, opened);
    // Goes from the player's skin controller down to its hands, so the check reads the rig in the
    // level and not the model in the shop's preview.
    const game::HandsRig* hands = engine::Scene::Current()
                                      .FindComponents<game::CurrentSkinController>()
                                      .front()
                                      ->GetNode()
                                      ->GetComponentInChildren<game::HandsRig>();
    EXPECT_EQ(hands->MeshName(), GameDataManager::Hands()[std::size_t(opened)].HandsMesh()) << "the player wears it";
    EXPECT_EQ(hands->GloveMaterial()->Color(), GameDataManager::Hands()[std::size_t(opened)].Materials()[0].Color);
    // One common skin bought raises the price from 100 to 200.
    EXPECT_EQ(TextOf(Page("Common", "Open Common Button Inactive/Price")), "200");
    EXPECT_TRUE(Shown(Page("Common", "Open Common Button Inactive")));

    // Wearing the first skin again, then tapping the worn tile: sound and haptic, nothing else.
    int changes = 0;
    // Added after the purchase, so the purchase itself isn't counted. Going back to Courier makes
    // it 1, and neither the tap on the worn tile nor the one on the locked tile may raise it.
    GameDataManager::ChangeSkinAction.Add([&changes] { ++changes; });
    ASSERT_TRUE(harness.Press("Skin Courier"));
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), Courier);
    EXPECT_EQ(previewSkin, Courier);
    ClearPlays();
    ASSERT_TRUE(harness.Press("Skin Courier"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PlaysOf(GameDataManager::SkinButtonAudio), 1);
    const int locked = GameDataManager::LockedCommonSkins().front();
    ASSERT_TRUE(harness.Press("Skin " + GameDataManager::Hands()[std::size_t(locked)].Name()));
    EXPECT_EQ(changes, 1) << "a locked tile does nothing";
}

TEST_F(Shop, OneLockedCommonSkinLeftIsLitAloneAfterATenthOfASecondAndMoneyEqualToThePriceBuysIt)
{
    // Unlocks skins 1 to 6; with Courier owned, skin 7 is the only common one left.
    for (int skin = 1; skin < 7; ++skin)
    {
        GameDataManager::UnlockSkin(skin);
    }
    // Fixes the worn skin at Courier, so an index of 7 further down can come only from the
    // purchase.
    GameDataManager::ChangeSkin(Courier);
    ASSERT_EQ(GameDataManager::LockedCommonSkins(), std::vector<std::int32_t>{7});
    // Six skins opened beyond the first raise the price by 100 each: 100 + 6 * 100 = 700.
    Open(700.0f);
    ASSERT_TRUE(Shown(Page("Common", "Open Common Button"))) << "money equal to the price buys";
    ASSERT_TRUE(harness.Press("Open Common Button"));
    harness.StepFrames(4);
    EXPECT_TRUE(Manager().RandomizerRunning());
    EXPECT_TRUE(TileShown(7, "Locked"));
    // Five frames have already run, one in the press and four stepped above. A tenth of a second
    // is six frames, so the randomizer has one frame left.
    EXPECT_NEAR(RunRandomizer() + 5.0 / 60.0, 0.1, 1e-6);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 7);
    EXPECT_TRUE(TileShown(7, "Skin Image"));
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 0.0f);
    // With the locked list empty both buttons go, the inactive one too, so this isn't the picture
    // of a player short of money.
    EXPECT_FALSE(Shown(Page("Common", "Open Common Button"))) << "no common skin left to open";
    EXPECT_FALSE(Shown(Page("Common", "Open Common Button Inactive")));
}

TEST_F(Shop, TheRandomizerTakesOneSecondForFiveCandidatesAndThreeAndAQuarterForTen)
{
    // Three more common skins for the test, so that ten are locked.
    std::vector<game::HandsData>& hands = GameDataManager::Hands();
    // Each copy keeps the rarity and state of skin 1 and gets a name of its own. It is copied out
    // first, because growing the vector may move its elements. The index added to the locked list
    // is the place the copy has just taken, and all this happens before the shop is opened.
    for (int i = 0; i < 3; ++i)
    {
        game::HandsData extra = hands[1];
        extra.SetName("Extra " + std::to_string(i));
        hands.push_back(extra);
        GameDataManager::LockedCommonSkins().push_back(std::int32_t(hands.size() - 1));
    }
    Open(300.0f);
    ASSERT_TRUE(harness.Press("Rare Tab"));
    ClearPlays();
    // The press runs one frame after the click, and the reveal comes in the frame its last wait ends.
    ASSERT_TRUE(harness.Press("Open Rare Button"));
    // One second is 60 frames: the press accounts for the first and RunRandomizer() counts the
    // other 59.
    EXPECT_NEAR(RunRandomizer() + 1.0 / 60.0, 1.0, 1e-6);
    EXPECT_EQ(PlaysOf(GameDataManager::RandomizerAudio), 5);

    ASSERT_TRUE(harness.Press("Common Tab"));
    // The rare skin has been paid for out of the 300, so the sum is set again, and the frame after
    // it lets the buttons catch up before the press.
    vantrel::GameCurrencyManager::SetCurrencyAmount(200.0f);
    harness.StepFrames(1);
    ClearPlays();
    ASSERT_TRUE(harness.Press("Open Common Button"));
    // Seven shipped skins and three added ones make ten candidates. 3.25 seconds are 195 frames,
    // 194 of them counted by RunRandomizer().
    EXPECT_NEAR(RunRandomizer() + 1.0 / 60.0, 3.25, 1e-6);
    EXPECT_EQ(PlaysOf(GameDataManager::RandomizerAudio), 10);
}

TEST_F(Shop, OpeningForAVideoChargesNothingResetsTheCountAndSendsRandomAds)
{
    WaitForRewardedVideo();
    // Opening raises this to 4, which brings the video offer. The 40 coins don't reach any price,
    // so the skin can't have been bought.
    GameDataManager::SetOpenShopCounter(3);
    Open(40.0f);
    ASSERT_TRUE(harness.Press("Open Common For Video Button"));
    // Touches are blocked from the press on, while the video still plays, and not just from the
    // start of the randomizer.
    EXPECT_TRUE(game::DeactivateTouchManager::IsTouchBlocked());
    FinishVideo(true);
    // A watched video clears the count at once, without waiting for the player to leave the shop.
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 0);
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 40.0f);
    const int opened = GameDataManager::CurrentSkinIndex();
    EXPECT_EQ(GameDataManager::Hands()[std::size_t(opened)].GetHandsRarityType(), HandsRarityType::Common);
    EXPECT_EQ(ParametersOf("skin_unlock"),
              (std::vector<std::string>{"skin_type=gloves", "skin_rarity=common", "unlock_type=random_ads",
                                        "skin_name=skin_" + std::to_string(opened + 1)}));
    RunRandomizer();
    EXPECT_TRUE(Owned(opened));
    EXPECT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
}

TEST_F(Shop, AVideoClosedEarlyChangesNothingButGivesTouchesBack)
{
    WaitForRewardedVideo();
    GameDataManager::SetOpenShopCounter(3);
    Open(40.0f);
    ASSERT_TRUE(harness.Press("Rare Tab"));
    ASSERT_TRUE(harness.Press("Open Rare For Video Button"));
    FinishVideo(false);
    EXPECT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
    EXPECT_FALSE(Manager().RandomizerRunning());
    // The count stays at 4, so the offer is still there for another try; it takes a finished video
    // or leaving the shop to clear it.
    EXPECT_EQ(GameDataManager::OpenShopCounter(), 4);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), Courier);
    EXPECT_EQ(GameDataManager::LockedRareSkins().size(), 5u);
    EXPECT_EQ(LastEvent("skin_unlock"), nullptr);
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 40.0f);
}

TEST_F(Shop, AnEpicSkinIsPickedByItsTileAndUnlockedForAVideo)
{
    WaitForRewardedVideo();
    Open(0.0f);
    ASSERT_TRUE(harness.Press("Epic Tab"));
    EXPECT_TRUE(TileShown(Frost, "Adv"));
    EXPECT_TRUE(TileShown(Frost, "Skin Image")) << "epic skins show from the start";
    // With no money on a first visit, the common and rare pages keep their inactive buttons
    // throughout. They stay in every set below although the epic tab is open.
    const std::set<std::string> shortOfMoney{"Open Common Button Inactive", "Open Rare Button Inactive"};
    // Adds the epic page's one visible item to a copy, so the shared set stays as it is between
    // checks.
    auto with = [&shortOfMoney](const char* name)
    {
        std::set<std::string> shown = shortOfMoney;
        shown.insert(name);
        return shown;
    };
    EXPECT_EQ(ShownButtons(), with("Watch Text"));
    ASSERT_TRUE(harness.Press("Skin Frost"));
    EXPECT_EQ(ShopManager::CurrentSelectedOpenedEpicSkinIndex, Frost);
    EXPECT_TRUE(TileShown(Frost, "Outline"));
    // The pick swaps the text for the unlock button; dropping the pick would swap them back.
    EXPECT_EQ(ShownButtons(), with("Unlock Epic Button"));
    ASSERT_TRUE(harness.Press("Skin Frost"));
    EXPECT_EQ(ShopManager::CurrentSelectedOpenedEpicSkinIndex, -1) << "a second tap drops the pick";
    ASSERT_TRUE(harness.Press("Skin Frost"));

    // Taken after opening, to show that an epic video leaves the visit count alone, unlike a video
    // for a random skin.
    const int visits = GameDataManager::OpenShopCounter();
    ASSERT_TRUE(harness.Press("Unlock Epic Button"));
    FinishVideo(true);
    EXPECT_TRUE(Owned(Frost));
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), Frost);
    EXPECT_EQ(ShopManager::CurrentSelectedOpenedEpicSkinIndex, -1);
    EXPECT_FALSE(TileShown(Frost, "Adv"));
    EXPECT_EQ(GameDataManager::OpenShopCounter(), visits);
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 100) << "epic skins leave the prices alone";
    EXPECT_EQ(ParametersOf("skin_unlock"), (std::vector<std::string>{"skin_type=gloves", "skin_rarity=epic",
                                                                     "unlock_type=specific_ads", "skin_name=skin_15"}));
    EXPECT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
    EXPECT_EQ(previewSkin, Frost);
}

TEST_F(Shop, UnlockingEverySkinRefreshesEveryTileAndCutsARandomizerShortWithTouchesBack)
{
    Open(100.0f);
    ASSERT_TRUE(harness.Press("Open Common Button"));
    // Long enough for the randomizer to be under way and well short of its end with seven
    // candidates, so the event has something to interrupt.
    harness.StepSeconds(0.3);
    ASSERT_TRUE(Manager().RandomizerRunning());
    // The effects are checked with no frame in between, so the shop has to stop the randomizer and
    // refresh its tiles while the event is being published.
    vantrel::PubSubManager::Publish(vantrel::UnlockAllSkinsEvent{});
    EXPECT_FALSE(Manager().RandomizerRunning());
    EXPECT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
    // Goes over tiles of all three rarities, including the one that was being lit when the
    // randomizer stopped, so no outline may be left behind.
    for (std::size_t skin = 0; skin < GameDataManager::Hands().size(); ++skin)
    {
        SCOPED_TRACE(GameDataManager::Hands()[skin].Name());
        EXPECT_TRUE(TileShown(int(skin), "Skin Image"));
        EXPECT_FALSE(TileShown(int(skin), "Locked"));
        EXPECT_FALSE(TileShown(int(skin), "Adv"));
        EXPECT_FALSE(TileShown(int(skin), "Outline"));
    }
    // The locked lists keep their contents until the next launch: the buy button can still show.
    vantrel::GameCurrencyManager::SetCurrencyAmount(1000.0f);
    harness.StepFrames(1);
    EXPECT_TRUE(Shown(Page("Common", "Open Common Button")));
}

} // namespace
