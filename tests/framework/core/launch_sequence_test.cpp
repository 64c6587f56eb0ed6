/*
 * Covers the launch sequence from sorting the registered initializers to running them and creating
 * the manager behaviours. The sorting tests build small tables of owners and dependencies, pass
 * them through LaunchRegistry::Order and compare only the owner names. The running tests register
 * local types with a static Initialize and start VantrelCore, which sorts and calls them. The rest
 * checks how a behaviour's node gets its name and that it outlives scene loads.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "framework/core/framework_launch_table.h"
#include "framework/core/launch_registry.h"
#include "framework/core/pub_sub_manager_behaviour.h"
#include "framework/core/vantrel_core.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

using vantrel::LaunchInitializer;
using vantrel::LaunchRegistry;

// Fills the function slot of each table row; the sorting tests compare owners and do not run it.
void Nothing()
{
}

std::vector<LaunchInitializer> Table(const std::vector<std::pair<std::string, std::vector<std::string>>>& rows)
{
    std::vector<LaunchInitializer> table;
    for (const auto& [owner, dependencies] : rows)
    {
        table.push_back({owner, dependencies, &Nothing});
    }
    return table;
}

std::vector<std::string> Owners(const std::vector<LaunchInitializer>& table)
{
    std::vector<std::string> owners;
    for (const auto& entry : table)
    {
        owners.push_back(entry.owner);
    }
    return owners;
}

// Takes the table by value because Order rearranges it in place.
std::vector<std::string> Ordered(std::vector<LaunchInitializer> table)
{
    LaunchRegistry::Order(table);
    return Owners(table);
}

using LaunchOrder = testsupport::FrameworkTest;

// In the second table A and C trade places around B. Moving C to the front would give C, A, B and
// moving A to the end would give B, C, A, and neither would pass.
TEST_F(LaunchOrder, EntriesMoveOnlyWhenTheyDependOnALaterOne)
{
    // Every dependency already stands before its dependant (or names a type with no initializer).
    EXPECT_EQ(Ordered(Table({{"A", {}}, {"B", {"A"}}, {"C", {"A", "B", "Missing"}}, {"D", {}}})),
              (std::vector<std::string>{"A", "B", "C", "D"}));
    // C must come before A; nothing else moves out of its relative place.
    EXPECT_EQ(Ordered(Table({{"A", {"C"}}, {"B", {}}, {"C", {}}})), (std::vector<std::string>{"C", "B", "A"}));
    // The unknown dependency "Missing" must be skipped without an error.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(LaunchOrder, MutualDependencyKeepsOrderAndLogs)
{
    // Announces that this test provokes error lines on purpose; the fixture's log capture checks
    // them otherwise.
    log.ExpectErrors();
    EXPECT_EQ(Ordered(Table({{"First", {"Second"}}, {"Second", {"First"}}, {"Third", {}}})),
              (std::vector<std::string>{"First", "Second", "Third"}));
    ASSERT_FALSE(log.Errors().empty());
    // The pair is named in table order, and the sort carries on with the order it found, since no
    // order can satisfy both.
    EXPECT_EQ(log.Errors().front(), "Reciprocal Interdependence between First and Second");
}

TEST_F(LaunchOrder, ThreeWayCycleEndsWithAnErrorNamingTheTypes)
{
    log.ExpectErrors();
    const auto order = Ordered(Table({{"Head", {}}, {"A", {"B"}}, {"B", {"C"}}, {"C", {"A"}}, {"Tail", {}}}));
    // The order inside the cycle is left open; what counts is that no entry is lost and that Head,
    // which is not part of it, stays in front.
    EXPECT_EQ(order.size(), 5u);
    EXPECT_EQ(order.front(), "Head");
    const auto errors = log.Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Cyclic dependency"), std::string::npos) << errors.front();
    for (const char* name : {"A", "B", "C"})
    {
        EXPECT_NE(errors.front().find(name), std::string::npos) << errors.front();
    }
    // Only the types caught in the cycle belong in the message, so Head must not appear.
    EXPECT_EQ(errors.front().find("Head"), std::string::npos) << errors.front();
}

TEST_F(LaunchOrder, InitializeRunsEachInitializerOnceInOrderAfterTheHolderAndDebugTools)
{
    // Static because the member functions of a local struct cannot use the test's automatic
    // variables; it is cleared next since it would keep its contents if the test ran again in the
    // same process.
    static std::vector<std::string> ran;
    ran.clear();
    struct Early
    {
        static void Initialize()
        {
            // The holder exists before any initializer runs.
            ran.push_back(engine::Scene::Current().FindNode("Systems Managers Behaviours") ? "Early" : "no holder");
        }
    };
    struct Late
    {
        static void Initialize() { ran.push_back("Late"); }
    };
    // Late is registered first but depends on "Early", the plain type name, so the sort has to put
    // Early ahead of it.
    LaunchRegistry::Register<Late>({"Early"});
    LaunchRegistry::Register<Early>();
    vantrel::VantrelCore::Initialize();
    // The second call must not run the initializers again, or the list below would hold four
    // entries.
    vantrel::VantrelCore::Initialize();
    EXPECT_EQ(ran, (std::vector<std::string>{"Early", "Late"}));
    EXPECT_EQ(vantrel::VantrelCore::LaunchOrder(), (std::vector<std::string>{"Early", "Late"}));
}

TEST_F(LaunchOrder, AFailingInitializerStopsTheSequence)
{
    static int laterRan = 0;
    laterRan = 0;
    struct Fails
    {
        static void Initialize() { throw std::runtime_error("broken settings"); }
    };
    struct After
    {
        static void Initialize() { ++laterRan; }
    };
    LaunchRegistry::Register<Fails>();
    LaunchRegistry::Register<After>();
    // The exception passes through Initialize to the caller, and After never starts although it
    // does not depend on Fails.
    EXPECT_THROW(vantrel::VantrelCore::Initialize(), std::runtime_error);
    EXPECT_EQ(laterRan, 0);
}

TEST(BehaviourObjectName, SpacesBeforeInnerCapitals)
{
    // A space goes before each capital that is neither first nor already after a space. Runs of
    // capitals are therefore split one by one, as in "U I Manager", and a capital after a digit is
    // split off too, as in "Audio2 D Source".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"PubSubManagerBehaviour", "Pub Sub Manager Behaviour"},
        {"UIManager", "U I Manager"},
        {"Audio2DSource", "Audio2 D Source"},
        {"already spaced Name", "already spaced Name"},
        {"lower", "lower"},
    };
    for (const auto& [type, name] : cases)
    {
        EXPECT_EQ(vantrel::VantrelCore::BehaviourObjectName(type), name);
    }
}

using ManagerBehaviours = testsupport::FrameworkTest;

TEST_F(ManagerBehaviours, LiveUnderTheHolderAndSurviveSceneLoads)
{
    engine::Scene::RegisterBuilder(7, [](engine::Scene& scene) { scene.CreateNode("Level"); });
    auto* behaviour = vantrel::VantrelCore::InitializeManagerBehaviour<vantrel::PubSubManagerBehaviour>();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetNode()->Name(), "Pub Sub Manager Behaviour");
    EXPECT_EQ(behaviour->GetNode()->Parent()->Name(), "Systems Managers Behaviours");
    // A scene load could destroy the behaviour and leave the raw pointer dangling, so survival is
    // asked of a Ref, which can tell whether its target is alive.
    engine::Ref<vantrel::PubSubManagerBehaviour> ref(behaviour);
    ASSERT_TRUE(runtime->GetScene().LoadNow(7));
    // The second load replaces a scene that was itself loaded, so surviving only the first one is
    // not enough.
    ASSERT_TRUE(runtime->GetScene().LoadNow(7));
    EXPECT_TRUE(ref.IsAlive());
    EXPECT_NE(runtime->GetScene().FindNode("Level"), nullptr);
}

TEST_F(ManagerBehaviours, FromATemplateTakeTheTypeName)
{
    log.ExpectErrors();
    engine::Templates::Register("Test/Bus Root",
                                [](engine::Node& root) { root.AddComponent<vantrel::PubSubManagerBehaviour>(); });
    auto* behaviour =
        vantrel::VantrelCore::InitializeManagerBehaviour<vantrel::PubSubManagerBehaviour>("Test/Bus Root");
    ASSERT_NE(behaviour, nullptr);
    // The name comes from the component type and not from the template's path, just as without a
    // template.
    EXPECT_EQ(behaviour->GetNode()->Name(), "Pub Sub Manager Behaviour");
    EXPECT_EQ(vantrel::VantrelCore::InitializeManagerBehaviour<vantrel::PubSubManagerBehaviour>("Test/Missing"),
              nullptr);
    EXPECT_TRUE(log.Contains("Test/Missing"));
    engine::Templates::Unregister("Test/Bus Root");
}

} // namespace
