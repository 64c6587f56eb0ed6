/*
 * Exercises the developer tools end to end: the debug console and its default entries, the corner
 * double taps, the save reset, and the graphics settings chosen at launch. Tests of the tools
 * first call Launch, which registers the managers and initializes the core, and then drive the
 * tools by their public calls or by scripted pointer input. The managers, the screen and the
 * device keep static state, so the fixture clears it around each test. A toggle of the interface
 * travels over the event bus to a counter in the fixture.
 */
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/debug/debug_console.h"
#include "engine/debug/frame_rate_overlay.h"
#include "engine/input/scripted_input.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/services/device.h"
#include "framework/core/bus_events.h"
#include "framework/core/save_manager.h"
#include "framework/services/console_default_actions_and_variables.h"
#include "framework/services/debugging_manager.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/graphics_manager.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

using vantrel::DebuggingManager;
using vantrel::DebuggingManagerBehaviour;
using Mode = engine::FrameRateOverlay::Mode;

class DebugToolsTest : public testsupport::FrameworkTest
{
protected:
    DebugToolsTest()
    {
        vantrel::GameCurrencyManager::ResetForTests();
        vantrel::GraphicsManager::ResetForTests();
        engine::Screen::Reset();
        // Registered before Launch, so a toggle published at any later point of the test is
        // counted. The handler captures this and writes to the counter of the running test.
        vantrel::PubSubManager::RegisterListener<vantrel::ActivateDeactivateUIEvent>(
            vantrel::PubSubManager::Action([this] { ++uiToggles; }));
    }
    ~DebugToolsTest() override
    {
        // Developer mode and the log are switched off by one test and the device is emulated by
        // another, so they go back to the values the other tests count on.
        DebuggingManager::SetDeveloperMode(true);
        engine::Log::SetEnabled(true);
        engine::Device::ResetForTests();
        engine::Screen::Reset();
        vantrel::GameCurrencyManager::ResetForTests();
        vantrel::GraphicsManager::ResetForTests();
    }
    void Launch()
    {
        // Developer mode has to be chosen before this call, because Initialize decides whether the
        // console, the overlay and the gesture behaviour exist. It comes last, so that all four
        // managers are registered when it runs.
        vantrel::LaunchRegistry::Register<vantrel::PubSubManager>();
        vantrel::LaunchRegistry::Register<vantrel::OfflineManager>();
        vantrel::LaunchRegistry::Register<vantrel::GameCurrencyManager>({"OfflineManager"});
        vantrel::LaunchRegistry::Register<vantrel::ConsoleDefaultActionsAndVariables>();
        vantrel::VantrelCore::Initialize();
    }
    /// Screen points of the corners and the middle of the default 540 × 960 screen.
    static constexpr engine::Vec2 TopLeft{10, 950}, TopRight{530, 950}, BottomLeft{10, 10}, Middle{270, 480},
        BottomRight{530, 10};

    // Goes up by one for each ActivateDeactivateUIEvent, whether it came from the console action
    // or from a double tap in the bottom left corner.
    int uiToggles = 0;
};

TEST_F(DebugToolsTest, TheShippedSettingsSwitchTheLogAndTheToolsOff)
{
    log.ExpectErrors();
    DebuggingManager::SetDeveloperMode(false);
    Launch();
    EXPECT_FALSE(engine::Log::IsEnabled());
    EXPECT_EQ(engine::DebugConsole::Current(), nullptr);
    EXPECT_EQ(engine::FrameRateOverlay::Current(), nullptr);
    EXPECT_EQ(DebuggingManager::Behaviour(), nullptr);
    // Even an error is dropped while the log is off. The whole capture has to be empty, so the
    // launch may not have left a line either.
    engine::Log::Error("not written");
    EXPECT_TRUE(log.lines.empty());
    // Registrations without a console do nothing, but the variables still work.
    vantrel::ConsoleDefaultActionsAndVariables::MoneyAmount()->SetValue(5);
    // The balance starts at 0 and the variable adds its value, so 5 shows that its handler is
    // attached although there is no console to list it.
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 5.0f);
}

