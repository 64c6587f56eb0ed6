/*
 * Exercises the node tree: world and local placement through parents, reparenting, lookups, shared
 * names and sibling order. A Runtime is created first in each test, and the nodes made after it
 * land in its scene, as roots when no parent is given. Placements are set on one node and read
 * back on its descendants, partly after a first read has cached them, so that a stale cache shows
 * up as a wrong position.
 */
#include "engine/core/node.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/name_table.h"
#include "engine/core/scene.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace
{

// Compares each component with an absolute tolerance, as chains of rotations and scales leave
// small rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations are the same when they turn the axes the same way (q and -q included).
void ExpectSameRotation(Quat actual, Quat expected)
{
    // Two axes are enough: a rotation keeps the third one perpendicular to them, so it can't
    // differ when these agree.
    ExpectNear(actual * Vec3(1, 0, 0), expected * Vec3(1, 0, 0));
    ExpectNear(actual * Vec3(0, 1, 0), expected * Vec3(0, 1, 0));
}

// Carries no data; the lookup tests tell markers apart by their addresses alone.
class Marker : public Component
{
};

} // namespace

TEST(NodeTransform, WorldPlacementComposesThroughTheParentChain)
{
    Runtime runtime;
    Node* root = Node::Create("root");
    root->SetLocalPosition({1, 2, 3});
    root->SetLocalEulerAngles({0, 90, 0}); // +Z turns to +X
    root->SetLocalScale(Vec3(2));
    Node* child = Node::Create("child", root);
    child->SetLocalPosition({0, 0, 1});
    child->SetLocalEulerAngles({90, 0, 0}); // +Y turns to +Z
    Node* grandchild = Node::Create("grandchild", child);
    grandchild->SetLocalPosition({0, 1, 0});

    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by (1, 2, 3),
    // which gives (3, 2, 3).
    ExpectNear(child->Position(), {3, 2, 3});
    // The child turns (0, 1, 0) to (0, 0, 1); the root doubles it and turns it to (2, 0, 0), which
    // is added to the child's (3, 2, 3).
    ExpectNear(grandchild->Position(), {5, 2, 3});
    // The child's turn takes +Z to -Y, which the root's turn about Y leaves alone. Up goes from +Y
    // to +Z and then to +X.
    ExpectNear(grandchild->Forward(), {0, -1, 0});
    ExpectNear(grandchild->Up(), {1, 0, 0});
    ExpectNear(grandchild->LossyScale(), Vec3(2));
    ExpectSameRotation(grandchild->Rotation(), EulerDegrees(0, 90, 0) * EulerDegrees(90, 0, 0));
    ExpectNear(grandchild->TransformPoint({0, 0, 0}), grandchild->Position());
    ExpectNear(grandchild->InverseTransformPoint(grandchild->TransformPoint({0.5f, -1, 2})), {0.5f, -1, 2});
    ExpectNear(root->InverseTransformDirection(root->TransformDirection({0, 1, 1})), {0, 1, 1});

    // Moving an ancestor moves what hangs below, even where the world placement was cached.
    root->SetLocalPosition({0, 0, 0});
    // The root moved by (-1, -2, -3), so the earlier (5, 2, 3) becomes (4, 0, 0). Both reads are
    // checked, since TransformPoint was already used before the move.
    ExpectNear(grandchild->TransformPoint({0, 0, 0}), {4, 0, 0});
    ExpectNear(grandchild->Position(), {4, 0, 0});
}

TEST(NodeTransform, SetPositionAndRotationOnAChildOfATurnedScaledParentLandThere)
{
    Runtime runtime;
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 1, 1});
    Node* child = Node::Create("child", parent);

    child->SetPosition({10, 5, -4});
    ExpectNear(child->Position(), {10, 5, -4});
    // The world offset from the parent is (0, 5, -4). Undoing the quarter turn makes it (4, 5, 0),
    // and dividing by the scale (2, 1, 1) gives (2, 5, 0).
    ExpectNear(child->LocalPosition(), {2, 5, 0});

    child->SetRotation(IdentityRotation);
    ExpectSameRotation(child->Rotation(), IdentityRotation);
    // The local rotation has to cancel the parent's 90 degrees for the world rotation to come out
    // as identity.
    ExpectSameRotation(child->LocalRotation(), EulerDegrees(0, -90, 0));

    // The target lies 10 units along +Z from the child, so the world forward must be +Z although
    // the parent is turned.
    child->LookAt({10, 5, 6});
    ExpectNear(child->Forward(), {0, 0, 1});
    ExpectNear(child->Up(), {0, 1, 0});
}

TEST(NodeTransform, ANodeMovedUnderAMovedParentTakesItsPlacement)
{
    Runtime runtime;
    Node* target = Node::Create("target");
    Node* mover = Node::Create("mover");
    Node* rider = Node::Create("rider", mover);
    rider->SetLocalPosition({0, 1, 0});
    ExpectNear(rider->TransformPoint({0, 0, 0}), {0, 1, 0}); // caches the placement

    target->SetLocalPosition({5, 0, 0});
    // With false the mover keeps its local (0, 0, 0) and so lands on the target at (5, 0, 0). The
    // rider's own values don't change, yet its cached placement must be dropped because an
    // ancestor got a new parent.
    mover->SetParent(target, false);
    ExpectNear(rider->TransformPoint({0, 0, 0}), {5, 1, 0});
    ExpectNear(rider->Position(), {5, 1, 0});
}

