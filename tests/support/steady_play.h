#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/game_harness.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/frame_drawer.h"
#include "framework/services/advertising_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/rope_controller.h"
#include "game/data/game_data_manager.h"

namespace testsupport
{

/// The real game headless at a fixed seed, brought to one of the steady phases of play on the third location (a
/// platform of three robots, played freely): the menu (once the first rewarded video has loaded), the player
/// walking to the first robots, a rope out between two robots pulling them together, and the two lying knocked
/// down with the rope still on them. Each
/// phase is reached the way a player gets there: from the menu, with taps. Every frame is drawn, as the
/// application draws it (the null renderer gathers the same as the real one).
class SteadyPlay
{
public:
    ~SteadyPlay() { Close(); }

    enum class Phase
    {
        Menu,
        Walk,
        Rope,
        Ragdoll,
    };

    static constexpr int Location = 3;

    static const char* Name(Phase phase)
    {
        switch (phase)
        {
        case Phase::Menu:
            return "menu";
        case Phase::Walk:
            return "walk";
        case Phase::Rope:
            return "rope";
        case Phase::Ragdoll:
            return "ragdoll";
        }
        return "?";
    }

    /// Opens the game with its save and state under `dir` and plays up to the phase; an empty string when it
    /// got there, else what went wrong.
    std::string Open(const std::filesystem::path& dir, Phase phase)
    {
        app::GameHarness::Settings settings;
        settings.saveDir = dir / "save";
        settings.stateDir = dir / "state";
        settings.seed = 7;
        settings.location = Location;
        if (!harness.Open(settings))
        {
            return "the game did not open";
        }
        DrawFrames(harness.GetSession());
        game::GameDataManager::SetCurrentLevel(Location);
        harness.LoadLocation(Location);
        // A player reads the menu for a few seconds: the first rewarded video loads meanwhile.
        for (int frame = 0; frame < 900 && !vantrel::AdvertisingManager::IsRewardedAdAvailable(); ++frame)
        {
            harness.StepFrames(1);
        }
        harness.StepSeconds(0.5);
        if (phase == Phase::Menu)
        {
            return {};
        }
        harness.Play();
        if (!harness.WaitUntilState(vantrel::GameState::Game, 5.0))
        {
            return "the level did not start: " + harness.Dump();
        }
        harness.StepSeconds(0.2);
        if (phase == Phase::Walk)
        {
            return Walking() ? std::string() : "the player is not walking: " + harness.Dump();
        }
        for (int frame = 0; frame < 600 && !Shooter().CanShoot(); ++frame)
        {
            harness.StepFrames(1);
        }
        if (!Shooter().CanShoot())
        {
            return "the player never reached the robots: " + harness.Dump();
        }
        harness.StepSeconds(0.8);
        if (auto first = harness.TapEnemy(1); !first)
        {
            return first.Error();
        }
        harness.StepSeconds(0.3);
        if (auto second = harness.TapEnemy(2); !second)
        {
            return second.Error();
        }
        harness.StepSeconds(0.3);
        if (HookedRopes() == 0)
        {
            return "no rope hooked two robots: " + harness.Dump();
        }
        if (phase == Phase::Rope)
        {
            return {};
        }
        harness.StepSeconds(2.0);
        if (LyingRobots() < 2)
        {
            return "the robots are not down: " + harness.Dump();
        }
        return {};
    }

    void Close()
    {
        if (drawer)
        {
            harness.GetSession().GetRuntime().OnRender.Clear();
            drawer.reset();
        }
        harness.Close();
    }

    /// Draws every frame of the session from now on, as the application does.
    void DrawFrames(app::Session& session)
    {
        drawer = std::make_unique<engine::FrameDrawer>(session.GetRenderer());
        engine::Runtime& runtime = session.GetRuntime();
        runtime.OnRender.Add([this, &runtime] { drawer->Draw(runtime.GetScene()); });
    }
    void Frame() { harness.StepFrames(1); }

    game::PlayerShootController& Shooter()
    {
        return *engine::Scene::Current().FindComponents<game::PlayerShootController>().front();
    }

    /// The player on the way to the robots' platform (the walk phase lasts until the player arrives).
    bool Walking() { return harness.State() == vantrel::GameState::Game && !Shooter().CanShoot(); }

    /// Ropes with both ends hooked.
    int HookedRopes()
    {
        int hooked = 0;
        for (game::RopeController* rope : engine::Scene::Current().FindComponents<game::RopeController>())
        {
            hooked += rope->HitCount() == 2 ? 1 : 0;
        }
        return hooked;
    }

    /// Robots knocked down: their bodies given to physics, a ragdoll.
    int LyingRobots()
    {
        int lying = 0;
        for (game::EnemyController* enemy : engine::Scene::Current().FindComponents<game::EnemyController>())
        {
            lying += enemy->PhysicIsActive() ? 1 : 0;
        }
        return lying;
    }

    app::GameHarness harness;
    std::unique_ptr<engine::FrameDrawer> drawer;
};

} // namespace testsupport
