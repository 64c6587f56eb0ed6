/*
 * Checks templates, which are builder functions registered under a path that Instantiate runs to
 * make a node tree. The tree goes into the current Runtime's scene, so every test creates a
 * Runtime first. Lifecycle hooks are held back until the builder has finished and the new tree is
 * active in the hierarchy. Registrations are static state, so ScopedTemplate removes them when a
 * test ends.
 */
#include "engine/core/templates.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace
{

// Allows for the small float errors that come from combining the rotations and positions of parent
// and child.
void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

/// Looks for a sibling node that the builder makes after adding this component.
class Seer : public Component
{
public:
    explicit Seer(std::vector<std::string>& events) : events(events) {}
    void Awake() override
    {
        // This path exists only after the builder's last line, so an Awake run from inside
        // AddComponent would find nothing.
        const bool seesIt = GetNode()->Find("Later/Deeper") != nullptr;
        events.push_back(seesIt ? "Awake sees the whole tree" : "Awake on a half-built tree");
    }
    void Start() override { events.push_back("Start"); }

private:
    std::vector<std::string>& events;
};

/// Registers a template for the life of a test.
class ScopedTemplate
{
public:
    ScopedTemplate(std::string path, Templates::Builder builder) : path(std::move(path))
    {
        // The member is meant, hence this->path: the parameter of the same name has already been
        // moved from.
        Templates::Register(this->path, std::move(builder));
    }
    ~ScopedTemplate() { Templates::Unregister(path); }

private:
    std::string path;
};

} // namespace

TEST(Templates, InstantiateBuildsTheTreeUnderAParentAtAWorldPlacement)
{
    Runtime runtime;
    const ScopedTemplate robot("Test Robots/Walker",
                               [](Node& root)
                               {
                                   Node* body = Node::Create("Body", &root);
                                   Node::Create("Head", body)->SetLocalPosition({0, 1, 0});
                               });
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    // The parent is moved and turned so that a placement wrongly taken as local would end up
    // somewhere else.
    parent->SetLocalEulerAngles({0, 90, 0});

    Node* placed = Templates::Instantiate("Test Robots/Walker", parent, {3, 4, 5}, EulerDegrees(0, 180, 0));
    ASSERT_NE(placed, nullptr);
    // The root is named after the last part of the template path.
    EXPECT_EQ(placed->Name(), "Walker");
    EXPECT_EQ(placed->Parent(), parent);
    EXPECT_TRUE(placed->ActiveInHierarchy());
    ExpectNear(placed->Position(), {3, 4, 5});
    // Half a turn about Y takes forward from +Z to -Z; the parent's 90 degrees must not be added
    // on top.
    ExpectNear(placed->Forward(), {0, 0, -1});
    ASSERT_NE(placed->Find("Body/Head"), nullptr);
    // Head sits 1 above the root, so a root at height 4 puts it at 5.
    ExpectNear(placed->Find("Body/Head")->Position(), {3, 5, 5});

    // Without a placement the instance takes the parent's own position.
    Node* atOrigin = Templates::Instantiate("Test Robots/Walker", parent);
    ExpectNear(atOrigin->Position(), {10, 0, 0});
    Node* asRoot = Templates::Instantiate("Test Robots/Walker");
    EXPECT_EQ(asRoot->Parent(), nullptr);
    // Only parent and asRoot are roots; the other two instances hang under parent.
    EXPECT_EQ(runtime.GetScene().RootCount(), 2u);
    EXPECT_TRUE(Templates::Exists("Test Robots/Walker"));
}

TEST(Templates, HooksRunOnlyOnceTheWholeTreeIsBuilt)
{
    std::vector<std::string> events;
    Runtime runtime;
    const ScopedTemplate seer("Test/Seer",
                              [&events](Node& root)
                              {
                                  root.AddComponent<Seer>(events);
                                  Node* later = Node::Create("Later", &root);
                                  Node::Create("Deeper", later);
                              });

    Templates::Instantiate("Test/Seer");
    // Awake has run by the time Instantiate returns, but Start waits for the next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"Awake sees the whole tree"}));
    runtime.Frame(0.01);
    EXPECT_EQ(events.back(), "Start");

    // Under an inactive parent the hooks wait for the parent.
    events.clear();
    Node* asleep = Node::Create("asleep");
    asleep->SetActive(false);
    Node* instance = Templates::Instantiate("Test/Seer", asleep);
    // The instance is active itself; only its parent holds the hooks back.
    EXPECT_TRUE(instance->ActiveSelf());
    EXPECT_TRUE(events.empty());
    // Activating the parent runs the waiting Awake within this call, with no frame needed.
    asleep->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"Awake sees the whole tree"}));
}

TEST(Templates, AnUnknownTemplateLogsAnErrorNamingThePathAndReturnsNull)
{
    Runtime runtime;
    testsupport::LogCapture log;
    const ScopedTemplate other("Test/Known", [](Node&) {});
    // Leaves a path that was known once, to be treated like one never registered. ScopedTemplate's
    // destructor will unregister it a second time.
    Templates::Unregister("Test/Known");

    EXPECT_EQ(Templates::Instantiate("Test/No Such Thing"), nullptr);
    EXPECT_EQ(Templates::Instantiate("Test/Known", nullptr, {1, 2, 3}, IdentityRotation), nullptr);
    EXPECT_FALSE(Templates::Exists("Test/Known"));
    // A failed Instantiate leaves no empty root behind.
    EXPECT_EQ(runtime.GetScene().RootCount(), 0u);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("Test/No Such Thing"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[1].find("Test/Known"), std::string::npos) << log.Errors()[1];
}
