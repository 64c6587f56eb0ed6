#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/node.h"
#include "engine/core/resources.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/rewarded_video_overlay.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/analytics_manager.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/location_layout.h"
#include "game/data/game_data_manager.h"
#include "game/data/location_data.h"
#include "tests/support/temp_dir.h"

namespace testsupport
{

/// The real game headless, on a location laid out by the test: the player's platform with two stops, far
/// ahead the platform of the enemies and beyond it the finish (so that nothing reaches the player while a test looks at
/// a screen). The AppMetrica events sent are recorded.
class ScreensTest : public ::testing::Test
{
protected:
    static constexpr const char* Screens = "Game Scene/Screens/";

    struct Event
    {
        std::string name;
        engine::AnalyticsParameters parameters;
    };

    ScreensTest()
    {
        app::GameHarness::Settings settings;
        settings.saveDir = dir.Path() / "save";
        settings.stateDir = dir.Path() / "state";
        EXPECT_TRUE(harness.Open(settings));
        vantrel::AnalyticsManager::Subscribe<vantrel::IAppMetricaEvent>(
            [this](const vantrel::IAppMetricaEvent& event) {
                events.push_back({event.GetEventName(), event.GetEventParameters()});
            });
    }
    ~ScreensTest() override { harness.Close(); }

    /// A level with `enemies` robots (the first a boss when `boss`), at level `level`, in the menu.
    void Load(int enemies, bool boss = false, int level = 1, const char* look = "Location Data/Port")
    {
        game::GameDataManager::SetCurrentLevel(level);
        game::LocationLayout layout;
        layout.locationDataPath = look;
        auto data = engine::Resources::Load<game::LocationData>(look);
        EXPECT_TRUE(data) << data.Error();
        if (data)
        {
            layout.locationData = data.Value();
        }
        game::PlatformLayout& start = layout.platforms.emplace_back();
        start.name = "Start";
        start.size = engine::Vec3(6.0f, 2.0f, 10.0f);
        start.pathPoints = {{game::PathPointType::Move, {{0.0f, 0.0f, -4.0f}, {}}},
                            {game::PathPointType::Move, {{0.0f, 0.0f, 4.0f}, {}}}};
        game::PlatformLayout& far = layout.platforms.emplace_back();
        far.name = "Far";
        far.placement.position = engine::Vec3(0.0f, 0.0f, 400.0f);
        far.size = engine::Vec3(6.0f, 2.0f, 10.0f);
        far.pathPoints = {{game::PathPointType::Enemies, {{0.0f, 0.0f, 0.0f}, {}}}};
        for (int e = 0; e < enemies; ++e)
        {
            game::EnemyLayout& enemy = far.enemies.emplace_back();
            enemy.templatePath = "Enemies/Robot";
            enemy.placement.position = engine::Vec3(-2.0f + 1.0f * float(e), 0.0f, 4.0f);
            enemy.isBoss = boss && e == 0;
        }
        // The boss stands on the platform before the finish.
        game::PlatformLayout& finish = layout.platforms.emplace_back();
        finish.name = "Finish";
        finish.placement.position = engine::Vec3(0.0f, 0.0f, 800.0f);
        finish.size = engine::Vec3(6.0f, 2.0f, 10.0f);
        finish.pathPoints = {{game::PathPointType::Move, {{0.0f, 0.0f, 0.0f}, {}}}};
        harness.LoadLocation(layout);
        harness.StepFrames(2);
        events.clear();
    }

    static engine::Node* Find(const std::string& path) { return app::GameHarness::FindNode(Screens + path); }
    static bool Shown(const std::string& path)
    {
        const engine::Node* node = Find(path);
        return node && node->ActiveInHierarchy();
    }
    static std::string TextOf(const std::string& path)
    {
        const engine::Node* node = Find(path);
        const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? std::string(text->GetText()) : "<no text at " + path + ">";
    }
    template <typename T>
    static T* Get(const std::string& path)
    {
        engine::Node* node = Find(path);
        return node ? node->GetComponent<T>() : nullptr;
    }
    static bool Interactable(const std::string& path)
    {
        const auto* button = Get<engine::Button>(path);
        return button && button->IsActiveAndEnabled() && button->Interactable();
    }

    /// Kills counted by the level controller (as dying enemies report them).
    static void Kill(int enemies, int bosses = 0)
    {
        for (int i = 0; i < enemies; ++i)
        {
            game::GameManager::EnemyDieAction.Raise(false);
        }
        for (int i = 0; i < bosses; ++i)
        {
            game::GameManager::EnemyDieAction.Raise(true);
        }
    }

    void SetState(vantrel::GameState state)
    {
        vantrel::GameStateManager::SetCurrentState(state);
        harness.StepFrames(1);
    }

    engine::LocalAdNetwork& Ads() { return *harness.GetSession().GetRuntime().GetSystem<engine::LocalAdNetwork>(); }

    /// Runs until the ad system has a rewarded video ready.
    void WaitForRewardedVideo()
    {
        for (int i = 0; i < 60 * 30 && !vantrel::AdvertisingManager::IsRewardedAdAvailable(); ++i)
        {
            harness.StepFrames(1);
        }
        ASSERT_TRUE(vantrel::AdvertisingManager::IsRewardedAdAvailable());
    }

    /// The video under way: watched to its end (it closes by itself with the reward), or closed early.
    void FinishVideo(bool watched)
    {
        ASSERT_TRUE(Ads().IsShowing());
        if (!watched)
        {
            ASSERT_NE(Ads().Overlay(), nullptr);
            Ads().Overlay()->TapClose();
        }
        for (int i = 0; i < 60 * 10 && Ads().IsShowing(); ++i)
        {
            harness.StepFrames(1);
        }
        ASSERT_FALSE(Ads().IsShowing());
        harness.StepFrames(2);
    }

    /// The parameters of the last event of that name as text, in order ("name=value" each); empty when none.
    std::vector<std::string> ParametersOf(const std::string& name) const
    {
        std::vector<std::string> out;
        if (const Event* event = LastEvent(name))
        {
            for (const auto& [key, value] : engine::AnalyticsParametersAsText(event->parameters))
            {
                out.push_back(key + "=" + value);
            }
        }
        return out;
    }

    const Event* LastEvent(const std::string& name) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
        {
            if (it->name == name)
            {
                return &*it;
            }
        }
        return nullptr;
    }

    /// Plays of a clip since the last ClearPlays.
    static int PlaysOf(const engine::AudioClipPtr& clip)
    {
        auto* device = dynamic_cast<engine::NullAudioDevice*>(&engine::Audio::Device());
        if (!device || !clip)
        {
            return -1;
        }
        return int(std::count_if(device->Plays().begin(), device->Plays().end(),
                                 [&](const auto& play) { return play.clip == clip->Name(); }));
    }
    static void ClearPlays()
    {
        if (auto* device = dynamic_cast<engine::NullAudioDevice*>(&engine::Audio::Device()))
        {
            device->ClearRecords();
        }
    }

    TempDir dir;
    app::GameHarness harness;
    std::vector<Event> events;
};

} // namespace testsupport