TEST(NodeHierarchy, ReparentingKeepsTheWorldPlacementOnlyWhenAskedTo)
{
    for (const bool worldPositionStays : {true, false})
    {
        SCOPED_TRACE(worldPositionStays ? "world position stays" : "local position stays");
        Runtime runtime;
        Node* oldParent = Node::Create("old");
        oldParent->SetLocalPosition({1, 0, 0});
        Node* node = Node::Create("node", oldParent);
        // Under the old parent at (1, 0, 0) this makes the local position (2, 0, 0), the value
        // that survives when the world position is not kept.
        node->SetPosition({3, 0, 0});
        node->SetRotation(EulerDegrees(0, 45, 0));
        Node* newParent = Node::Create("new");
        newParent->SetLocalPosition({0, 0, 5});
        newParent->SetLocalEulerAngles({0, 90, 0});
        newParent->SetLocalScale(Vec3(2));

        node->SetParent(newParent, worldPositionStays);
        EXPECT_EQ(node->Parent(), newParent);
        EXPECT_EQ(oldParent->ChildCount(), 0u);
        if (worldPositionStays)
        {
            ExpectNear(node->Position(), {3, 0, 0});
            ExpectSameRotation(node->Rotation(), EulerDegrees(0, 45, 0));
            // The new parent scales by 2, so keeping a world scale of 1 takes a local scale of one
            // half.
            ExpectNear(node->LossyScale(), Vec3(1));
        }
        else
        {
            ExpectNear(node->LocalPosition(), {2, 0, 0});
            ExpectNear(node->Position(), {0, 0, 1}); // (2,0,0) scaled by 2, turned to -Z, then moved
        }

        node->SetParent(nullptr, true);
        EXPECT_EQ(node->Parent(), nullptr);
        // The roots are now the old parent, the new parent and the node itself.
        EXPECT_EQ(runtime.GetScene().RootCount(), 3u);
        if (worldPositionStays)
        {
            // Without a parent, local and world position are the same, so the kept (3, 0, 0) shows
            // up here directly.
            ExpectNear(node->LocalPosition(), {3, 0, 0});
        }
    }
}

TEST(NodeHierarchy, RefusesToMoveANodeUnderItselfOrItsDescendants)
{
    Runtime runtime;
    testsupport::LogCapture log;
    Node* root = Node::Create("root");
    Node* node = Node::Create("node", root);
    Node* child = Node::Create("child", node);
    Node* grandchild = Node::Create("grandchild", child);
    Node* gone = Node::Create("gone");
    Destroy(gone);

    // Covers the node itself, a direct child, a deeper descendant and a destroyed node. The
    // destroyed one is still asked for its name below, so its object must remain readable after
    // Destroy.
    for (Node* refused : {node, child, grandchild, gone})
    {
        SCOPED_TRACE(refused->Name());
        log.Clear();
        node->SetParent(refused);
        // A refusal must leave the tree as it was, which also gives the next round the same
        // starting point.
        EXPECT_EQ(node->Parent(), root);
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("'node'"), std::string::npos) << log.Errors()[0];
    }
    EXPECT_EQ(root->ChildCount(), 1u);
    EXPECT_EQ(grandchild->Root(), root);
    EXPECT_TRUE(grandchild->IsChildOf(node));
}

TEST(NodeHierarchy, LookupsByNamePathAndComponent)
{
    Runtime runtime;
    Node* body = Node::Create("Body");
    Node* head = Node::Create("Head", body);
    Node* eye = Node::Create("Eye", head);
    Node* hidden = Node::Create("Hidden", body);
    hidden->SetActive(false);
    Marker* onEye = eye->AddComponent<Marker>();
    Marker* onHidden = hidden->AddComponent<Marker>();
    Marker* onBody = body->AddComponent<Marker>();

    EXPECT_EQ(body->Find("Head/Eye"), eye);
    EXPECT_EQ(body->Find("Head/Nose"), nullptr);
    EXPECT_EQ(body->FindChild("Eye"), nullptr) << "FindChild looks at direct children only";
    EXPECT_EQ(runtime.GetScene().FindNode("Eye"), eye);
    EXPECT_EQ(runtime.GetScene().FindNode("Hidden"), nullptr) << "inactive nodes are not found";

    // Head has no marker of its own, so the search goes down to Eye.
    EXPECT_EQ(head->GetComponentInChildren<Marker>(), onEye);
    // The upward search starts at the node itself, so Eye finds its own marker before the one on
    // Body.
    EXPECT_EQ(eye->GetComponentInParent<Marker>(), onEye);
    EXPECT_EQ(head->GetComponentInParent<Marker>(), onBody);
    // The order follows the tree, parent before child, not the order of adding: Body's marker was
    // added last and comes first. The marker on the inactive node appears only when true is
    // passed.
    EXPECT_EQ(body->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{onBody, onEye}));
    EXPECT_EQ(body->GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{onBody, onEye, onHidden}));
    EXPECT_EQ(runtime.GetScene().FindComponents<Marker>().size(), 2u);
}

