#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "game/controllers/active_object.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/location_layout.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/rope_controller.h"
#include "game/controllers/ropes_manager.h"
#include "game/data/game_data_manager.h"
#include "tests/support/temp_dir.h"

namespace testsupport
{

/// An object a rope end can hold, counting what its ropes do to it.
class CountingObject : public game::ActiveObject
{
public:
    void Activate(int damage) override
    {
        ++activations;
        lastDamage = damage;
    }
    void Deactivate() override { ++deactivations; }

    int activations = 0;
    int deactivations = 0;
    int lastDamage = 0;
};

/// The real game, headless, with the player standing at a stop where shooting is on, facing +z, and the
/// things of the test in front of it: blocks placed relative to the player's platform (origin at the top
/// of its deck). A static robot far to the right keeps the stop from clearing.
class RopeTest : public ::testing::Test
{
protected:
    enum class Kind
    {
        /// A static collider and nothing else: rope ends stay fixed on it.
        Scenery,
        /// An ActiveObject with no body of its own.
        StaticObject,
        KinematicObject,
        DynamicObject,
    };

    struct Thing
    {
        std::string name;
        std::string tag = "Untagged";
        /// Centre of the block's base, relative to the platform.
        engine::Vec3 position{0.0f};
        engine::Vec3 size{1.0f};
        Kind kind = Kind::Scenery;
        float mass = 10.0f;
    };

    RopeTest()
    {
        app::GameHarness::Settings settings;
        settings.saveDir = dir.Path() / "save";
        settings.stateDir = dir.Path() / "state";
        EXPECT_TRUE(harness.Open(settings));
        vantrel::AnalyticsManager::Subscribe<vantrel::IAppMetricaEvent>(
            [this](const vantrel::IAppMetricaEvent& event)
            {
                if (const auto* step = dynamic_cast<const vantrel::TutorialEvent*>(&event))
                {
                    tutorialSteps.push_back(step->Step_name);
                }
            });
    }
    ~RopeTest() override
    {
        harness.Close();
        for (const std::string& path : templates)
        {
            engine::Templates::Unregister(path);
        }
    }

    /// Plays `level` on a location with the things (and tutorial hints); returns once the player stands at
    /// its stop with shooting on and the warm-up rope is gone.
    void Start(int level, const std::vector<Thing>& things, std::vector<game::TutorialHintLayout> hints = {},
               const std::vector<engine::Vec3>& robots = {})
    {
        game::GameDataManager::SetCurrentLevel(level);
        layout = Layout(things, std::move(hints), robots);
        harness.LoadLocation(layout);
        Begin();
    }

    /// Plays the same location again in a new scene.
    void Restart()
    {
        harness.LoadLocation(layout);
        Begin();
    }

    void Begin()
    {
        // A new attempt starts from the menu, as after the end screens.
        vantrel::GameStateManager::SetCurrentState(vantrel::GameState::Menu);
        harness.Play();
        for (int frame = 0; frame < 120 && !Shooter().CanShoot(); ++frame)
        {
            harness.StepFrames(1);
        }
        ASSERT_TRUE(Shooter().CanShoot()) << "the player never reached its stop: " << harness.Dump();
        harness.StepSeconds(0.6);
        ASSERT_TRUE(Ropes().empty()) << "the warm-up rope is still there";
    }

