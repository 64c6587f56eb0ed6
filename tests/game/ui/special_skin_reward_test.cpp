/*
 * Follows the special skin offer from the play button at levels 5 and 7 to the start of the level:
 * the panel with its buttons, the spinning wheel of cards, the skin that is drawn and its arrival
 * on the robots or the rope. The skin is chosen when the button is pressed, and the wheel then
 * turns to it, so the tests read the drawn index first and compare the spin and the textures with
 * it later. Time is advanced in frames of a sixtieth of a second, with checks just before and just
 * after the spin's end at 3.5 seconds. The last two tests cover ordinary skins on the player's
 * hands and in the shop's preview.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/reset_registry.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"
#include "framework/services/audio_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/data/material_factory.h"
#include "game/rigs/hands_rig.h"
#include "game/rigs/robot_rig.h"
#include "game/ui/current_skin_controller.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/preview_skin_for_shop.h"
#include "game/ui/preview_special_skin_reward.h"
#include "game/ui/special_skin_card.h"
#include "game/ui/special_skin_panel.h"
#include "tests/game/ui/screens_fixture.h"
#include "tests/support/expected_error_lines.h"

namespace
{

using game::GameDataManager;
using game::SpecialSkinType;
using testsupport::ScreensTest;
using vantrel::GameState;

class SpecialSkinReward : public ScreensTest
{
protected:
    static constexpr const char* Panel = "Main Menu/Special Skin Panel";
    static constexpr const char* Camera = "Game Scene/Player Look/Main Camera/";

    // Looked up again on each call, because loading a level replaces the scene and a kept pointer
    // would go stale. Gives null if the scene has no wheel or the node lacks the component.
    static game::PreviewSpecialSkinReward* Wheel()
    {
        engine::Node* node = app::GameHarness::FindNode(std::string(Camera) + "Special Skin Wheel");
        return node ? node->GetComponent<game::PreviewSpecialSkinReward>() : nullptr;
    }
    static bool PanelButton(const char* name) { return Shown(std::string(Panel) + "/" + name); }

    /// The level in the menu with `enemies` robots, play pressed.
    void PressPlayAt(int level, int enemies = 0)
    {
        // A fresh load puts the game back in the menu at that level. The recorded sounds are
        // cleared after it, so what is counted later starts with the press on play.
        Load(enemies, false, level);
        ClearPlays();
        ASSERT_TRUE(harness.Press("Play Button").Value());
        harness.StepFrames(1);
    }

    /// The angle the wheel's axis has turned through since the last call, following it frame by frame.
    struct TurnCounter
    {
        engine::Node* axis = nullptr;
        float last = 0.0f;
        float total = 0.0f;

        static float Yaw(const engine::Node* node)
        {
            // The heading of the turned forward axis, from -180 to 180 degrees. It jumps at the
            // half turn, which Sample() has to even out.
            const engine::Vec3 forward = node->LocalRotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
            return glm::degrees(std::atan2(forward.x, forward.z));
        }
        void Begin(engine::Node* node)
        {
            // Has to run before the first Sample(), which reads the axis and measures from this
            // angle.
            axis = node;
            last = Yaw(node);
        }
        void Sample()
        {
            float delta = Yaw(axis) - last;
            // Takes the shorter way round. From 170 to -170 degrees the raw difference is -340;
            // its nearest whole turn is -1, so adding 360 leaves the true 20. This holds as long
            // as the axis turns less than half a turn between two samples.
            delta -= 360.0f * std::round(delta / 360.0f);
            // Steps add up without their sign, so a wheel that swung back would show as a larger
            // total instead of cancelling out.
            total += std::abs(delta);
            last = Yaw(axis);
        }
    };

    /// Presses get skin and follows the spin to its end; returns the degrees turned (and, when asked, those turned
    /// by half the spin's time).
    float SpinAndCount(float* halfway = nullptr)
    {
        // Begins before the press, so whatever the wheel turns in the press's own frame is part of
        // the first sample.
        TurnCounter counter;
        counter.Begin(Wheel()->Root());
        EXPECT_TRUE(harness.Press("Get Skin Button").Value());
        // 240 frames are four seconds, past the end of the 3.5 second spin, so the total includes
        // the stop.
        for (int frame = 1; frame <= 60 * 4; ++frame)
        {
            harness.StepFrames(1);
            counter.Sample();
            // At 60 frames a second, 30 frames for each second of the spin are half its time.
            if (halfway && frame == int(game::SpecialSkinPanel::UnlockSeconds * 30.0f))
            {
                *halfway = counter.total;
            }
        }
        return counter.total;
    }

    /// The living textures of the level's robots.
    static std::vector<engine::TexturePtr> RobotTextures()
    {
        // Goes platform by platform and robot by robot, so two calls in the same level can be
        // compared place by place.
        std::vector<engine::TexturePtr> textures;
        for (const game::PlatformManager* platform : game::GameManager::CurrentLocation()->Platforms())
        {
            for (const game::EnemyController* enemy : platform->Enemies())
            {
                textures.push_back(enemy->Rig()->GetMaterial().MainTexture());
            }
        }
        return textures;
    }
    static engine::TexturePtr SpecialTexture(int index)
    {
        // The robots' textures are compared with this one, so the checks need the same entry to
        // give an equal handle each time. The index must be that of a drawn skin: the -1 that
        // means none would become a huge unsigned index.
        return game::MakeTexture(GameDataManager::SpecialEnemySkins()[std::size_t(index)].SpecialSkinTexture);
    }
    game::PlayerShootController* Shooter()
    {
        return harness.GetSession().GetRuntime().GetScene().FindComponents<game::PlayerShootController>().front();
    }
    game::HandsRig* PlayerHands()
    {
        // Gives null when the scene has no skin controller; otherwise the hands are searched for
        // below the first one.
        auto controllers = harness.GetSession().GetRuntime().GetScene().FindComponents<game::CurrentSkinController>();
        return controllers.empty() ? nullptr
                                   : controllers.front()->GetNode()->GetComponentInChildren<game::HandsRig>(true);
    }
};

TEST_F(SpecialSkinReward, PlayAtASpecialSkinLevelOpensThePanelInsteadOfStartingIt)
{
    struct Case
    {
        int level;
        SpecialSkinType type;
        const char* headline;
        const char* otherHeadline;
    };
    // The level picks the kind of offer, 5 for an enemy skin and 7 for a rope. Each case loads its
    // own level, so the panel of the first isn't open in the second.
    for (const Case c : {Case{5, SpecialSkinType::EnemySkin, "New Enemy Skin", "New Rope"},
                         Case{7, SpecialSkinType::RopeSkin, "New Rope", "New Enemy Skin"}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        PressPlayAt(c.level);
        // Play must be held back entirely: the state is still the menu and no start event has gone
        // out.
        EXPECT_EQ(harness.State(), GameState::Menu);
        EXPECT_EQ(LastEvent("level_start"), nullptr);
        EXPECT_TRUE(Shown(Panel));
        EXPECT_FALSE(Shown("Main Menu/Main Screen"));
        EXPECT_FALSE(Shown("Money Panel"));
        EXPECT_TRUE(Shown(std::string(Panel) + "/" + c.headline));
        EXPECT_FALSE(Shown(std::string(Panel) + "/" + c.otherHeadline));
        EXPECT_TRUE(PanelButton("Get Skin Button"));
        EXPECT_TRUE(PanelButton("No Thanks Button"));
        EXPECT_FALSE(PanelButton("Next Button"));
        ASSERT_NE(Wheel(), nullptr);
        EXPECT_TRUE(Wheel()->GetNode()->ActiveInHierarchy());
        EXPECT_EQ(Wheel()->Type(), c.type);
        // Card 0 stands out under the pointer; the others are greyed until the faces are shown.
        ASSERT_EQ(Wheel()->Cards().size(), 4u);
        EXPECT_EQ(Wheel()->Cards()[0].Get()->Tint(), engine::Vec4(1.0f));
        EXPECT_EQ(Wheel()->Cards()[1].Get()->Tint(), game::SpecialSkinCard::Grey);
        // The offer moved its level on at once.
        EXPECT_EQ(c.type == SpecialSkinType::EnemySkin ? GameDataManager::TargetLevelForSpecialEnemySkin()
                                                       : GameDataManager::TargetLevelForSpecialRopeSkin(),
                  c.level + 10);
    }
}

TEST_F(SpecialSkinReward, DecliningStartsTheLevelSilentlyAndTheOfferIsLost)
{
    PressPlayAt(5);
    // Drops the sounds from the press on play, so the single click counted below belongs to what
    // follows the refusal.
    ClearPlays();
    ASSERT_TRUE(harness.Press("No Thanks Button").Value());
    harness.StepFrames(1);
    EXPECT_EQ(harness.State(), GameState::Game);
    ASSERT_NE(LastEvent("level_start"), nullptr);
    EXPECT_EQ(PlaysOf(GameDataManager::ButtonAudio), 1); // the level start's own click only
    EXPECT_FALSE(Wheel()->GetNode()->ActiveInHierarchy());
    // -1 means that no special skin is taken. The target has still moved from 5 to 15, so the
    // offer doesn't come back at level 5.
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), -1);
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 15);
    // Back at level 5 (a failed attempt), play starts the level at once.
    PressPlayAt(5);
    EXPECT_EQ(harness.State(), GameState::Game);
}

TEST_F(SpecialSkinReward, GetSkinHidesBothButtonsAtOnceAndNextComesAfterThreeAndAHalfRealSeconds)
{
    PressPlayAt(5);
    // Slowed time must not hold next back: its wait is in real seconds.
    engine::Time::SetTimeScale(0.5f);
    ASSERT_TRUE(harness.Press("Get Skin Button").Value());
    // The buttons go within the frame of the press, so the player can't ask twice or decline while
    // the wheel turns.
    EXPECT_FALSE(PanelButton("Get Skin Button"));
    EXPECT_FALSE(PanelButton("No Thanks Button"));
    // The skin is already drawn and reported here, long before the wheel stops and shows it.
    EXPECT_GE(GameDataManager::CurrentSpecialEnemySkinIndex(), 0);
    ASSERT_NE(LastEvent("skin_unlock"), nullptr);
    // 204 frames and the one in the press come to 205, five short of the 210 in 3.5 seconds. The
    // nine below make 214. At half speed only about 1.8 seconds of game time have passed by then,
    // so a wait in game time would still be hiding the button.
    harness.StepFrames(int(3.4 * 60.0)); // real seconds: frames of the fixed frame time
    EXPECT_FALSE(PanelButton("Next Button"));
    harness.StepFrames(9);
    EXPECT_TRUE(PanelButton("Next Button"));
    // The time scale is global, so it is put back before the level starts.
    engine::Time::SetTimeScale(1.0f);
    ClearPlays();
    ASSERT_TRUE(harness.Press("Next Button").Value());
    harness.StepFrames(1);
    EXPECT_EQ(harness.State(), GameState::Game);
    EXPECT_EQ(PlaysOf(GameDataManager::ButtonAudio), 2); // next's click and the level start's
}

TEST_F(SpecialSkinReward, TheSpinIsOneTurnAndOnToTheDrawnCard)
{
    struct Case
    {
        int level;
        int skins; // 0: the shipped ones
    };
    // A single skin gives the smallest wheel: one card, a step of 360 degrees and a spin of
    // exactly one turn. The shipped lists cover a draw that can stop at a later card.
    for (const Case c : {Case{5, 1}, Case{5, 0}, Case{7, 1}, Case{7, 0}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", skins " + std::to_string(c.skins));
        // The offer at a level is used up once it has been shown, so each case starts from reset
        // game data and a new session. The save folders are save51, save50, save71 and save70, so
        // nothing saved by one case reaches the next.
        engine::ResetRegistry::ResetAll();
        harness.Close();
        app::GameHarness::Settings settings;
        settings.saveDir = dir.Path() / ("save" + std::to_string(c.level) + std::to_string(c.skins));
        settings.stateDir = dir.Path() / "state";
        ASSERT_TRUE(harness.Open(settings));
        if (c.skins == 1)
        {
            // The lists are cut to their first entry before play is pressed, because the wheel
            // gets one card for each skin in its list.
            GameDataManager::SetSpecialEnemySkins({GameDataManager::SpecialEnemySkins().front()});
            GameDataManager::SetSpecialRopeSkins({GameDataManager::SpecialRopeSkins().front()});
        }
        PressPlayAt(c.level);
        const bool enemy = c.level == 5;
        const std::size_t count =
            enemy ? GameDataManager::SpecialEnemySkins().size() : GameDataManager::SpecialRopeSkins().size();
        ASSERT_EQ(Wheel()->Cards().size(), count);
        // The rope's taller cards stand on a raised axis.
        EXPECT_NEAR(Wheel()->Root()->LocalPosition().y, enemy ? 0.0f : game::PreviewSpecialSkinReward::RopeRaise,
                    1e-5f);
        EXPECT_FLOAT_EQ(Wheel()->Step(), 360.0f / float(count));
        float halfway = 0.0f;
        const float turned = SpinAndCount(&halfway);
        const int drawn =
            enemy ? GameDataManager::CurrentSpecialEnemySkinIndex() : GameDataManager::CurrentSpecialRopeSkinIndex();
        // One whole turn and then one step for each card before the drawn one. With four cards a
        // step is 90 degrees, so index 2 ends at 360 + 2 * 90 = 540.
        EXPECT_NEAR(turned, 360.0f + Wheel()->Step() * float(drawn), 0.5f);
        // Slowing down to the stop (out-cubic): seven eighths of the way in half the time.
        EXPECT_NEAR(halfway / turned, 0.875f, 0.01f);
        // The drawn card stands in front, on the centre line, its face shown in full colour.
        game::SpecialSkinCard* card = Wheel()->Cards()[std::size_t(drawn)].Get();
        EXPECT_NEAR(card->HorizontalPosition(), 0.0f, 1e-3f);
        // Measured in the camera's space, where a smaller z is nearer. The drawn card is in the
        // list too and passes against itself, as the comparison allows equality.
        for (const auto& other : Wheel()->Cards())
        {
            const engine::Vec3 inCamera =
                engine::Camera::Main()->GetNode()->InverseTransformPoint(other.Get()->GetNode()->Position());
            const engine::Vec3 front =
                engine::Camera::Main()->GetNode()->InverseTransformPoint(card->GetNode()->Position());
            EXPECT_LE(front.z, inCamera.z + 1e-3f);
        }
        EXPECT_EQ(card->Tint(), engine::Vec4(1.0f));
        // The face has to come from the list of the offer's own kind, enemy skins at level 5 and
        // ropes at level 7.
        const auto& preview = enemy ? GameDataManager::SpecialEnemySkins()[std::size_t(drawn)].SpecialSkinPreview
                                    : GameDataManager::SpecialRopeSkins()[std::size_t(drawn)].SpecialSkinPreview;
        EXPECT_EQ(card->Face(), game::MakeTexture(preview));
    }
}

TEST_F(SpecialSkinReward, RobotsAndTheShooterTakeTheSpecialSkinTheMomentTheWheelStops)
{
    PressPlayAt(5, 3);
    // Kept from before the press, to show that the robots don't change while the wheel is still
    // turning, although the skin is already drawn.
    const std::vector<engine::TexturePtr> before = RobotTextures();
    ASSERT_EQ(before.size(), 3u);
    ASSERT_TRUE(harness.Press("Get Skin Button").Value());
    const int drawn = GameDataManager::CurrentSpecialEnemySkinIndex();
    // With the press's frame this is about 3.42 seconds, just before the stop at 3.5. The 0.15
    // seconds added below go past it.
    harness.StepSeconds(3.4);
    EXPECT_EQ(RobotTextures(), before) << "still spinning";
    harness.StepSeconds(0.15);
    for (const engine::TexturePtr& texture : RobotTextures())
    {
        EXPECT_EQ(texture, SpecialTexture(drawn));
    }
    // Taken: the next scene load of the level dresses its robots in it from the start.
    Load(3, false, 5);
    for (const engine::TexturePtr& texture : RobotTextures())
    {
        EXPECT_EQ(texture, SpecialTexture(drawn));
    }

    PressPlayAt(7);
    const std::string ordinary = Shooter()->CurrentRopeTemplate();
    ASSERT_TRUE(harness.Press("Get Skin Button").Value());
    const int rope = GameDataManager::CurrentSpecialRopeSkinIndex();
    // Stops the test if nothing was drawn, since -1 can't be used as an index further down.
    ASSERT_GE(rope, 0);
    harness.StepSeconds(3.4);
    EXPECT_EQ(Shooter()->CurrentRopeTemplate(), ordinary) << "still spinning";
    harness.StepSeconds(0.15);
    EXPECT_EQ(Shooter()->CurrentRopeTemplate(), GameDataManager::SpecialRopeSkins()[std::size_t(rope)].RopeTemplate);
}

TEST_F(SpecialSkinReward, TheArrowTicksAsCardsCrossTheCentreLine)
{
    int ticks = 0;
    PressPlayAt(5);
    // Nothing has turned yet: the pointer stands still while the hidden cards wait.
    harness.StepFrames(3);
    const engine::Node* arrow = Find(std::string(Panel) + "/Arrow");
    ASSERT_NE(arrow, nullptr);
    // The w of a rotation is 1 or -1 when nothing is turned. Both signs stand for the same
    // rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(arrow->LocalRotation().w), 1.0f, 1e-6f);
    // Takes the place of the panel's own handler, so ticks are counted instead of moving the
    // pointer. That is why the pointer's movement is tested further down by calling RotateArrow()
    // directly.
    game::SpecialSkinPanel::RotateArrowAction = [&ticks] { ++ticks; };
    const float turned = SpinAndCount();
    // One tick per card crossing the front from left to right: card 0 leaving it first, then one every step; the
    // drawn card comes to rest on the line without crossing it.
    EXPECT_EQ(ticks, int(std::lround(turned / Wheel()->Step())));
    // A full turn of four cards gives four ticks, even when card 0 is drawn.
    EXPECT_GE(ticks, 4);
    // A tick: the pointer flicks to −20 degrees in 0.1 s and is back in 0.2 s more.
    const auto angle = [arrow] { return glm::degrees(glm::roll(arrow->LocalRotation())); };
    Get<game::SpecialSkinPanel>(Panel)->RotateArrow();
    harness.StepSeconds(0.1);
    EXPECT_NEAR(angle(), game::SpecialSkinPanel::TickDegrees, 0.5f);
    harness.StepSeconds(0.2);
    EXPECT_NEAR(angle(), 0.0f, 0.5f);
}

TEST_F(SpecialSkinReward, ASkinChangeShowsOnTheHandsInTheMenuAndOnlyAfterTheNextLoadInPlay)
{
    const auto& skins = GameDataManager::Hands();
    ASSERT_GE(skins.size(), 3u);
    const auto glove = [](const game::HandsData& skin) { return skin.Materials().front().Name; };
    Load(0);
    // In the menu the hands follow at once: they are checked with no frame in between.
    GameDataManager::ChangeSkin(1);
    EXPECT_EQ(PlayerHands()->GloveMaterial()->Name(), glove(skins[1]));
    EXPECT_EQ(PlayerHands()->MeshName(), skins[1].HandsMesh());
    harness.Play();
    ASSERT_EQ(harness.State(), GameState::Game);
    // The choice is stored during play, but the hands keep skin 1 until the level is loaded again.
    // The checks tell the skins apart by the names of their glove materials.
    GameDataManager::ChangeSkin(2);
    EXPECT_EQ(PlayerHands()->GloveMaterial()->Name(), glove(skins[1]));
    Load(0);
    EXPECT_EQ(PlayerHands()->GloveMaterial()->Name(), glove(skins[2]));
}

TEST_F(SpecialSkinReward, TheShopPreviewIsBuiltOncePerSkin)
{
    Load(0);
    auto* preview = app::GameHarness::FindNode(std::string(Camera) + "Shop Skin Preview");
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->ActiveSelf());
    const int worn = GameDataManager::CurrentSkinIndex();
    game::PreviewSkinForShop::ShowSkinPreviewAction(true);
    game::PreviewSkinForShop::UpdateSkinPreviewAction(worn);
    EXPECT_TRUE(preview->ActiveSelf());
    auto* component = preview->GetComponent<game::PreviewSkinForShop>();
    // Holds the model without keeping it alive, so the reference reads as null once the node is
    // destroyed. The checks below use this to tell a kept model from a replaced one.
    const engine::Ref<engine::Node> model(component->CurrentSkinPreview());
    ASSERT_TRUE(model.Get());
    EXPECT_EQ(model.Get()->Parent()->Name(), "Turntable");
    // Leaving the shop and opening it again on the same worn skin keeps the model.
    game::PreviewSkinForShop::ShowSkinPreviewAction(false);
    EXPECT_FALSE(preview->ActiveSelf());
    game::PreviewSkinForShop::ShowSkinPreviewAction(true);
    game::PreviewSkinForShop::UpdateSkinPreviewAction(worn);
    EXPECT_EQ(component->CurrentSkinPreview(), model.Get());
    // Another skin replaces it with a model in that skin; one out of range keeps what is shown.
    const int other = worn == 0 ? 1 : 0;
    game::PreviewSkinForShop::UpdateSkinPreviewAction(other);
    // The old model is expected to be gone after one more frame, not within the call.
    harness.StepFrames(1);
    EXPECT_FALSE(model.Get());
    ASSERT_NE(component->CurrentSkinPreview(), nullptr);
    const auto* rig = component->CurrentSkinPreview()->GetComponentInChildren<game::HandsRig>(true);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GloveMaterial()->Name(), GameDataManager::Hands()[std::size_t(other)].Materials().front().Name);
    {
        // The index equal to the list's size is the first one out of range. The error line it logs
        // is expected only inside this block, so an error anywhere else in the test isn't covered.
        testsupport::ExpectedErrorLines expected;
        game::PreviewSkinForShop::UpdateSkinPreviewAction(int(GameDataManager::Hands().size()));
    }
    EXPECT_EQ(component->CurrentSkinIndexForPreview(), other);
    // The turntable turns the model.
    const engine::Quat start = component->CurrentSkinPreview()->Parent()->LocalRotation();
    harness.StepSeconds(1.0);
    // The dot product of two rotations is the cosine of half the angle between them. Below 0.99
    // the turntable has turned by more than about 16 degrees, and the absolute value covers the
    // two signs of one rotation.
    EXPECT_LT(std::abs(glm::dot(start, component->CurrentSkinPreview()->Parent()->LocalRotation())), 0.99f);
}

} // namespace