// Names are kept once per process: a node named from a text that is gone (a buffer written over, a string freed)
// keeps its name, equal names share one kept copy, and renaming takes the new name's copy.
TEST(NodeHierarchy, NamesOutliveTheTextTheyWereMadeFrom)
{
    Runtime runtime;
    char buffer[] = "A name long enough to need memory of its own";
    Node* first = Node::Create(std::string_view(buffer));
    auto made = std::make_unique<std::string>(buffer);
    Node* second = Node::Create(*made, first);
    made.reset();
    // Both source texts are now gone, one freed and one changed, so a node that merely pointed at
    // its text would fail the checks below.
    buffer[0] = 'X';
    EXPECT_EQ(first->Name(), "A name long enough to need memory of its own");
    // Compares addresses, not characters: equal names must be the same kept string.
    EXPECT_EQ(&first->Name(), &second->Name());
    EXPECT_EQ(&first->Name(), &NameTable::Intern("A name long enough to need memory of its own"));
    EXPECT_EQ(first->FindChild("A name long enough to need memory of its own"), second);

    const std::size_t kept = NameTable::Count();
    // The buffer now starts with X, a text not kept before, so the table grows by exactly one. The
    // first node must keep its old name although both nodes shared one copy.
    second->SetName(std::string_view(buffer));
    EXPECT_EQ(second->Name(), "X name long enough to need memory of its own");
    EXPECT_EQ(first->Name(), "A name long enough to need memory of its own");
    EXPECT_EQ(NameTable::Count(), kept + 1);
    Node::Create(std::string_view(buffer));
    EXPECT_EQ(NameTable::Count(), kept + 1) << "a name seen before takes no new entry";
    EXPECT_EQ(Node::Create("")->Name(), "");
}

TEST(NodeHierarchy, SiblingIndexMovesANodeAndKeepsTheOthersInOrder)
{
    Runtime runtime;
    Node* parent = Node::Create("parent");
    for (const char* name : {"a", "b", "c", "d"})
    {
        Node::Create(name, parent);
    }
    // Joins the child names in order, so that a whole sibling order can be compared as one short
    // string.
    auto names = [&]
    {
        std::string joined;
        for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        {
            joined += parent->Child(i)->Name();
        }
        return joined;
    };
    parent->FindChild("a")->SetAsLastSibling();
    EXPECT_EQ(names(), "bcda");
    parent->FindChild("a")->SetSiblingIndex(1);
    EXPECT_EQ(names(), "bacd");
    parent->FindChild("d")->SetAsFirstSibling();
    EXPECT_EQ(names(), "dbac");
    // An index past the end puts the node last: b leaves "dbac" and is appended, which gives
    // "dacb".
    parent->FindChild("b")->SetSiblingIndex(99);
    EXPECT_EQ(names(), "dacb");
    EXPECT_EQ(parent->FindChild("c")->SiblingIndex(), 2u);
    // Roots have an order too.
    Node* second = Node::Create("second root");
    second->SetAsFirstSibling();
    // The parent was created first and held index 0 among the roots until this move.
    EXPECT_EQ(runtime.GetScene().Root(0), second);
}

TEST(NodeTransform, PlacingUnderAParentScaledToZeroStaysFinite)
{
    Runtime runtime;
    Node* parent = Node::Create("popping panel");
    parent->SetPosition(Vec3(1, 2, 3));
    // With a scale of 0 on X, each local X lands on the same world X. Finding a local X for a
    // world position would mean dividing by zero.
    parent->SetLocalScale(Vec3(0, 1, 1));
    Node* child = Node::Create("label", parent);
    child->SetLocalPosition(Vec3(5, 0, 0));
    child->SetPosition(Vec3(1, 4, 7));
    // The flat axis keeps its local value; the others land where asked.
    ExpectNear(child->LocalPosition(), Vec3(5, 2, 4));
    // The offset from the parent is (0, 0, 1), so Y and Z become 0 and 1, while X stays 5 as in
    // the call before.
    child->SetPositionAndRotation(Vec3(1, 2, 4), IdentityRotation);
    ExpectNear(child->LocalPosition(), Vec3(5, 0, 1));
}

TEST(NodeTransform, LookingStraightUpOrDownStaysFinite)
{
    Runtime runtime;
    Node* node = Node::Create("eye");
    // The node sits at the origin, so each target is also the direction to look in. Both are
    // parallel to the Y axis, where a cross product with an up vector of +Y is zero and
    // normalizing it would give NaN.
    for (Vec3 target : {Vec3(0, 10, 0), Vec3(0, -10, 0)})
    {
        node->LookAt(target);
        ExpectNear(node->Forward(), glm::normalize(target));
        EXPECT_FALSE(glm::any(glm::isnan(node->Up())));
    }
}