    /// `robots`: standing robots of the game (they never walk), facing the player.
    game::LocationLayout Layout(const std::vector<Thing>& things, std::vector<game::TutorialHintLayout> hints,
                                const std::vector<engine::Vec3>& robots = {})
    {
        game::LocationLayout made;
        made.locationDataPath = "Location Data/Port";
        made.tutorialHints = std::move(hints);
        game::PlatformLayout& deck = made.platforms.emplace_back();
        deck.name = "Deck";
        deck.size = engine::Vec3(12.0f, 2.0f, 16.0f);
        deck.pathPoints = {{game::PathPointType::Move, {{0.0f, 0.0f, -4.0f}, {}}},
                           {game::PathPointType::Enemies, {{0.0f, 0.0f, -3.5f}, {}}}};
        game::EnemyLayout& holder = deck.enemies.emplace_back();
        holder.templatePath = "Enemies/Static Robot";
        holder.placement.position = engine::Vec3(5.0f, 0.0f, 7.0f);
        for (const engine::Vec3& at : robots)
        {
            game::EnemyLayout& robot = deck.enemies.emplace_back();
            robot.templatePath = "Enemies/Static Robot";
            robot.placement = {at, {0.0f, 180.0f, 0.0f}};
        }
        for (const Thing& thing : things)
        {
            const std::string path = "Test/" + thing.name;
            engine::Templates::Register(path, [thing](engine::Node& root) { Build(root, thing); });
            templates.push_back(path);
            deck.scenery.push_back({path, {thing.position, {}}, nlohmann::json::object()});
        }
        game::PlatformLayout& far = made.platforms.emplace_back();
        far.name = "Far";
        far.placement.position = engine::Vec3(0.0f, 0.0f, 40.0f);
        far.pathPoints = {{game::PathPointType::Move, {}}};
        return made;
    }

    static void Build(engine::Node& root, const Thing& thing)
    {
        root.SetName(thing.name);
        root.SetTag(thing.tag);
        root.AddComponent<engine::BoxCollider>(
            engine::BoxColliderSettings{.center = {0.0f, thing.size.y * 0.5f, 0.0f}, .size = thing.size});
        root.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(engine::MeshFactory::Box(thing.size)),
                                                nullptr);
        if (thing.kind == Kind::KinematicObject || thing.kind == Kind::DynamicObject)
        {
            root.AddComponent<engine::RigidBody>(
                engine::RigidBodySettings{.mass = thing.mass, .isKinematic = thing.kind == Kind::KinematicObject});
        }
        if (thing.kind != Kind::Scenery)
        {
            root.AddComponent<CountingObject>();
        }
    }

    engine::Node& Node(const std::string& name)
    {
        engine::Node* found = engine::Scene::Current().FindNode(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    CountingObject& Object(const std::string& name) { return *Node(name).GetComponent<CountingObject>(); }

    game::PlayerShootController& Shooter()
    {
        return *engine::Scene::Current().FindComponents<game::PlayerShootController>().front();
    }
    game::RopesManager& Manager() { return *engine::Scene::Current().FindComponents<game::RopesManager>().front(); }
    /// The ropes alive under the rope root, oldest first.
    std::vector<game::RopeController*> Ropes()
    {
        return Shooter().RootForRopes()->GetComponentsInChildren<game::RopeController>(true);
    }

    /// Taps the middle of a thing's block as the player's camera sees it.
    void Tap(const std::string& name)
    {
        const engine::Bounds bounds = Node(name).GetComponent<engine::Collider>()->WorldBounds();
        TapWorld((bounds.min + bounds.max) * 0.5f);
    }
    void TapWorld(engine::Vec3 point)
    {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(point);
        harness.TapScreen(engine::Vec2(screen));
    }
    /// A tap high in the sky: the ray meets nothing.
    static constexpr engine::Vec2 Sky{270.0f, 940.0f};
    void TapSky() { harness.TapScreen(Sky); }

    /// Taps one thing, then another, and waits for both ends to hook: one complete rope.
    game::RopeController* Link(const std::string& first, const std::string& second)
    {
        Tap(first);
        game::RopeController* rope = Shooter().CurrentRope();
        Tap(second);
        harness.StepSeconds(0.4);
        EXPECT_TRUE(rope && rope->HitCount() == 2) << first << " to " << second;
        return rope;
    }

    TempDir dir;
    app::GameHarness harness;
    game::LocationLayout layout;
    std::vector<std::string> templates;
    std::vector<std::string> tutorialSteps;
};

} // namespace testsupport
