/*
 * Runs scene loads through a Runtime and judges them by a log of lifecycle hooks that Recorder
 * components write. Each test registers builders for two levels, loads the first, and then asks
 * for another load from outside or from inside an Update. LoadNow replaces the level during the
 * call, while Load only marks it as pending until the end of the frame. The log is usually cleared
 * just before the step under test, so the expected list holds that step's hooks alone.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace
{

// Scene indices of these tests; builders are process-wide, so keep clear of other tests' indices.
constexpr int FirstLevel = 9001;
constexpr int SecondLevel = 9002;

using Events = std::vector<std::string>;

// Appends "label.Hook" to a log it holds by reference. The log must outlive the scene, so the
// tests declare events before runtime, which is then destroyed first.
class Recorder : public Component
{
public:
    Recorder(Events& events, std::string label) : events(events), label(std::move(label)) {}
    void Awake() override { events.push_back(label + ".Awake"); }
    void Start() override { events.push_back(label + ".Start"); }
    void Update() override
    {
        events.push_back(label + ".Update");
        if (loadOnUpdate >= 0)
        {
            // The request is reset to -1 before the call, so it fires once and not on each later
            // Update.
            GetNode()->GetScene().Load(std::exchange(loadOnUpdate, -1));
        }
        if (loadNowOnUpdate >= 0)
        {
            // Resetting first matters more here: LoadNow destroys this component's own node while
            // its Update is still running.
            GetNode()->GetScene().LoadNow(std::exchange(loadNowOnUpdate, -1));
        }
    }
    void LateUpdate() override { events.push_back(label + ".LateUpdate"); }
    void OnDestroy() override { events.push_back(label + ".OnDestroy"); }

    int loadOnUpdate = -1;
    int loadNowOnUpdate = -1;

private:
    Events& events;
    std::string label;
};

// Waits before counting, so the count rises once per resumed frame and not when the routine is
// started.
Routine CountFrames(int& count)
{
    while (true)
    {
        co_await NextFrame();
        ++count;
    }
}

// The builders capture events by reference and outlast the test in the process-wide registry. Each
// test calls this again so that they write to its own log and not to that of a finished test.
void RegisterLevels(Events& events)
{
    Scene::RegisterBuilder(FirstLevel, [&events](Scene& scene)
                           { scene.CreateNode("level 1")->AddComponent<Recorder>(events, "one"); });
    Scene::RegisterBuilder(SecondLevel, [&events](Scene& scene)
                           { scene.CreateNode("level 2")->AddComponent<Recorder>(events, "two"); });
}

} // namespace

TEST(SceneLoad, ReplacesTheRootsButKeepsSurvivorsWithTheirComponentsAndRoutines)
{
    Events events;
    int survivorFrames = 0;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    RegisterLevels(events);
    std::vector<int> loaded;
    scene.OnLoaded.Add([&](int index) { loaded.push_back(index); });

    ASSERT_TRUE(scene.LoadNow(FirstLevel));
    EXPECT_EQ(events, (Events{"one.Awake"}));
    Node* keeper = scene.CreateNode("keeper");
    Node* keeperChild = scene.CreateNode("child", keeper);
    keeperChild->MarkSurvivesSceneLoad(); // marks the whole root
    Recorder* kept = keeperChild->AddComponent<Recorder>(events, "kept");
    kept->StartRoutine(CountFrames(survivorFrames));
    // A Ref turns false once its node is destroyed, which a plain pointer could not show.
    const Ref<Node> level1 = scene.FindNode("level 1");
    runtime.Frame(0.01);
    events.clear();

    ASSERT_TRUE(scene.LoadNow(SecondLevel));
    // The old level is torn down before the new one is built. Nothing from "kept" appears: a
    // survivor is neither destroyed nor woken again.
    EXPECT_EQ(events, (Events{"one.OnDestroy", "two.Awake"}));
    EXPECT_FALSE(level1);
    EXPECT_EQ(scene.LoadedIndex(), SecondLevel);
    EXPECT_EQ(loaded, (std::vector<int>{FirstLevel, SecondLevel}));
    ASSERT_EQ(scene.RootCount(), 2u);
    // The survivor was the second root, behind level 1; now it comes first and the new level's
    // root follows.
    EXPECT_EQ(scene.Root(0), keeper);
    EXPECT_EQ(scene.Root(1)->Name(), "level 2");
    EXPECT_EQ(keeper->Find("child")->GetComponent<Recorder>(), kept);
    EXPECT_TRUE(keeper->SurvivesSceneLoad());

    runtime.Frame(0.01);
    runtime.Frame(0.01);
    // One frame ran before the load and two after it, which makes 3.
    EXPECT_EQ(survivorFrames, 3) << "the survivor's routine went on through the load";
}

TEST(SceneLoad, ALoadAskedForDuringAFrameHappensAtItsEnd)
{
    Events events;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    RegisterLevels(events);
    scene.LoadNow(FirstLevel);
    runtime.Frame(0.01);
    events.clear();

    scene.FindNode("level 1")->GetComponent<Recorder>()->loadOnUpdate = SecondLevel;
    runtime.Frame(0.01);
    // LateUpdate still runs on the old level after the request. The new level only wakes in this
    // frame; its Start and first Update wait for the next.
    EXPECT_EQ(events, (Events{"one.Update", "one.LateUpdate", "one.OnDestroy", "two.Awake"}));
    EXPECT_FALSE(scene.IsLoadPending());
    EXPECT_EQ(scene.LoadedIndex(), SecondLevel);

    events.clear();
    runtime.Frame(0.01);
    EXPECT_EQ(events, (Events{"two.Start", "two.Update", "two.LateUpdate"}));
}

TEST(SceneLoad, AnUnknownIndexLogsAnErrorAndLeavesTheSceneAlone)
{
    Events events;
    Runtime runtime;
    testsupport::LogCapture log;
    Scene& scene = runtime.GetScene();
    RegisterLevels(events);
    scene.LoadNow(FirstLevel);

    // LoadNow reports the unknown index at once, while Load accepts -78 as pending and fails only
    // when the frame ends. That gives two errors, in this order.
    EXPECT_FALSE(scene.LoadNow(-77));
    scene.Load(-78);
    EXPECT_TRUE(scene.IsLoadPending());
    runtime.Frame(0.01);
    EXPECT_FALSE(scene.IsLoadPending());

    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("-77"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("-78"), std::string::npos) << log.Errors()[1];
    EXPECT_EQ(scene.LoadedIndex(), FirstLevel);
    ASSERT_EQ(scene.RootCount(), 1u);
    EXPECT_EQ(scene.Root(0)->Name(), "level 1");
}

TEST(SceneLoad, LoadingAtOnceFromUpdateLeavesTheRestOfTheFrameSafe)
{
    Events events;
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    RegisterLevels(events);
    scene.LoadNow(FirstLevel);
    for (int i = 0; i < 20; ++i)
    {
        // Created after level 1, so these components are still waiting for their Update when level
        // 1 triggers the load.
        scene.CreateNode("crowd")->AddComponent<Recorder>(events, "crowd");
    }
    Recorder* first = scene.FindNode("level 1")->GetComponent<Recorder>();
    bool firstFreed = false;
    // Its destructor tells when the memory is really released, which comes later than OnDestroy.
    struct FreedFlag : Component
    {
        bool* flag = nullptr;
        ~FreedFlag() override { *flag = true; }
    };
    first->GetNode()->AddComponent<FreedFlag>()->flag = &firstFreed;
    runtime.Frame(0.01);
    events.clear();

    first->loadNowOnUpdate = SecondLevel;
    runtime.Frame(0.01);
    // The crowd was destroyed mid-pass: none of it updates afterwards, and the old level's memory
    // lasts until the end of the frame like anything else destroyed.
    EXPECT_EQ(std::count(events.begin(), events.end(), "crowd.Update"), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "crowd.OnDestroy"), 20);
    EXPECT_TRUE(firstFreed);
    EXPECT_EQ(scene.RootCount(), 1u);
    events.clear();
    runtime.Frame(0.01);
    EXPECT_EQ(events, (Events{"two.Start", "two.Update", "two.LateUpdate"}));
}
