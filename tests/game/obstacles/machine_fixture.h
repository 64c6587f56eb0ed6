#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/rope_controller.h"
#include "game/data/game_data_manager.h"
#include "tests/game/controllers/enemy_fixture.h"

namespace testsupport
{

/// The enemy arena (robots at the Enemies stop of platform 1, whose centre is 20 units from the player's stop)
/// with machines of the game placed on it.
class MachineTest : public EnemyTest
{
protected:
    struct Machine
    {
        std::string templatePath;
        engine::Vec3 position{0.0f};
        engine::Vec3 rotation{0.0f};
        nlohmann::json settings = nlohmann::json::object();
    };

    static game::LocationLayout MachineLayout(const std::vector<Placed>& robots, const std::vector<Machine>& machines)
    {
        game::LocationLayout layout = EnemyLayout(robots);
        for (const Machine& machine : machines)
        {
            layout.platforms[1].obstacles.push_back(
                {machine.templatePath, {machine.position, machine.rotation}, machine.settings});
        }
        return layout;
    }

    /// The first component of that type in the scene (the test's machine).
    template <typename T>
    T& The()
    {
        std::vector<T*> found = engine::Scene::Current().FindComponents<T>();
        EXPECT_FALSE(found.empty());
        return *found.front();
    }
    template <typename T>
    std::size_t CountOf()
    {
        return engine::Scene::Current().FindComponents<T>().size();
    }

    /// A tap on a world point.
    void TapAt(engine::Vec3 world)
    {
        harness.TapScreen(engine::Vec2(engine::Camera::Main()->WorldToScreenPoint(world)));
    }
    /// Ropes a robot's main body to a world point on a machine: two taps, then time for both ends to hook.
    void RopeRobotTo(engine::Vec3 world, std::size_t robot = 0)
    {
        TapAt(Main(robot).GetNode()->Position());
        harness.StepFrames(8);
        TapAt(world);
        harness.StepSeconds(0.5);
    }

    /// The ropes alive and shown.
    std::vector<game::RopeController*> Ropes()
    {
        std::vector<game::RopeController*> ropes = engine::Scene::Current().FindComponents<game::RopeController>();
        std::erase_if(ropes, [](const game::RopeController* rope) { return !rope->GetNode()->ActiveInHierarchy(); });
        return ropes;
    }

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
};

} // namespace testsupport
