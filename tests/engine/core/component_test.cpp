/*
 * Checks the order and number of component hooks as nodes are created, activated, moved, updated
 * and destroyed. Probe components append each hook to a shared event list, and the tests step the
 * runtime by hand and compare what was added since the last look. Destruction is checked in two
 * stages: Destroy runs the hooks and empties handles at once, while the memory is released when
 * the frame ends. Several tests start a Destroy or an AddComponent from inside a hook to check
 * that the runtime copes with changes made while it is working.
 */
#include "engine/core/component.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/time/runtime.h"

using namespace engine;

namespace
{

constexpr double Frame = 0.01; // shorter than the fixed step: frames without FixedUpdate unless asked

using Events = std::vector<std::string>;

/// Records its hooks as "label.Hook"; optional actions run inside Update and OnDisable/OnDestroy.
/// What it writes to must outlive the runtime: the runtime's teardown still runs OnDestroy.
class Probe : public Component
{
public:
    Probe(Events& events, std::string label, bool* freed = nullptr)
        : events(events), label(std::move(label)), freed(freed)
    {
    }
    // Reports the release of the memory itself, which comes later than OnDestroy.
    ~Probe() override
    {
        if (freed)
        {
            *freed = true;
        }
    }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    // The hook is recorded before its action runs, so events caused by the action come after it in
    // the list. OnDisable and OnDestroy do the same.
    void Update() override
    {
        Record("Update");
        if (onUpdate)
        {
            onUpdate(*this);
        }
    }
    void OnDisable() override
    {
        Record("OnDisable");
        if (onDisable)
        {
            onDisable(*this);
        }
    }
    void OnDestroy() override
    {
        Record("OnDestroy");
        if (onDestroy)
        {
            onDestroy(*this);
        }
    }

    // Set by a test after the probe is created; an empty action is skipped.
    std::function<void(Probe&)> onUpdate;
    std::function<void(Probe&)> onDisable;
    std::function<void(Probe&)> onDestroy;

private:
    void Record(const char* hook) { events.push_back(label + "." + hook); }

    Events& events;
    std::string label;
    bool* freed;
};

// Empties the list and returns what was in it, so each check sees only the events since the
// previous one. The swap leaves the list object in place, and the probes' references to it stay
// valid.
Events Take(Events& events)
{
    Events taken;
    taken.swap(events);
    return taken;
}

} // namespace

TEST(Lifecycle, AddingToAnActiveNodeAwakesAndEnablesAtOnceAndStartsOnceBeforeTheFirstUpdate)
{
    Events events;
    Runtime runtime;
    Node* node = Node::Create("node");
    node->AddComponent<Probe>(events, "a");
    // No frame has run yet: both hooks come from AddComponent itself.
    EXPECT_EQ(Take(events), (Events{"a.Awake", "a.OnEnable"}));

    runtime.Frame(Frame);
    EXPECT_EQ(Take(events), (Events{"a.Start", "a.Update"}));
    runtime.Frame(Frame);
    EXPECT_EQ(Take(events), (Events{"a.Update"}));
}

