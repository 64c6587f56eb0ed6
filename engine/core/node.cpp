/*
 * Keeps the scene tree: who owns whom, which nodes are active, and where they stand. The scene
 * owns the roots and each node owns its children and components; parent and scene are plain back
 * pointers. Switching, moving or attaching can run component hooks that change the tree again, so
 * walks that call hooks use snapshots and re-check each entry. Local position, rotation and scale
 * are the stored values, while the world matrix and rotation are caches, marked dirty down the
 * tree and rebuilt on demand from the parent first.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/name_table.h"
#include "engine/core/pointer_snapshot.h"
#include "engine/core/scene.h"

namespace engine
{

// The name is a pointer into the name table, which never moves or frees an entry, so nodes with
// equal names share one string.
Node::Node(Scene& owner, std::string_view nodeName) : scene(&owner), name(&NameTable::Intern(nodeName))
{
}

Node::~Node()
{
    // Children and components go first, while this node is still whole.
    components.clear();
    children.clear();
}

Node* Node::Create(std::string_view name, Node* parent)
{
    // A child joins its parent's scene, which need not be the current one.
    Scene& target = parent ? parent->GetScene() : Scene::Current();
    return target.CreateNode(name, parent);
}

void Node::SetName(std::string_view value)
{
    name = &NameTable::Intern(value);
}

// activeSelf is the node's own switch; activeInHierarchy also needs every ancestor on. Under an
// inactive parent only the switch is stored, and the parent's Activate applies it later.
void Node::SetActive(bool value)
{
    if (activeSelf == value || IsDestroyed())
    {
        return;
    }
    activeSelf = value;
    const bool parentActive = parent ? parent->activeInHierarchy : true;
    if (!parentActive)
    {
        return;
    }
    if (value)
    {
        Activate();
    }
    else
    {
        Deactivate();
    }
}

// Switches the subtree on from the top: this node's components first, then its children. Children
// whose own switch is off stay off, with everything below them.
void Node::Activate()
{
    activeInHierarchy = true;
    scene->TreeChanged();
    // Callbacks may add or destroy components and children: walk snapshots and re-check.
    const PointerSnapshot<Component> own(components);
    for (Component* c : own)
    {
        if (c->IsDestroyed() || !activeInHierarchy)
        {
            continue;
        }
        if (!c->awoken)
        {
            // Set before the call, so a nested Activate from inside Awake does not run Awake
            // again.
            c->awoken = true;
            c->Awake();
        }
        // Tested afresh because Awake may have disabled or destroyed the component, or switched
        // the node off.
        if (c->enabled && !c->IsDestroyed() && activeInHierarchy)
        {
            c->OnEnable();
            scene->QueueStart(c);
        }
    }
    const PointerSnapshot<Node> kids(children);
    for (Node* child : kids)
    {
        // A hook may have moved, destroyed or already activated this child; the last test keeps it
        // from being activated a second time.
        if (!child->IsDestroyed() && child->parent == this && child->activeSelf && activeInHierarchy &&
            !child->activeInHierarchy)
        {
            child->Activate();
        }
    }
}

void Node::Deactivate()
{
    activeInHierarchy = false;
    scene->TreeChanged();
    const PointerSnapshot<Component> own(components);
    for (Component* c : own)
    {
        if (c->IsDestroyed())
        {
            continue;
        }
        // Routines stop even on a disabled component; only OnDisable depends on its being awoken
        // and enabled.
        c->StopAllRoutines();
        if (c->awoken && c->enabled)
        {
            c->OnDisable();
        }
    }
    const PointerSnapshot<Node> kids(children);
    for (Node* child : kids)
    {
        if (!child->IsDestroyed() && child->parent == this && child->activeInHierarchy)
        {
            child->Deactivate();
        }
    }
}

Node* Node::Root()
{
    Node* n = this;
    while (n->parent)
    {
        n = n->parent;
    }
    return n;
}

void Node::MarkSurvivesSceneLoad()
{
    // The mark lives on the root, where SurvivesSceneLoad reads it, so it covers the whole tree
    // under that root.
    Root()->survivesSceneLoad = true;
}

bool Node::SurvivesSceneLoad() const
{
    const Node* n = this;
    while (n->parent)
    {
        n = n->parent;
    }
    return n->survivesSceneLoad;
}

// Strict: a node is not its own child, and a null ancestor gives false.
bool Node::IsChildOf(const Node* ancestor) const
{
    for (const Node* n = parent; n; n = n->parent)
    {
        if (n == ancestor)
        {
            return true;
        }
    }
    return false;
}

void Node::SetParent(Node* newParent, bool worldPositionStays)
{
    if (newParent == parent || IsDestroyed())
    {
        return;
    }
    // Such a move would close a loop in which the node owns itself, cut off from the scene's
    // roots.
    if (newParent == this || (newParent && newParent->IsChildOf(this)))
    {
        Log::Error("Node '" + *name +
                   "' cannot be moved under itself or one of its descendants; "
                   "move the descendant out first");
        return;
    }
    if (newParent && (newParent->scene != scene || newParent->IsDestroyed()))
    {
        Log::Error("Node '" + *name + "' cannot be moved under a destroyed node or one of another scene");
        return;
    }
    // Read before detaching, while the old chain of parents still gives the world values.
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = LossyScale();

    // Ownership passes through this local until the node is appended as the last child or root.
    std::unique_ptr<Node> self = scene->Detach(this);
    scene->TreeChanged();
    parent = newParent;
    if (newParent)
    {
        newParent->children.push_back(std::move(self));
    }
    else
    {
        scene->roots.push_back(std::move(self));
    }

    if (worldPositionStays)
    {
        const Vec3 parentScale = parent ? parent->LossyScale() : Vec3(1.0f);
        // The sign is applied apart so the floor of 1e-6 can guard the size of the divisor. World
        // scale 6 under a parent of -2 gives 6 / 2 * -1 = -3, and -3 * -2 is 6 again.
        localScale = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
        SetPositionAndRotation(worldPosition, worldRotation);
    }
    // Needed even when the local values are kept, since the same values now mean another place in
    // the world.
    MarkWorldDirty();

    // Hooks run last, once the links and transforms are in their new state.
    const bool shouldBeActive = activeSelf && (parent ? parent->activeInHierarchy : true);
    if (shouldBeActive && !activeInHierarchy)
    {
        Activate();
    }
    else if (!shouldBeActive && activeInHierarchy)
    {
        Deactivate();
    }
}

NodeList& Node::Siblings() const
{
    return parent ? parent->children : scene->roots;
}

std::size_t Node::SiblingIndex() const
{
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
    {
        if (siblings[i].get() == this)
        {
            return i;
        }
    }
    return 0;
}

void Node::SetSiblingIndex(std::size_t index)
{
    auto& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    // An index past the end means the last place; the list holds at least this node, so the
    // subtraction cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from == to)
    {
        return;
    }
    scene->TreeChanged();
    // Rotate the range between the two places by one, keeping everyone else's order.
    if (from < to)
    {
        // Moving A from 0 to 2 in A B C D gives B C A D.
        std::rotate(siblings.begin() + std::ptrdiff_t(from), siblings.begin() + std::ptrdiff_t(from) + 1,
                    siblings.begin() + std::ptrdiff_t(to) + 1);
    }
    else
    {
        // Moving D from 3 to 1 in A B C D gives A D B C.
        std::rotate(siblings.begin() + std::ptrdiff_t(to), siblings.begin() + std::ptrdiff_t(from),
                    siblings.begin() + std::ptrdiff_t(from) + 1);
    }
}

void Node::SetAsLastSibling()
{
    SetSiblingIndex(Siblings().size() - 1);
}

Node* Node::FindChild(std::string_view childName) const
{
    for (const auto& child : children)
    {
        if (*child->name == childName)
        {
            return child.get();
        }
    }
    return nullptr;
}

// Follows names separated by '/', taking the first match at each level without going back to try a
// later sibling of the same name. An empty path gives this node, and a missing part gives null.
Node* Node::Find(std::string_view path) const
{
    const Node* current = this;
    while (!path.empty() && current)
    {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Node*>(current);
}

// Keeps the rule that everything below a dirty node is dirty, which is what lets it stop early.
// LocalToWorld upholds it by refreshing the parent before the child.
void Node::MarkWorldDirty()
{
    if (worldDirty)
    {
        // Descendants of a dirty node are dirty already.
        return;
    }
    worldDirty = true;
    for (const auto& child : children)
    {
        child->MarkWorldDirty();
    }
}

void Node::SetLocalPosition(Vec3 value)
{
    localPosition = value;
    MarkWorldDirty();
}

void Node::SetLocalRotation(Quat value)
{
    // Kept at unit length, as the conversion to a matrix expects.
    localRotation = glm::normalize(value);
    MarkWorldDirty();
}

void Node::SetLocalScale(Vec3 value)
{
    localScale = value;
    MarkWorldDirty();
}

const Mat4& Node::LocalToWorld() const
{
    if (worldDirty)
    {
        // Applied to a point from right to left: scale, then rotate, then move.
        Mat4 local = glm::translate(Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation);
        local = glm::scale(local, localScale);
        if (parent)
        {
            // This call also refreshes the parent's worldRotation, which the next line reads, so
            // the order matters.
            localToWorld = parent->LocalToWorld() * local;
            worldRotation = glm::normalize(parent->worldRotation * localRotation);
        }
        else
        {
            localToWorld = local;
            worldRotation = localRotation;
        }
        worldDirty = false;
    }
    return localToWorld;
}

Mat4 Node::WorldToLocal() const
{
    return glm::inverse(LocalToWorld());
}

Vec3 Node::ParentSpacePoint(Vec3 world) const
{
    if (!parent)
    {
        return world;
    }
    const Mat4& parentToWorld = parent->LocalToWorld();
    // The determinant is the product of the three scales, so one flat axis makes it zero: (2, 0,
    // 1) gives 0.
    if (std::abs(glm::determinant(glm::mat3(parentToWorld))) > 1e-12f)
    {
        return Vec3(glm::inverse(parentToWorld) * Vec4(world, 1.0f));
    }
    // A parent scaled flat to zero (a widget popping in from scale 0) has no inverse: undo its
    // position and rotation, divide by the scales that are not zero and keep the local value on the others.
    const Vec3 scale = parent->LossyScale();
    // For an unrotated parent at (10, 0, 0) with scale (2, 0, 1), world (14, 5, 3) gives local x =
    // 4 / 2 = 2 and z = 3, and y keeps its old value.
    const Vec3 unrotated = glm::inverse(parent->Rotation()) * (world - Vec3(parentToWorld[3]));
    Vec3 local = localPosition;
    for (int axis = 0; axis < 3; ++axis)
    {
        if (std::abs(scale[axis]) > 1e-12f)
        {
            local[axis] = unrotated[axis] / scale[axis];
        }
    }
    return local;
}

Vec3 Node::Position() const
{
    // Uses only the parent's matrix, so this node's own cache is not rebuilt.
    return parent ? Vec3(parent->LocalToWorld() * Vec4(localPosition, 1.0f)) : localPosition;
}

void Node::SetPosition(Vec3 value)
{
    SetLocalPosition(ParentSpacePoint(value));
}

Quat Node::Rotation() const
{
    // Called for its side effect: it brings worldRotation up to date.
    LocalToWorld();
    return worldRotation;
}

void Node::SetRotation(Quat value)
{
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

// Writes both values first and marks the subtree dirty once.
void Node::SetPositionAndRotation(Vec3 position, Quat rotation)
{
    if (parent)
    {
        localPosition = ParentSpacePoint(position);
        localRotation = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
    }
    else
    {
        localPosition = position;
        localRotation = glm::normalize(rotation);
    }
    MarkWorldDirty();
}

// Multiplies scales axis by axis up the chain and ignores rotation, so it is only approximate
// below a rotated node with an unevenly scaled parent.
Vec3 Node::LossyScale() const
{
    return parent ? parent->LossyScale() * localScale : localScale;
}

Vec3 Node::TransformPoint(Vec3 local) const
{
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Node::InverseTransformPoint(Vec3 world) const
{
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

Vec3 Node::TransformDirection(Vec3 local) const
{
    // Rotation only: unlike a point, a direction keeps its length and ignores position and scale.
    return Rotation() * local;
}

Vec3 Node::InverseTransformDirection(Vec3 world) const
{
    return glm::inverse(Rotation()) * world;
}

void Node::LookAt(Vec3 target, Vec3 worldUp)
{
    const Vec3 direction = target - Position();
    // A target at the node's own position gives no direction, so the rotation is left alone.
    if (glm::dot(direction, direction) < 1e-12f)
    {
        return;
    }
    const Vec3 forward = glm::normalize(direction);
    // Looking straight along the up axis leaves the roll open: take the node's current up instead.
    if (glm::length(glm::cross(forward, worldUp)) < 1e-4f)
    {
        // If the current up also lies along the new direction, right is at a right angle to it and
        // serves instead.
        worldUp = glm::length(glm::cross(forward, Up())) < 1e-4f ? Right() : Up();
    }
    // quatLookAtLH points +Z along the direction, matching Forward().
    SetRotation(glm::quatLookAtLH(forward, worldUp));
}

// Takes ownership and links the component to its node before any hook runs, so hooks see it in
// place.
void Node::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->node = this;
    if (components.empty())
    {
        components.reserve(FirstComponents); // most nodes carry a few: one allocation, not one per doubling
    }
    components.push_back(std::move(component));
    scene->TreeChanged();
    if (IsDestroyed())
    {
        // Added to a node already destroyed (from a hook, or through a stale pointer): it is born
        // destroyed and goes with the node at the end of the frame.
        c->MarkDestroyed();
        return;
    }
    scene->Register(c);
    // On an inactive node the hooks wait: Activate later finds awoken still false and calls Awake
    // then.
    if (!activeInHierarchy)
    {
        return;
    }
    c->awoken = true;
    c->Awake();
    if (c->enabled && !c->IsDestroyed() && activeInHierarchy)
    {
        c->OnEnable();
        scene->QueueStart(c);
    }
}

} // namespace engine
