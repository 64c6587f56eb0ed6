/*
 * Checks money, sound, music and vibration through their static managers, with an audio device and
 * a haptics device that record what they are asked to play. What a test saves before Launch shows
 * how state is restored; what it does after Launch shows how changes are announced and saved. The
 * sound and vibration switches are saved when they change, money only when the game goes offline.
 * Teardown has an order: the runtime goes first, then the managers, then the audio device.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/node.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "framework/core/save_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/button_audio_controller.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/vibration_manager.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

using vantrel::AudioManager;
using vantrel::GameCurrencyManager;
using vantrel::SaveManager;
using vantrel::VibrationManager;

class MoneySoundHapticsTest : public testsupport::FrameworkTest
{
protected:
    MoneySoundHapticsTest()
    {
        Reset();
        // The engine gets the address of a member and does not own it, so the destructor has to
        // take it back before the members are destroyed.
        engine::Audio::SetDevice(&audio);
        // The desktop haptics device is shared by the process and would still list what earlier
        // tests played.
        engine::Haptics::Desktop().Clear();
    }
    ~MoneySoundHapticsTest() override
    {
        // Destroyed by hand, while the managers and the audio device are still in place for
        // whatever the shutdown calls. Left to the base class, it would happen after both were
        // gone.
        runtime.reset();
        Reset();
        engine::Audio::SetDevice(nullptr);
    }
    static void Reset()
    {
        GameCurrencyManager::ResetForTests();
        AudioManager::ResetForTests();
        VibrationManager::ResetForTests();
    }
    /// Runs the launch with these framework managers, as the launch table would.
    void Launch()
    {
        vantrel::LaunchRegistry::Register<vantrel::OfflineManager>();
        vantrel::LaunchRegistry::Register<VibrationManager>();
        vantrel::LaunchRegistry::Register<GameCurrencyManager>({"OfflineManager"});
        vantrel::LaunchRegistry::Register<AudioManager>();
        vantrel::VantrelCore::Initialize();
    }

    engine::NullAudioDevice audio;
    std::shared_ptr<const engine::AudioClip> click = std::make_shared<engine::AudioClip>("Click", 0.2);
};

TEST_F(MoneySoundHapticsTest, FirstLaunchIsUnmutedWithVibrationOnAndNoMoney)
{
    int audioChanges = 0;
    // Added before Launch, because the announcement under test is made during it.
    AudioManager::OnAudioStateChange.Add([&] { ++audioChanges; });
    Launch();
    EXPECT_FALSE(AudioManager::IsMuted());
    EXPECT_TRUE(VibrationManager::CanVibrate());
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 0.0f);
    EXPECT_EQ(audioChanges, 1) << "the launch announces the restored switch once";
    EXPECT_TRUE(SaveManager::Exists("VL_M")) << "the launch saves the switch again";
    ASSERT_NE(AudioManager::Behaviour(), nullptr);
    EXPECT_EQ(AudioManager::Behaviour()->GetNode()->Name(), "Audio Manager Behaviour");
    // Music needs this second source, as a cross-fade plays from one source to the other.
    EXPECT_NE(AudioManager::Behaviour()->GetNode()->Find("Music Audio Sources/Music Audio Source 2"), nullptr);
    // The message is evaluated only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(MoneySoundHapticsTest, EveryMoneyWriteNotifiesAndIsSavedOnlyWhenGoingOffline)
{
    // Saved before Launch, which is when the balance is restored.
    SaveManager::Save("VL_CA", 25.0f);
    Launch();
    EXPECT_EQ(GameCurrencyManager::CurrencyAmount(), 25.0f);
    std::vector<std::pair<float, float>> seen;
    // Added after Launch, so the restored 25 is not part of the list. Handlers get the amount
    // after clamping and multiplying, and the change that really took place.
    GameCurrencyManager::OnGameCurrencyChange.Add([&](float amount, float delta) { seen.emplace_back(amount, delta); });

    GameCurrencyManager::SetCurrencyAmount(25);  // same amount: delta 0
    GameCurrencyManager::SetCurrencyAmount(0);   // (0, -25)
    GameCurrencyManager::SetCurrencyAmount(-10); // clamped: (0, 0)
    GameCurrencyManager::SetCurrencyMultiplier(2);
    // The multiplier works on the gain and not on the total: going from 0 to 10 gains 10, which
    // becomes 20. The balance therefore ends above the amount that was asked for.
    GameCurrencyManager::SetCurrencyAmount(10); // a gain is multiplied: (20, 20)
    GameCurrencyManager::SetCurrencyAmount(5);  // a spend is not: (5, -15)
    const std::vector<std::pair<float, float>> expected = {{25, 0}, {0, -25}, {0, 0}, {20, 20}, {5, -15}};
    EXPECT_EQ(seen, expected);

    // The default of -1 is no possible balance, so a missing key could not be mistaken for a saved
    // amount.
    EXPECT_EQ(SaveManager::Load("VL_CA", -1.0f), 25.0f) << "not saved by a write";
    // Losing the focus counts as going offline, and that is what writes the current 5.
    runtime->SetFocus(false);
    EXPECT_EQ(SaveManager::Load("VL_CA", -1.0f), 5.0f);
}

TEST_F(MoneySoundHapticsTest, DisplayStrings)
{
    Launch();
    // Below 1 there is one decimal, so 0.96 shows as 1.0, while 0.05 is a plain 0. From 1 up to
    // 1000 the number is rounded whole, 12.5 to 13. With a suffix the decimal is cut and not
    // rounded: 1560 gives 1.5K, and 999999 stays 999.9K where rounding would show 1000.0K.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.05f, "0"},         {0.5f, "0.5"},     {0.96f, "1.0"},    {1.0f, "1"},       {12.5f, "13"},
        {999.0f, "999"},      {1000.0f, "1.0K"}, {1560.0f, "1.5K"}, {1999.0f, "1.9K"}, {999999.0f, "999.9K"},
        {2500000.0f, "2.5M"}, {3.0e9f, "3.0B"},  {-3.4f, "-3"},
    };
    for (const auto& [number, text] : cases)
    {
        EXPECT_EQ(GameCurrencyManager::GetDisplayString(number), text) << number;
        // GetDisplayString also stores its result, and DisplayString returns the text made last.
        EXPECT_EQ(GameCurrencyManager::DisplayString(), text);
    }
}

TEST_F(MoneySoundHapticsTest, EffectsAreBlockedWhileMutedAndTheSwitchPersists)
{
    Launch();
    AudioManager::PlaySfx(click, 0.5f);
    // A null clip is ignored without reaching the device, so one play is recorded and not two.
    AudioManager::PlaySfx(nullptr, 1.0f);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_FLOAT_EQ(audio.Plays()[0].volume, 0.5f);

    int changes = 0;
    AudioManager::OnAudioStateChange.Add([&] { ++changes; });
    AudioManager::Mute();
    EXPECT_EQ(audio.LiveVoiceCount(), 1u) << "muting leaves a sounding effect alone";
    AudioManager::PlaySfx(click, 1.0f);
    AudioManager::UnMute();
    EXPECT_EQ(audio.Plays().size(), 1u) << "nothing played while muted, nothing replayed on unmute";
    AudioManager::Mute();
    // Mute, UnMute and Mute again make three. The announcement from the launch came before this
    // handler was added.
    EXPECT_EQ(changes, 3);
    // The default is false, so true can only come from the save.
    EXPECT_TRUE(SaveManager::Load("VL_M", false));

    // A button's click sound goes through the same switch.
    engine::Node* node = engine::Node::Create("Play Button");
    auto* button = node->AddComponent<engine::Button>();
    node->AddComponent<vantrel::ButtonAudioController>()->SetAudioClip(click);
    // The sound is still muted by the last Mute above, so this click adds no play; the next one,
    // after UnMute, does.
    button->Click();
    EXPECT_EQ(audio.Plays().size(), 1u);
    AudioManager::UnMute();
    button->Click();
    ASSERT_EQ(audio.Plays().size(), 2u);
    EXPECT_FLOAT_EQ(audio.Plays()[1].volume, 1.0f);
}

TEST_F(MoneySoundHapticsTest, MutedSwitchIsRestoredAtTheNextLaunch)
{
    // Both values are the opposite of what a first launch starts with, so the checks cannot pass
    // on defaults.
    SaveManager::Save("VL_M", true);
    SaveManager::Save("VL_V", false);
    Launch();
    EXPECT_TRUE(AudioManager::IsMuted());
    EXPECT_FALSE(VibrationManager::CanVibrate());
    EXPECT_FLOAT_EQ(AudioManager::Behaviour()->MusicSource(0)->Volume(), 0.0f);
}

TEST_F(MoneySoundHapticsTest, MusicCrossFadesToTheOtherSource)
{
    Launch();
    auto song = std::make_shared<engine::AudioClip>("Song", 30.0);
    auto* behaviour = AudioManager::Behaviour();
    AudioManager::PlayMusic(song, 0.5f);
    // The active index changes at once, when the fade begins and not when it ends.
    EXPECT_EQ(behaviour->ActiveMusicSourceIndex(), 1);
    // The frames have to outlast the fade of 0.5 seconds. The new source then rests at the music
    // volume of 0.25, not at 1.
    Frames(45);
    EXPECT_FLOAT_EQ(behaviour->MusicSource(1)->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(behaviour->MusicSource(0)->Volume(), 0.0f);
    EXPECT_TRUE(behaviour->MusicSource(1)->IsPlaying());

    AudioManager::PlayMusic(song, 0.0f); // no fade time: at once, no division by zero
    EXPECT_EQ(behaviour->ActiveMusicSourceIndex(), 0);
    // No frame has run since the call, so the volume was set and the old source stopped inside
    // PlayMusic itself.
    EXPECT_FLOAT_EQ(behaviour->MusicSource(0)->Volume(), 0.25f);
    EXPECT_FALSE(behaviour->MusicSource(1)->IsPlaying());
}

TEST_F(MoneySoundHapticsTest, VibrationIsSavedOnEveryChangeAndGatesTheHaptics)
{
    Launch();
    int changes = 0;
    VibrationManager::OnVibrationStateChange.Add([&] { ++changes; });
    VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    VibrationManager::SetCanVibrate(false);
    // Each Load passes the opposite of the expected value as its default, so an unsaved switch
    // would fail the check.
    EXPECT_FALSE(SaveManager::Load("VL_V", true));
    VibrationManager::Vibrate(engine::HapticKind::Failure);
    VibrationManager::SetCanVibrate(true);
    EXPECT_TRUE(SaveManager::Load("VL_V", false));
    VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    // Only the two SetCanVibrate calls count; Vibrate itself does not raise the event.
    EXPECT_EQ(changes, 2);
    const std::vector<engine::HapticKind> played = {engine::HapticKind::LightImpact, engine::HapticKind::MediumImpact};
    // Failure is absent because it was requested while vibration was off. It is dropped, not kept
    // for later.
    EXPECT_EQ(engine::Haptics::Desktop().Played(), played);
    EXPECT_TRUE(log.Contains("Haptics: MediumImpact"));

    // A failing handler cannot lose the switch: it is saved before the handlers run.
    VibrationManager::OnVibrationStateChange.Add([] { throw std::runtime_error("handler failed"); });
    // The exception passes through SetCanVibrate to the caller. The save held true before this
    // call, so reading false afterwards shows that the write came first.
    EXPECT_THROW(VibrationManager::SetCanVibrate(false), std::runtime_error);
    EXPECT_FALSE(SaveManager::Load("VL_V", true));
}

TEST(HapticsDesktopDevice, LogsTheKindOnlyWithLoggingOn)
{
    testsupport::LogCapture log;
    engine::HapticsDesktopDevice device;
    // The device records each play whatever the log setting is; only the log line depends on it.
    // The test leaves logging on, as other tests expect it.
    engine::Log::SetEnabled(false);
    device.Play(engine::HapticKind::Success);
    engine::Log::SetEnabled(true);
    device.Play(engine::HapticKind::Selection);
    EXPECT_EQ(device.Played().size(), 2u);
    EXPECT_FALSE(log.Contains("Haptics: Success"));
    EXPECT_TRUE(log.Contains("Haptics: Selection"));
    // A value outside the enumeration gets a fallback name, so a cast number can be logged without
    // harm.
    EXPECT_EQ(engine::HapticKindName(engine::HapticKind(42)), "Unknown");
}

} // namespace
