#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"
#include "game/data/game_data_manager.h"
#include "tests/support/temp_dir.h"

namespace
{

/// The hash of the golden run below, as this tree plays it.
///
/// A change that alters what the physics, the rope or a location does changes it too: then, in the same commit,
/// run `build/dev/tests/scenario_tests --gtest_filter='GoldenRun.*'`, check that the change is meant, and put the
/// value the failure prints here. The runs in one process and in a child process must still agree with each other
/// whatever this value is: if they do not, the game has lost its determinism and no new value mends that.
constexpr const char* StoredHash = "3fca3aea646e6b63";

/// Set in the child process: it prints its hash and does nothing else.
constexpr const char* ChildVariable = "TETHERFALL_GOLDEN_RUN_CHILD";
constexpr const char* HashPrefix = "golden-run-hash ";

/// FNV-1a over the exact bits of the values fed to it: one flipped bit anywhere changes the result.
class StateHash
{
public:
    void Add(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
        {
            value = (value ^ bytes[i]) * 1099511628211ull;
        }
    }
    void Add(engine::Vec3 v) { Add(&v[0], sizeof(float) * 3); }
    void Add(engine::Quat q) { Add(&q[0], sizeof(float) * 4); }
    void Add(std::uint64_t count) { Add(&count, sizeof count); }

    std::string Hex() const
    {
        std::array<char, 17> text{};
        std::snprintf(text.data(), text.size(), "%016llx", static_cast<unsigned long long>(value));
        return text.data();
    }

private:
    std::uint64_t value = 14695981039346656037ull;
};

/// Every rigid body's position and rotation and every rope particle's position, in scene order; the counts too.
/// Fails the test when there are no rope particles: the run is meant to hash a rope at work.
void AddScene(StateHash& hash)
{
    const engine::Scene& scene = engine::Scene::Current();
    const auto bodies = scene.FindComponents<engine::RigidBody>();
    hash.Add(std::uint64_t(bodies.size()));
    for (const engine::RigidBody* body : bodies)
    {
        hash.Add(body->Position());
        hash.Add(body->Rotation());
    }
    std::uint64_t particles = 0;
    for (const engine::Rope* rope : scene.FindComponents<engine::Rope>())
    {
        for (const engine::Vec3& position : rope->Positions())
        {
            hash.Add(position);
            ++particles;
        }
    }
    hash.Add(particles);
    EXPECT_GT(bodies.size(), 10u) << "the robots' parts are bodies";
    EXPECT_GT(particles, 0u) << "a rope is pulling at the moment of the hash";
}

/// The third port location (three robots on the first stop) from the menu with seed 11: the rope ties the
/// nearest robot to the next one, and the state is hashed while it pulls and again after the pull.
std::string PlayGoldenRun()
{
    testsupport::TempDir dir;
    app::GameHarness harness;
    app::GameHarness::Settings settings;
    settings.saveDir = dir.Path() / "save";
    settings.stateDir = dir.Path() / "state";
    settings.seed = 11;
    settings.location = 3;
    EXPECT_TRUE(harness.Open(settings));
    game::GameDataManager::SetCurrentLevel(3);
    harness.LoadLocation(3);
    harness.Play();
    EXPECT_TRUE(harness.WaitUntilState(vantrel::GameState::Game, 5.0)) << harness.Dump();
    harness.StepSeconds(3.0);
    EXPECT_TRUE(harness.TapEnemy(1)) << harness.Dump();
    harness.StepSeconds(0.6);
    EXPECT_TRUE(harness.TapEnemy(2)) << harness.Dump();
    harness.StepSeconds(0.3);

    StateHash hash;
    AddScene(hash);
    harness.StepSeconds(2.0);
    AddScene(hash);
    harness.Close();
    return hash.Hex();
}

/// The hash that this test binary prints when run again as a child process.
std::string ChildProcessHash()
{
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = std::string(ChildVariable) + "=1 '" + self.string() +
                                "' --gtest_filter=GoldenRun.ReplaysToTheSameStateInThisProcessInANewOneAndAsStored";
    FILE* child = popen(command.c_str(), "r");
    if (!child)
    {
        return "(no child process)";
    }
    std::string hash = "(no hash printed)";
    std::array<char, 512> line{};
    while (std::fgets(line.data(), int(line.size()), child))
    {
        if (std::strncmp(line.data(), HashPrefix, std::strlen(HashPrefix)) == 0)
        {
            hash = std::string(line.data() + std::strlen(HashPrefix));
            hash.erase(hash.find_last_not_of("\r\n") + 1);
        }
    }
    EXPECT_EQ(pclose(child), 0) << "the child run failed";
    return hash;
}

TEST(GoldenRun, ReplaysToTheSameStateInThisProcessInANewOneAndAsStored)
{
    const std::string first = PlayGoldenRun();
    if (std::getenv(ChildVariable))
    {
        std::printf("%s%s\n", HashPrefix, first.c_str());
        return;
    }
    EXPECT_EQ(PlayGoldenRun(), first) << "a second run in this process";
    EXPECT_EQ(ChildProcessHash(), first) << "a run in a new process";
    EXPECT_EQ(first, StoredHash) << "the golden run plays differently: if the change means it, set StoredHash in "
                                 << __FILE__ << " to \"" << first << "\"";
}

} // namespace
