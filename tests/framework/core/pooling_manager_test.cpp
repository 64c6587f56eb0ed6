/*
 * Exercises PoolingManager, which keeps idle copies of a template and hands them out as typed
 * components. A copy travels from AddPool or a first GetObject to the caller, who activates it,
 * and back through ReturnObject, which deactivates it and puts it on top of the pool. The
 * container component on each copy links it to its stored component and to its template, so
 * returning needs no template name. The tests follow pool sizes, parents and Awake counts along
 * that path. Pools are static state, so the fixture resets them on both sides of each test.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/core/poolable_component_container.h"
#include "framework/core/pooling_manager.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

// The part after the slash becomes the name of the pool's holder node, as the first test checks.
constexpr const char* Crate = "Test Pools/Crate";
constexpr const char* Plain = "Test Pools/Plain";

/// Counts its Awake calls so that a test sees whether a copy ever woke.
class CrateBody : public engine::Component
{
public:
    void Awake() override { ++awakes; }
    int awakes = 0;
};

class PoolingTest : public testsupport::FrameworkTest
{
protected:
    PoolingTest()
    {
        vantrel::PoolingManager::ResetForTests();
        engine::Templates::Register(Crate,
                                    [](engine::Node& root)
                                    {
                                        auto* body = root.AddComponent<CrateBody>();
                                        // The stored component is what GetObject hands out, so a
                                        // template must set it to be poolable.
                                        root.AddComponent<vantrel::PoolableComponentContainer>()->SetStoredComponent(
                                            body);
                                    });
        // Deliberately has no container, for the test of templates that cannot be pooled.
        engine::Templates::Register(Plain, [](engine::Node& root) { root.AddComponent<CrateBody>(); });
    }
    ~PoolingTest() override
    {
        engine::Templates::Unregister(Crate);
        engine::Templates::Unregister(Plain);
        // This runs before the base fixture destroys the runtime, so the pools are dropped while
        // it still exists.
        vantrel::PoolingManager::ResetForTests();
    }
    using Pools = vantrel::PoolingManager;
};

TEST_F(PoolingTest, SizeFollowsAddGetAndReturnAndTheLastReturnedIsHandedOutFirst)
{
    EXPECT_EQ(Pools::GetPoolSize(Crate), 0);
    Pools::AddPool(Crate, 5);
    EXPECT_EQ(Pools::GetPoolSize(Crate), 5);
    CrateBody* first = Pools::GetObject<CrateBody>(Crate);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Pools::GetPoolSize(Crate), 4);
    // Copies are handed out inactive so that the caller can set them up first; Awake runs when the
    // caller activates them.
    EXPECT_FALSE(first->GetNode()->ActiveSelf());
    EXPECT_EQ(first->awakes, 0) << "an idle copy never woke";
    EXPECT_EQ(first->GetNode()->Parent()->Name(), "Crate");
    EXPECT_EQ(first->GetNode()->Parent()->Parent()->Name(), "Pools");
    EXPECT_EQ(first->GetComponent<vantrel::PoolableComponentContainer>()->OriginalTemplate(), Crate);

    first->GetNode()->SetActive(true);
    EXPECT_EQ(first->awakes, 1);
    Pools::ReturnObject(first);
    EXPECT_FALSE(first->GetNode()->ActiveSelf());
    EXPECT_EQ(Pools::GetPoolSize(Crate), 5);
    // The pool works as a stack: four other copies are idle, yet the one just returned comes out.
    EXPECT_EQ(Pools::GetObject<CrateBody>(Crate), first);
    EXPECT_EQ(first->GetComponent<vantrel::PoolableComponentContainer>()->GetStoredComponent<CrateBody>(), first);
}

TEST_F(PoolingTest, EveryGetVariantHandsOutAnInactivePlacedCopy)
{
    engine::Node* parent = engine::Node::Create("Shelf");
    const engine::Vec3 at(1, 2, 3);
    const engine::Quat turned = engine::EulerDegrees(engine::Vec3(0, 90, 0));

    CrateBody* plainNew = Pools::GetObject<CrateBody>(Crate);
    CrateBody* placedNew = Pools::GetObject<CrateBody>(Crate, at, turned);
    CrateBody* underParent = Pools::GetObject<CrateBody>(Crate, parent);
    CrateBody* underParentPlaced = Pools::GetObject<CrateBody>(Crate, parent, at, turned);
    for (CrateBody* copy : {plainNew, placedNew, underParent, underParentPlaced})
    {
        ASSERT_NE(copy, nullptr);
        // Asks about the hierarchy and not just the node itself, since two of the copies hang
        // under another parent.
        EXPECT_FALSE(copy->GetNode()->ActiveInHierarchy());
        EXPECT_EQ(copy->awakes, 0);
    }
    EXPECT_NEAR(glm::distance(placedNew->GetNode()->Position(), at), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(underParentPlaced->GetNode()->Position(), at), 0.0f, 1e-5f);
    EXPECT_EQ(underParent->GetNode()->Parent(), parent);

    // An idle copy handed out under a parent moves there.
    Pools::ReturnObject(plainNew);
    EXPECT_EQ(Pools::GetObject<CrateBody>(Crate, parent), plainNew);
    EXPECT_EQ(plainNew->GetNode()->Parent(), parent);
}

TEST_F(PoolingTest, GetUnderAParentMakesNoPoolWhileThePlainGetDoes)
{
    engine::Node* parent = engine::Node::Create("Shelf");
    // With no pool to draw from, this overload creates a single copy and registers nothing,
    // whereas the plain overload below sets up a pool.
    ASSERT_NE(Pools::GetObject<CrateBody>(Crate, parent), nullptr);
    EXPECT_FALSE(Pools::HasPool(Crate));
    ASSERT_NE(Pools::GetObject<CrateBody>(Crate), nullptr);
    EXPECT_TRUE(Pools::HasPool(Crate));
}

TEST_F(PoolingTest, DestroyPoolTakesFromTheTopAndStopsWithAnErrorWhenEmpty)
{
    log.ExpectErrors();
    Pools::AddPool(Crate, 3);
    Pools::DestroyPool(Crate, 2);
    EXPECT_EQ(Pools::GetPoolSize(Crate), 1);
    EXPECT_TRUE(log.Errors().empty());

    Pools::DestroyPool(Crate, 4);
    EXPECT_EQ(Pools::GetPoolSize(Crate), 0);
    // One copy was left and four were asked for: the one is destroyed, and the shortfall is logged
    // once, not once per missing copy.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("asked for 4"), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(Pools::HasPool(Crate)) << "the pool stays";

    Pools::AddPool(Crate, 2);
    // Without a count the whole pool is emptied, and that is no shortfall, so the error count
    // stays at 1.
    Pools::DestroyPool(Crate);
    EXPECT_EQ(Pools::GetPoolSize(Crate), 0);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(PoolingTest, ReturningACopyAfterRemovePoolMakesThePoolAgainWithANewHolder)
{
    Pools::AddPool(Crate, 2);
    CrateBody* out = Pools::GetObject<CrateBody>(Crate);
    const engine::Ref<engine::Node> oldHolder = out->GetNode()->Parent();
    engine::Node* parent = engine::Node::Create("Shelf");
    // A copy handed out still hangs under the pool's holder, so it has to move away before
    // RemovePool destroys that node, or it would go with it.
    out->GetNode()->SetParent(parent);

    Pools::RemovePool(Crate);
    EXPECT_FALSE(Pools::HasPool(Crate));
    EXPECT_FALSE(oldHolder.IsAlive());
    ASSERT_NE(out->GetNode(), nullptr) << "a copy handed out is not affected";

    Pools::ReturnObject(out);
    // The copy still knows its template, so returning it makes a new pool that holds just this
    // one.
    EXPECT_EQ(Pools::GetPoolSize(Crate), 1);
    EXPECT_NE(out->GetNode()->Parent(), nullptr);
    EXPECT_EQ(out->GetNode()->Parent()->Name(), "Crate");
    EXPECT_EQ(out->GetNode()->Parent()->Parent(), Pools::PoolsParent());
}

TEST_F(PoolingTest, TemplatesWithoutAPoolableOrUnknownAreErrorsNotCrashes)
{
    log.ExpectErrors();
    Pools::AddPool(Plain, 2);
    EXPECT_EQ(Pools::GetPoolSize(Plain), 0);
    EXPECT_EQ(Pools::GetObject<CrateBody>(Plain), nullptr);
    EXPECT_EQ(Pools::GetObject<CrateBody>("Test Pools/Nothing"), nullptr);
    // One error at least for AddPool and for each of the two GetObject calls; the lower bound
    // leaves open whether AddPool logs per copy.
    EXPECT_GE(log.Errors().size(), 3u);
    // Returning null must simply be tolerated.
    Pools::ReturnObject<CrateBody>(nullptr);
}

TEST_F(PoolingTest, IdleCopiesSurviveASceneLoad)
{
    engine::Scene::RegisterBuilder(42, [](engine::Scene&) {});
    // Runs the manager's own Initialize through the launch sequence, which the other tests here do
    // without, before the scene is replaced.
    vantrel::LaunchRegistry::Register<vantrel::PoolingManager>();
    vantrel::VantrelCore::Initialize();
    Pools::AddPool(Crate, 2);
    runtime->GetScene().LoadNow(42);
    Frames(1);
    EXPECT_EQ(Pools::GetPoolSize(Crate), 2);
    EXPECT_NE(Pools::GetObject<CrateBody>(Crate), nullptr);
}

} // namespace