TEST(Lifecycle, AwakeWaitsUntilTheNodeIsFirstActiveInTheHierarchy)
{
    struct Case
    {
        const char* what;
        bool deactivateParent;
        bool componentEnabled;
        // Hooks expected at the moment the sleeping node becomes active, before the next frame.
        Events onActivation;
    };
    // A disabled component still gets Awake when its node first becomes active, but OnEnable,
    // Start and Update are held back.
    const std::vector<Case> cases = {
        {"inactive node", false, true, {"a.Awake", "a.OnEnable"}},
        {"inactive ancestor", true, true, {"a.Awake", "a.OnEnable"}},
        {"disabled component", false, false, {"a.Awake"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Events events;
        Runtime runtime;
        Node* parent = Node::Create("parent");
        Node* node = Node::Create("node", parent);
        Node* sleeper = c.deactivateParent ? parent : node;
        // Must come before AddComponent, which would otherwise run Awake and OnEnable straight
        // away.
        sleeper->SetActive(false);
        Probe* probe = node->AddComponent<Probe>(events, "a");
        probe->SetEnabled(c.componentEnabled);
        // A whole frame passes while the node sleeps, and still no hook may run.
        runtime.Frame(Frame);
        EXPECT_TRUE(events.empty());

        sleeper->SetActive(true);
        EXPECT_EQ(Take(events), c.onActivation);
        runtime.Frame(Frame);
        EXPECT_EQ(Take(events), (c.componentEnabled ? Events{"a.Start", "a.Update"} : Events{}));
    }
}

TEST(Lifecycle, ComponentsAddedDuringUpdateStartOnTheNextFrame)
{
    Events events;
    Runtime runtime;
    Node* node = Node::Create("node");
    Probe* first = node->AddComponent<Probe>(events, "a");
    first->onUpdate = [&](Probe& self)
    {
        self.onUpdate = nullptr;
        self.GetNode()->AddComponent<Probe>(events, "b");
    };
    Take(events);

    runtime.Frame(Frame);
    // The new component wakes inside the running Update, but gets neither Start nor Update in this
    // frame.
    EXPECT_EQ(Take(events), (Events{"a.Start", "a.Update", "b.Awake", "b.OnEnable"}));
    runtime.Frame(Frame);
    // Pending Start calls run before the frame's updates, so b.Start comes ahead of a.Update
    // although a is the older component.
    EXPECT_EQ(Take(events), (Events{"b.Start", "a.Update", "b.Update"}));
}

TEST(Lifecycle, DeactivatingAnAncestorDisablesAndReactivatingEnablesOncePerChange)
{
    Events events;
    Runtime runtime;
    Node* root = Node::Create("root");
    Node* child = Node::Create("child", root);
    Node* sleeping = Node::Create("sleeping", child);
    // Put to sleep before its probe is added, so "s" has not had Awake when the root is switched
    // off and on below.
    sleeping->SetActive(false);
    child->AddComponent<Probe>(events, "c");
    sleeping->AddComponent<Probe>(events, "s");
    runtime.Frame(Frame);
    Take(events);

    root->SetActive(false);
    // Setting the same state again is no change, so only one OnDisable is expected.
    root->SetActive(false);
    EXPECT_EQ(Take(events), (Events{"c.OnDisable"}));
    EXPECT_FALSE(child->ActiveInHierarchy());
    // ActiveSelf is the node's own flag and ignores its ancestors; ActiveInHierarchy also needs
    // every ancestor to be active.
    EXPECT_TRUE(child->ActiveSelf());
    runtime.Frame(Frame);
    EXPECT_TRUE(events.empty()) << "no Update while inactive";

    // A node inactive by itself stays asleep when its ancestor comes back.
    root->SetActive(true);
    EXPECT_EQ(Take(events), (Events{"c.OnEnable"}));
    EXPECT_FALSE(sleeping->ActiveInHierarchy());
    sleeping->SetActive(true);
    EXPECT_EQ(Take(events), (Events{"s.Awake", "s.OnEnable"}));

    // Disabling the component alone.
    Probe* probe = child->GetComponent<Probe>();
    probe->SetEnabled(false);
    EXPECT_EQ(Take(events), (Events{"c.OnDisable"}));
    EXPECT_FALSE(probe->IsActiveAndEnabled());
    runtime.Frame(Frame);
    // Only "s" runs: it starts now, in its first active frame, while "c" is disabled.
    EXPECT_EQ(Take(events), (Events{"s.Start", "s.Update"}));
    probe->SetEnabled(true);
    EXPECT_EQ(Take(events), (Events{"c.OnEnable"}));
}

TEST(Lifecycle, OnDestroyRunsOnlyForComponentsThatWereAwake)
{
    struct Case
    {
        const char* what;
        std::function<void(Node&, Probe&)> before;
        bool destroyNode;
        Events expected;
    };
    // OnDisable is expected only where the component was still active and enabled. The last two
    // cases have already had theirs before Destroy, so OnDestroy comes alone.
    const std::vector<Case> cases = {
        {"active node destroyed", [](Node&, Probe&) {}, true, {"a.OnDisable", "a.OnDestroy"}},
        {"active component destroyed", [](Node&, Probe&) {}, false, {"a.OnDisable", "a.OnDestroy"}},
        {"disabled component", [](Node&, Probe& p) { p.SetEnabled(false); }, true, {"a.OnDestroy"}},
        {"node deactivated after it woke", [](Node& n, Probe&) { n.SetActive(false); }, true, {"a.OnDestroy"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Events events;
        Runtime runtime;
        Node* node = Node::Create("node");
        Probe* probe = node->AddComponent<Probe>(events, "a");
        c.before(*node, *probe);
        // Drops the events of creation and of the preparing step, leaving only what Destroy
        // causes.
        Take(events);
        if (c.destroyNode)
        {
            Destroy(node);
        }
        else
        {
            Destroy(probe);
        }
        EXPECT_EQ(Take(events), c.expected);
        // No frame has run since the first Destroy, so the memory behind both pointers is still
        // held. Where only the component was destroyed, this is the node's first Destroy, and it
        // has no live component left to call.
        Destroy(node);
        Destroy(probe);
        EXPECT_TRUE(events.empty()) << "destroying twice does nothing";
    }

    Events events;
    Runtime runtime;
    Node* asleep = Node::Create("asleep");
    asleep->SetActive(false);
    asleep->AddComponent<Probe>(events, "never");
    Destroy(asleep);
    runtime.Frame(Frame);
    EXPECT_TRUE(events.empty()) << "never awake: no hook at all";
}

TEST(Lifecycle, DestroyedObjectsTestAbsentAtOnceAndAreFreedAtTheEndOfTheFrame)
{
    Events events;
    // The flags and the event list are declared before the runtime. Locals are destroyed in
    // reverse order, so the probes can still write to them during teardown.
    bool nodeProbeFreed = false;
    bool childProbeFreed = false;
    bool loneProbeFreed = false;
    Runtime runtime;
    Node* node = Node::Create("node");
    Node* child = Node::Create("child", node);
    Probe* nodeProbe = node->AddComponent<Probe>(events, "n", &nodeProbeFreed);
    child->AddComponent<Probe>(events, "c", &childProbeFreed);
    Node* keeper = Node::Create("keeper");
    Probe* loneProbe = keeper->AddComponent<Probe>(events, "l", &loneProbeFreed);
    const Ref<Node> nodeRef = node;
    const Ref<Node> childRef = child;
    // A handle to the base class must go empty just like one to the exact type.
    const Ref<Component> componentRef = nodeProbe;
    const Ref<Probe> loneRef = loneProbe;
    const std::uint32_t liveBefore = Object::LiveCount();

    Destroy(node);
    Destroy(loneProbe);
    EXPECT_FALSE(nodeRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_FALSE(componentRef.IsAlive());
    EXPECT_EQ(loneRef.Get(), nullptr);
    EXPECT_EQ(keeper->GetComponent<Probe>(), nullptr);
    // Five objects are gone: two nodes (node and child) and three probes. The child and its probe
    // go with their parent, and keeper is the one root left.
    EXPECT_EQ(Object::LiveCount(), liveBefore - 5);
    EXPECT_EQ(runtime.GetScene().RootCount(), 1u);
    EXPECT_FALSE(nodeProbeFreed || childProbeFreed || loneProbeFreed) << "memory stays until the end of the frame";

    runtime.Frame(Frame);
    EXPECT_TRUE(nodeProbeFreed);
    EXPECT_TRUE(childProbeFreed);
    EXPECT_TRUE(loneProbeFreed);

    // A reused slot does not bring an old handle back.
    Node* fresh = Node::Create("fresh");
    EXPECT_FALSE(nodeRef);
    EXPECT_EQ(Ref<Node>(fresh).Get(), fresh);
}

TEST(Lifecycle, DestroyingDuringAnotherComponentsUpdateIsSafe)
{
    Events events;
    bool victimFreed = false;
    Runtime runtime;
    Node* killerNode = Node::Create("killer");
    Node* victimNode = Node::Create("victim");
    Node* selfNode = Node::Create("self");
    Probe* killer = killerNode->AddComponent<Probe>(events, "k");
    victimNode->AddComponent<Probe>(events, "v", &victimFreed);
    Probe* self = selfNode->AddComponent<Probe>(events, "s");
    runtime.Frame(Frame);
    Take(events);

    // This action would run again on every Update. It is cleared before the next frame, because
    // the victim's memory is released at the end of this one.
    killer->onUpdate = [victimNode](Probe&) { Destroy(victimNode); };
    self->onUpdate = [](Probe& me)
    {
        Destroy(me.GetNode());
        me.onUpdate = nullptr; // still safe to touch: freed at the end of the frame
    };
    runtime.Frame(Frame);
    // Destroy runs the victim's hooks inside k.Update, so they are recorded before s.Update. The
    // victim gets no Update in this frame.
    EXPECT_EQ(Take(events),
              (Events{"k.Update", "v.OnDisable", "v.OnDestroy", "s.Update", "s.OnDisable", "s.OnDestroy"}));
    EXPECT_TRUE(victimFreed);
    killer->onUpdate = nullptr;
    runtime.Frame(Frame);
    EXPECT_EQ(Take(events), (Events{"k.Update"}));
    // Only the killer's node and its probe are left.
    EXPECT_EQ(runtime.GetScene().RootCount(), 1u);
    EXPECT_EQ(runtime.GetScene().ComponentCount(), 1u);
}

TEST(Lifecycle, HooksThatDestroyOrGrowTheTreeBeingDestroyedAreSafe)
{
    struct Case
    {
        const char* what;
        // Installs the action that interferes with the destruction. It gets both probes, so a case
        // can hook the root or the child.
        std::function<void(Node& root, Probe& rootProbe, Probe& childProbe, Events& events)> arm;
    };
    // Most cases call Destroy again on a node whose destruction is already under way; the last one
    // adds a component instead.
    const std::vector<Case> cases = {
        {"OnDisable destroys its own node",
         [](Node&, Probe& r, Probe&, Events&) { r.onDisable = [](Probe& me) { Destroy(me.GetNode()); }; }},
        {"OnDestroy destroys its own node",
         [](Node&, Probe& r, Probe&, Events&) { r.onDestroy = [](Probe& me) { Destroy(me.GetNode()); }; }},
        {"a child's OnDisable destroys the root",
         [](Node& root, Probe&, Probe& c, Events&) { c.onDisable = [&root](Probe&) { Destroy(&root); }; }},
        {"a child's OnDestroy destroys the root",
         [](Node& root, Probe&, Probe& c, Events&) { c.onDestroy = [&root](Probe&) { Destroy(&root); }; }},
        {"a child's OnDestroy destroys its own node",
         [](Node&, Probe&, Probe& c, Events&) { c.onDestroy = [](Probe& me) { Destroy(me.GetNode()); }; }},
        {"OnDestroy adds a component to its node", [](Node&, Probe& r, Probe&, Events& events)
         { r.onDestroy = [&events](Probe& me) { me.GetNode()->AddComponent<Probe>(events, "late"); }; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Events events;
        Runtime runtime;
        Node* root = Node::Create("root");
        Node* child = Node::Create("child", root);
        Probe* rootProbe = root->AddComponent<Probe>(events, "r");
        Probe* childProbe = child->AddComponent<Probe>(events, "c");
        const Ref<Node> rootRef = root;
        const Ref<Node> childRef = child;
        runtime.Frame(Frame);
        Take(events);
        // Armed after the first frame, when both probes are awake and started, so the actions take
        // effect only in the Destroy below.
        c.arm(*root, *rootProbe, *childProbe, events);

        Destroy(root);
        EXPECT_FALSE(rootRef);
        EXPECT_FALSE(childRef);
        const Events happened = Take(events);
        // Other events differ from case to case, so only the counts are checked: each original
        // probe must get OnDestroy exactly once, however often Destroy is called.
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "r.OnDestroy"), 1);
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "c.OnDestroy"), 1);
        runtime.Frame(Frame);
        runtime.Frame(Frame);
        // Nothing may stay behind, not even the "late" probe that was added during destruction.
        EXPECT_EQ(runtime.GetScene().RootCount(), 0u);
        EXPECT_EQ(runtime.GetScene().ComponentCount(), 0u);
    }
}

TEST(Lifecycle, ReparentingFollowsTheActiveStateOfTheNewParent)
{
    Events events;
    Runtime runtime;
    Node* awake = Node::Create("awake");
    Node* asleep = Node::Create("asleep");
    asleep->SetActive(false);
    Node* node = Node::Create("node", awake);
    node->AddComponent<Probe>(events, "n");
    Take(events);

    // Moving under an inactive parent works like a deactivation, though the node's own flag does
    // not change.
    node->SetParent(asleep);
    EXPECT_FALSE(node->ActiveInHierarchy());
    EXPECT_EQ(Take(events), (Events{"n.OnDisable"}));
    // A null parent makes the node a root. No inactive ancestor is left above it, so it is enabled
    // again.
    node->SetParent(nullptr);
    EXPECT_TRUE(node->ActiveInHierarchy());
    EXPECT_EQ(Take(events), (Events{"n.OnEnable"}));
    // The three roots are awake, asleep and the moved node.
    EXPECT_EQ(runtime.GetScene().RootCount(), 3u);
}

TEST(Lifecycle, TeardownHooksStillSeeTheirRuntime)
{
    Events events;
    // These live outside the inner block so they can be read after the runtime is gone.
    Runtime* seenInOnDestroy = nullptr;
    Runtime* created = nullptr;
    {
        Runtime runtime;
        created = &runtime;
        Probe* probe = Node::Create("node")->AddComponent<Probe>(events, "a");
        // Records which runtime is current while OnDestroy runs, which here happens as the block
        // closes and the runtime is destroyed.
        probe->onDestroy = [&](Probe&) { seenInOnDestroy = Runtime::CurrentOrNull(); };
        runtime.Frame(Frame);
    }
    // Only the addresses are compared; the runtime no longer exists and must not be used through
    // either pointer.
    EXPECT_EQ(seenInOnDestroy, created);
    EXPECT_EQ(events.back(), "a.OnDestroy");
    // Once teardown is complete, no runtime is current any more.
    EXPECT_EQ(Runtime::CurrentOrNull(), nullptr);
}