TEST_F(DebugToolsTest, DeveloperModeBringsUpTheConsoleWithTheDefaultEntriesInOrder)
{
    Launch();
    EXPECT_TRUE(engine::Log::IsEnabled());
    engine::DebugConsole* console = engine::DebugConsole::Current();
    ASSERT_NE(console, nullptr);
    ASSERT_NE(engine::FrameRateOverlay::Current(), nullptr);
    ASSERT_NE(DebuggingManager::Behaviour(), nullptr);
    // The console lives below the holder node of the core, not at a place of its own in the scene.
    EXPECT_TRUE(console->GetNode()->IsChildOf(vantrel::VantrelCore::BehavioursHolder()));
    std::vector<std::string> labels;
    for (const auto& action : console->Actions())
    {
        labels.push_back(action.label);
    }
    // Labels are compared as a whole list: adding, renaming or reordering a default entry has to
    // be matched here. InvokeAction looks entries up by these same strings.
    EXPECT_EQ(labels, (std::vector<std::string>{"Reset Game (Restart Required)", "Unlock All Skins",
                                                "Activate/Deactivate UI"}));
    std::vector<std::string> variables;
    for (const auto& variable : console->Variables())
    {
        variables.push_back(variable->Name());
        EXPECT_EQ(variable->Value(), 0);
    }
    EXPECT_EQ(variables, (std::vector<std::string>{"Money Amount", "Level", "SpecialRope"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DebugToolsTest, ConsoleEntriesChangeMoneyAndPublishTheirEvents)
{
    Launch();
    engine::DebugConsole* console = engine::DebugConsole::Current();
    // The handlers below collect into these locals by reference, so each published value is kept
    // in order and a duplicate event would show up as an extra element.
    std::vector<int> levels, ropes;
    int unlocks = 0;
    vantrel::PubSubManager::RegisterListener<vantrel::LevelSetEvent>(
        vantrel::ParameterizedAction<vantrel::LevelSetEvent>([&](const auto& e) { levels.push_back(e.Level); }));
    vantrel::PubSubManager::RegisterListener<vantrel::SpecialRopeSetEvent>(
        vantrel::ParameterizedAction<vantrel::SpecialRopeSetEvent>([&](const auto& e) { ropes.push_back(e.Rope); }));
    vantrel::PubSubManager::RegisterListener<vantrel::UnlockAllSkinsEvent>(
        vantrel::PubSubManager::Action([&] { ++unlocks; }));

    vantrel::GameCurrencyManager::SetCurrencyAmount(30);
    // The variable adds to the balance and does not replace it: 30 - 50 would be -20, which is
    // raised to 0.
    console->FindVariable("Money Amount")->SetValue(-50);
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 0.0f) << "the money floor applies";
    console->FindVariable("Money Amount")->SetValue(100);
    // From 0 the two changes give 100 and then 250. A variable that set the amount would leave
    // 150, and one that added only the difference to its last value would leave 150 as well.
    console->FindVariable("Money Amount")->SetValue(150);
    EXPECT_EQ(vantrel::GameCurrencyManager::CurrencyAmount(), 250.0f) << "each change adds the value it holds";

    console->FindVariable("Level")->SetValue(7);
    console->FindVariable("SpecialRope")->SetValue(2);
    EXPECT_TRUE(console->InvokeAction("Unlock All Skins"));
    EXPECT_TRUE(console->InvokeAction("Activate/Deactivate UI"));
    EXPECT_EQ(levels, std::vector<int>{7});
    EXPECT_EQ(ropes, std::vector<int>{2});
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(uiToggles, 1);
}

TEST_F(DebugToolsTest, ResetGameDeletesTheSaveQuitsAndWritesNothingBack)
{
    Launch();
    vantrel::GameCurrencyManager::SetCurrencyAmount(80);
    // Gives the reset a saved key to delete; without it the check after shutdown would pass on a
    // save that never existed.
    vantrel::SaveManager::Save("VL_M", true);
    EXPECT_TRUE(engine::DebugConsole::Current()->InvokeAction("Reset Game (Restart Required)"));
    EXPECT_TRUE(runtime->QuitRequested());
    // Shutdown has to run before the checks. The 80 set above is still only in memory, and leaving
    // the game is the moment when it could be written back over the deleted save.
    runtime->Shutdown();
    EXPECT_FALSE(vantrel::SaveManager::Exists("VL_M"));
    EXPECT_FALSE(vantrel::SaveManager::Exists("VL_CA")) << "the money is not saved back on the way out";
}

TEST_F(DebugToolsTest, CornerDoubleTapsPickTheirTool)
{
    Launch();
    DebuggingManagerBehaviour* gestures = DebuggingManager::Behaviour();
    engine::FrameRateOverlay* overlay = engine::FrameRateOverlay::Current();
    engine::DebugConsole* console = engine::DebugConsole::Current();
    // The vertical offset is corrected for the shape of the screen: 0.07 × 540 / 960 = 0.039375,
    // and that share of 960 is 37.8 points, the same distance as 0.07 of the width.
    EXPECT_FLOAT_EQ(gestures->DynamicOffset().y, 0.07f * 540.0f / 960.0f);
    double t = 10000;
    // Times are passed in, so no real waiting is needed. After each pair t jumps by 5000, far more
    // than the gaps of 100 to 450 used here, so the last tap of one pair cannot join the first tap
    // of the next.
    auto doubleTap = [&](engine::Vec2 at, double gap)
    {
        gestures->HandleRelease(at, t);
        gestures->HandleRelease(at, t + gap);
        t += 5000;
    };

    doubleTap(BottomLeft, 350);
    EXPECT_EQ(uiToggles, 1);
    doubleTap(BottomLeft, 350);
    EXPECT_EQ(uiToggles, 2);
    // A gap of 350 counts and 450 does not, so the limit lies between them; the exact value is not
    // pinned down here.
    doubleTap(BottomLeft, 450);
    EXPECT_EQ(uiToggles, 2) << "too slow";
    doubleTap(Middle, 100);
    doubleTap(BottomRight, 100);
    EXPECT_EQ(uiToggles, 2);

    overlay->SetMode(Mode::Off);
    doubleTap(TopLeft, 200);
    EXPECT_EQ(overlay->GetMode(), Mode::Normal);
    doubleTap(TopLeft, 200);
    EXPECT_EQ(overlay->GetMode(), Mode::Off);
    // A double tap only swaps Off and Normal. Any overlay left in BackgroundOnly stays there.
    overlay->SetMode(Mode::BackgroundOnly);
    doubleTap(TopLeft, 200);
    EXPECT_EQ(overlay->GetMode(), Mode::BackgroundOnly);

    EXPECT_FALSE(console->IsVisible());
    doubleTap(TopRight, 200);
    EXPECT_TRUE(console->IsVisible());

    // A third quick tap counts against the second.
    gestures->HandleRelease(BottomLeft, t);
    gestures->HandleRelease(BottomLeft, t + 300);
    gestures->HandleRelease(BottomLeft, t + 600);
    // Releases at 0, 300 and 600 form two pairs, first with second and second with third, which
    // takes the count from 2 to 4. The console is open by now and does not hold the gesture back.
    EXPECT_EQ(uiToggles, 4);
}

TEST_F(DebugToolsTest, TheGestureReadsPointerReleasesOnTheRealClock)
{
    Launch();
    engine::ScriptedInput script;
    script.Add({0.10, engine::PointerAction::Press, BottomLeft});
    // Only the releases matter for the gesture: 0.12 and 0.42 are 0.30 seconds apart, inside the
    // limit.
    script.Add({0.12, engine::PointerAction::Release, BottomLeft});
    script.Add({0.40, engine::PointerAction::Press, BottomLeft});
    script.Add({0.42, engine::PointerAction::Release, BottomLeft});
    script.Attach(*runtime);
    // Enough frames have to run to pass the last scripted event at 0.42 seconds, or the second
    // release would never arrive.
    Frames(40);
    // The script is a local object attached to the runtime, so it is detached before it goes out
    // of scope.
    script.Detach();
    EXPECT_EQ(uiToggles, 1);
}

TEST_F(DebugToolsTest, GraphicsProfileFollowsTheDeviceMemory)
{
    std::vector<vantrel::GraphicsQualitySettings> profiles(3);
    profiles[0].memoryTreshold = 0;
    profiles[1].memoryTreshold = 2000;
    profiles[2].memoryTreshold = 4000;
    // A profile qualifies only when the memory is strictly above its threshold, and the highest
    // such threshold wins: 4000 still gives profile 1, 4001 gives profile 2, and 2000 falls back
    // to profile 0.
    const std::vector<std::pair<int, int>> cases = {{3000, 1}, {4000, 1}, {4001, 2}, {1500, 0}, {2000, 0}};
    for (const auto& [memory, chosen] : cases)
    {
        // The result is compared by address, because ChooseProfile points into the given vector
        // and makes no copy. The vector has to outlive the pointer.
        EXPECT_EQ(vantrel::GraphicsManager::ChooseProfile(profiles, memory), &profiles[std::size_t(chosen)])
            << memory << " MB";
    }
    // Zero memory is not above even a threshold of 0, so no profile is chosen and callers have to
    // cope with null.
    EXPECT_EQ(vantrel::GraphicsManager::ChooseProfile(profiles, 0), nullptr);

    // The shipped profiles load in name order: low, medium, high.
    const auto shipped = vantrel::GraphicsManager::LoadProfiles();
    ASSERT_EQ(shipped.size(), 3u);
    EXPECT_LT(shipped[0].memoryTreshold, shipped[1].memoryTreshold);
    EXPECT_LT(shipped[1].memoryTreshold, shipped[2].memoryTreshold);
}

TEST_F(DebugToolsTest, GraphicsAtLaunchOnTheDesktopAndOnEmulatedAndroid)
{
    // Cleared first, so that the 60 found afterwards must have been written by Initialize.
    engine::Screen::SetTargetFrameRate(0);
    vantrel::GraphicsManager::Initialize();
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);
    EXPECT_EQ(vantrel::GraphicsManager::VSyncCount(), 0);
    EXPECT_TRUE(vantrel::GraphicsManager::ScreenNeverSleeps());
    // On the desktop no profile is applied, and -1 is what the level reads in that case.
    EXPECT_EQ(vantrel::GraphicsManager::QualityLevel(), -1);

    engine::Device::SetEmulatedPlatform("android");
    engine::Device::SetSystemMemoryOverride(3000);
    vantrel::GraphicsManager::Initialize();
    EXPECT_EQ(vantrel::GraphicsManager::QualityLevel(), 1);
    EXPECT_EQ(vantrel::GraphicsManager::ResolutionWidth(), 459);  // 540 × 0.85, cut toward zero
    EXPECT_EQ(vantrel::GraphicsManager::ResolutionHeight(), 816); // 960 × 0.85
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 60);

    // Brings the quality level back from 1 to -1, otherwise the last check could not tell a
    // skipped profile from an old one. The platform is still the emulated one.
    vantrel::GraphicsManager::ResetForTests();
    engine::Device::SetSystemMemoryOverride(0); // no profile qualifies: nothing changes
    // An odd rate that differs from the 60 seen above, so its survival shows that Initialize left
    // the frame rate alone.
    engine::Screen::SetTargetFrameRate(25);
    vantrel::GraphicsManager::Initialize();
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 25);
    EXPECT_EQ(vantrel::GraphicsManager::QualityLevel(), -1);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(DebugToolsTest, GraphicsAtLaunchTurnsTheWindowsVerticalSyncOff)
{
    engine::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = true;
    std::string error;
    // The swap interval belongs to the current GL context, so the window is held until the end of
    // the test.
    const std::unique_ptr<engine::Window> window = engine::Window::Create(settings, error);
    ASSERT_NE(window, nullptr) << error;
    // Without this starting point of 1, reading 0 later would not prove that Initialize changed
    // anything.
    ASSERT_EQ(SDL_GL_GetSwapInterval(), 1);
    vantrel::GraphicsManager::Initialize();
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    EXPECT_EQ(engine::Screen::VSyncCount(), 0);
}

} // namespace
