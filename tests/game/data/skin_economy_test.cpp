/*
 * Checks how skins are bought, priced and worn, when the shop shows its badge, and how special
 * skins are offered, drawn and ended. The fixture resets the three static managers and records the
 * skin_unlock events, but each test calls Initialize itself, because one of them has to replace
 * the content first. The tests then unlock or activate skins and compare the manager's lists,
 * prices and indexes with the save store and the recorded events.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "framework/core/save_manager.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/game_currency_manager.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using game::GameDataManager;
using vantrel::SaveManager;

/// The real content, launched on a fresh store; skin_unlock events recorded.
class SkinEconomy : public testsupport::GameDataTest
{
protected:
    SkinEconomy()
    {
        GameDataManager::ResetForTests();
        vantrel::GameCurrencyManager::ResetForTests();
        vantrel::AnalyticsManager::ResetForTests();
        vantrel::AnalyticsManager::Subscribe<vantrel::IAppMetricaEvent>(
            [this](const vantrel::IAppMetricaEvent& event)
            {
                if (const auto* unlock = dynamic_cast<const vantrel::Skin_unlockEvent*>(&event))
                {
                    unlocks.push_back(*unlock);
                }
            });
    }
    // The analytics subscription points at this fixture, so it is removed here while the vector it
    // writes to still exists.
    ~SkinEconomy() override
    {
        GameDataManager::ResetForTests();
        vantrel::GameCurrencyManager::ResetForTests();
        vantrel::AnalyticsManager::ResetForTests();
    }

    // Scans the hands in order and returns the index of the first one with the given rarity. That
    // index is what UnlockSkin takes. It returns -1 if there is none, which UnlockSkin reports as
    // an error.
    static std::int32_t FirstOf(game::HandsRarityType rarity)
    {
        const auto& hands = GameDataManager::Hands();
        for (std::size_t i = 0; i < hands.size(); ++i)
        {
            if (hands[i].GetHandsRarityType() == rarity)
            {
                return std::int32_t(i);
            }
        }
        return -1;
    }

    // Recorded in the order of sending, so back() is the latest unlock.
    std::vector<vantrel::Skin_unlockEvent> unlocks;
};

TEST_F(SkinEconomy, BuyingACommonSkinRaisesThePriceAndWearsIt)
{
    GameDataManager::Initialize();
    int changes = 0;
    GameDataManager::ChangeSkinAction.Add([&changes] { ++changes; });
    // Prices grow with the number of counted skins. A fresh store counts one, giving 100 and 200;
    // after one purchase the count is 2 and the prices are 200 and 400.
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 100);
    EXPECT_EQ(GameDataManager::GetPriceForRareSkin(), 200);
    GameDataManager::UnlockSkin(3);
    EXPECT_EQ(GameDataManager::unlockedSkinsCount, 2);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 3);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentSkinIndex", 0), 3);
    // The flag's key is built from the skin's name and not from its index.
    EXPECT_TRUE(SaveManager::Load<bool>("Unlocked" + GameDataManager::Hands()[3].Name(), false));
    EXPECT_EQ(std::count(GameDataManager::LockedCommonSkins().begin(), GameDataManager::LockedCommonSkins().end(), 3),
              0);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 200);
    EXPECT_EQ(GameDataManager::GetPriceForRareSkin(), 400);
}

// An epic skin leaves its own list, raises its own action and is worn at once, but it does not
// count towards the prices.
TEST_F(SkinEconomy, UnlockingAnEpicSkinLeavesThePricesAlone)
{
    GameDataManager::Initialize();
    int epicUnlocks = 0;
    GameDataManager::UnlockEpicSkinAction.Add([&epicUnlocks] { ++epicUnlocks; });
    const std::int32_t epic = FirstOf(game::HandsRarityType::Epic);
    const std::size_t epicsBefore = GameDataManager::OpenedAndLockedEpicSkins().size();
    GameDataManager::UnlockSkin(epic);
    EXPECT_EQ(GameDataManager::OpenedAndLockedEpicSkins().size(), epicsBefore - 1);
    EXPECT_EQ(epicUnlocks, 1);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), epic);
    EXPECT_EQ(GameDataManager::GetPriceForCommonSkin(), 100);
    EXPECT_FALSE(GameDataManager::AllSkinsOpened());
}

TEST_F(SkinEconomy, AllSkinsOpenedOnlyOnceCommonAndRareAreAllOwned)
{
    GameDataManager::Initialize();
    // The loop runs over a copy, because UnlockSkin removes the index from the very list that is
    // being walked; iterating over the original would leave its iterators invalid. The rare skins
    // below are handled in the same way.
    for (const std::int32_t index : std::vector<std::int32_t>(GameDataManager::LockedCommonSkins()))
    {
        GameDataManager::UnlockSkin(index);
    }
    EXPECT_FALSE(GameDataManager::AllSkinsOpened()) << "rare skins are still locked";
    // The purchases above have raised the prices, so the amount is large enough for money not to
    // decide the result; only the skins still locked do.
    vantrel::GameCurrencyManager::SetCurrencyAmount(1e6f);
    EXPECT_TRUE(GameDataManager::CheckNotificationForShop());
    for (const std::int32_t index : std::vector<std::int32_t>(GameDataManager::LockedRareSkins()))
    {
        GameDataManager::UnlockSkin(index);
    }
    EXPECT_TRUE(GameDataManager::AllSkinsOpened());
    EXPECT_TRUE(SaveManager::Load<bool>("AllSkinsOpened", false));
    EXPECT_FALSE(GameDataManager::CheckNotificationForShop()) << "nothing left to buy, whatever the money";
}

TEST_F(SkinEconomy, ShopBadgeComparesTheMoneyWithEachPrice)
{
    GameDataManager::Initialize();
    struct Case
    {
        float money;
        bool badge;
    };
    // A price is met when the money equals it: 99 is too little for the first common skin and 100
    // is enough.
    for (const Case c : {Case{99.0f, false}, Case{100.0f, true}, Case{0.0f, false}})
    {
        vantrel::GameCurrencyManager::SetCurrencyAmount(c.money);
        EXPECT_EQ(GameDataManager::CheckNotificationForShop(), c.badge) << c.money;
    }
    // The accessor returns a reference to the manager's own list, so this empties it without
    // unlocking anything. The count of owned skins stays at 1, which keeps the rare price at 200.
    GameDataManager::LockedCommonSkins().clear();
    vantrel::GameCurrencyManager::SetCurrencyAmount(199.0f);
    EXPECT_FALSE(GameDataManager::CheckNotificationForShop()) << "only a rare skin is left, at 200";
    vantrel::GameCurrencyManager::SetCurrencyAmount(200.0f);
    EXPECT_TRUE(GameDataManager::CheckNotificationForShop());

    GameDataManager::OpenShop();
    GameDataManager::OpenShop();
    EXPECT_EQ(SaveManager::Load<std::int32_t>("OpenShopCounter", 0), 2);
    GameDataManager::ResetOpenShopCounter();
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(SaveManager::Load<std::int32_t>("OpenShopCounter", -1), 0);
}

TEST_F(SkinEconomy, SpecialEnemySkinIsOfferedOnceAtItsTargetAndStaysUntilCompleted)
{
    GameDataManager::Initialize();
    // Level 5 is the first target for the enemy skin on a fresh store.
    GameDataManager::SetCurrentLevel(5);
    // The check is not a plain query: when it answers true it also moves the target on by ten
    // levels, here from 5 to 15, and saves it. That is why the same question at level 5 gets false
    // further down.
    EXPECT_TRUE(GameDataManager::CheckLevelForSpecialEnemySkin());
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TargetLevelForSpecialEnemySkin", 0), 15);
    GameDataManager::ActivateSpecialEnemySkin();
    const std::int32_t drawn = GameDataManager::CurrentSpecialEnemySkinIndex();
    // The index is drawn at random, so only its range can be checked. These checks are fatal,
    // since the lines below build on a valid index.
    ASSERT_GE(drawn, 0);
    ASSERT_LT(drawn, std::int32_t(GameDataManager::SpecialEnemySkins().size()));
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentSpecialEnemySkinIndex", -1), drawn);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].Skin_type, "enemy_body");
    EXPECT_EQ(unlocks[0].Skin_rarity, "common");
    EXPECT_EQ(unlocks[0].Unlock_type, "random_ads");
    // Reported names count from one, so index 0 is "skin_1".
    EXPECT_EQ(unlocks[0].Skin_name, "skin_" + std::to_string(drawn + 1));

    EXPECT_FALSE(GameDataManager::CheckLevelForSpecialEnemySkin()) << "level 5 again after failing it";
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), drawn);
    // The rope skin has a target of its own, level 7. Completing that level ends both special
    // skins, including the enemy skin drawn at level 5.
    GameDataManager::SetCurrentLevel(7);
    EXPECT_TRUE(GameDataManager::CheckLevelForSpecialRopeSkin());
    GameDataManager::ActivateSpecialRopeSkin();
    EXPECT_EQ(unlocks.back().Skin_type, "special_rope");
    GameDataManager::LevelComplete();
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), -1);
    EXPECT_EQ(GameDataManager::CurrentSpecialRopeSkinIndex(), -1);
}

TEST_F(SkinEconomy, OneSpecialSkinAssetAlwaysDrawsIndexZeroAndNoneIsAnError)
{
    log.ExpectErrors();
    // The scratch content has to be in place before Initialize loads the skins. It gets a single
    // enemy skin and no rope skin.
    UseScratchContent();
    WriteAsset("Special Enemy Skins/Only", R"({
        "SpecialSkinTexture": {"bottom": [0,0,0,1], "top": [1,1,1,1], "accent": [1,0,0,1], "shape": "stripes"},
        "SpecialSkinDeadTexture": {"bottom": [0,0,0,1], "top": [1,1,1,1], "accent": [1,0,0,1], "shape": "none"},
        "SpecialSkinPreview": {"bottom": [0,0,0,1], "top": [1,1,1,1], "accent": [1,0,0,1], "shape": "circle"}})");
    GameDataManager::Initialize();
    // Five draws, since a single one could give index 0 by luck if the range were wrong.
    for (int i = 0; i < 5; ++i)
    {
        GameDataManager::ActivateSpecialEnemySkin();
        EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), 0);
        EXPECT_EQ(unlocks.back().Skin_name, "skin_1");
    }
    // Drops earlier messages, so the text found below must come from the rope skin.
    log.Clear();
    GameDataManager::ActivateSpecialRopeSkin();
    EXPECT_EQ(GameDataManager::CurrentSpecialRopeSkinIndex(), -1);
    EXPECT_TRUE(log.Contains("No special skin of the kind \"special_rope\""));
    // The five events are those of the loop above; a draw that fails sends none.
    EXPECT_EQ(unlocks.size(), 5u) << "nothing reported";
}

TEST_F(SkinEconomy, AnUnknownSkinIndexIsAnErrorAndChangesNothing)
{
    log.ExpectErrors();
    GameDataManager::Initialize();
    // The number of hands is one past the last valid index, and -1 lies just before the first, so
    // both ends of the range are tried. Each call logs one error.
    GameDataManager::UnlockSkin(std::int32_t(GameDataManager::Hands().size()));
    GameDataManager::UnlockSkin(-1);
    EXPECT_EQ(log.Errors().size(), 2u);
    // Still the values of a fresh store: one skin counted and the first one worn.
    EXPECT_EQ(GameDataManager::unlockedSkinsCount, 1);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 0);
}

} // namespace
