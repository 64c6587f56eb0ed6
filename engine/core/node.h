#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/pool_allocator.h"

namespace engine
{

class Scene;

class Node;
/// A node's children, or the scene's roots: kept in the object pool.
using NodeList = PooledVector<std::unique_ptr<Node>>;

/// A placed scene object: name, tag, layer, active flag, parent and children, components, and a
/// local position, rotation and scale. Nodes are created through the scene (Node::Create) and
/// owned by their parent, or by the scene when they are roots. Destroy with Scene::Destroy.
class Node final : public Object
{
public:
    /// Room made for components, and for children, at the first one: most nodes have a few of each.
    static constexpr std::size_t FirstComponents = 4;
    static constexpr std::size_t FirstChildren = 4;

    /// A new active node in the current scene, under parent (a root when parent is null).
    static Node* Create(std::string_view name, Node* parent = nullptr);

    ~Node() override;

    Scene& GetScene() const { return *scene; }

    /// Names are kept in the process's name table (NameTable): naming a node takes no memory of its own.
    const std::string& Name() const { return *name; }
    void SetName(std::string_view value);
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    bool ActiveSelf() const { return activeSelf; }
    /// Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// Keeps this node's root (and so this node) when the scene is reloaded.
    void MarkSurvivesSceneLoad();
    bool SurvivesSceneLoad() const;

    // Hierarchy
    Node* Parent() const { return parent; }
    Node* Root();
    /// Moves this node under newParent (null: a root). Refused, with an error, when newParent is
    /// this node or one of its descendants, or belongs to another scene.
    void SetParent(Node* newParent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return children.size(); }
    Node* Child(std::size_t index) const { return children[index].get(); }
    /// The first direct child with that name, or null.
    Node* FindChild(std::string_view childName) const;
    /// A descendant by a slash-separated path of names ("Body/Head"), or null.
    Node* Find(std::string_view path) const;
    bool IsChildOf(const Node* ancestor) const;
    /// Position among the parent's children (or among the scene's roots); draw and hit order of
    /// widgets follow it.
    std::size_t SiblingIndex() const;
    /// Moves this node to `index` among its siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Transform
    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 value);
    Quat LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quat value);
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 value);
    Vec3 LocalEulerAngles() const { return ToEulerDegrees(localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerDegrees(degrees)); }

    Vec3 Position() const;
    void SetPosition(Vec3 value);
    Quat Rotation() const;
    void SetRotation(Quat value);
    Vec3 EulerAngles() const { return ToEulerDegrees(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(EulerDegrees(degrees)); }
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    /// Product of the local scales up the tree (ignores shear from rotated non-uniform scales).
    Vec3 LossyScale() const;

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;
    /// World axes of this node: forward is +Z, up is +Y, right is +X.
    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Up() const { return Rotation() * Vec3(0, 1, 0); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    /// Turns the node so that its forward axis points at target.
    void LookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    // Components
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    /// The first live component of type T (or derived from T) on this node, or null.
    template <typename T>
    T* GetComponent() const
    {
        for (const auto& component : components)
        {
            if (T* match = component->template As<T>(); match && !component->IsDestroyed())
            {
                return match;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> result;
        AppendComponents(result);
        return result;
    }

    /// Appends the live components of type T on this node to `out` (which keeps its memory from call to call).
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const
    {
        for (const auto& component : components)
        {
            if (T* match = component->template As<T>(); match && !component->IsDestroyed())
            {
                out.push_back(match);
            }
        }
    }

    /// Depth-first, this node first; inactive nodes are skipped unless includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy)
        {
            return nullptr;
        }
        if (T* own = GetComponent<T>())
        {
            return own;
        }
        for (const auto& child : children)
        {
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
            {
                return found;
            }
        }
        return nullptr;
    }

    /// Depth-first in child order, this node first; inactive nodes skipped unless includeInactive.
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> result;
        CollectInChildren(result, includeInactive);
        return result;
    }

    /// The same into a list the caller keeps (emptied first), so that asking again allocates nothing.
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        out.clear();
        CollectInChildren(out, includeInactive);
    }

    /// This node, then its ancestors.
    template <typename T>
    T* GetComponentInParent() const
    {
        for (const Node* n = this; n; n = n->parent)
        {
            if (T* found = n->GetComponent<T>())
            {
                return found;
            }
        }
        return nullptr;
    }

    std::size_t ComponentCount() const { return components.size(); }

private:
    friend class Scene;
    friend class Component;

    Node(Scene& owner, std::string_view nodeName);

    NodeList& Siblings() const;
    /// A world point in the parent's space (this node's local position space).
    Vec3 ParentSpacePoint(Vec3 world) const;
    void Attach(std::unique_ptr<Component> component);
    void Activate();
    void Deactivate();
    void MarkWorldDirty();

    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!includeInactive && !activeInHierarchy)
        {
            return;
        }
        AppendComponents(out);
        for (const auto& child : children)
        {
            child->CollectInChildren(out, includeInactive);
        }
    }

    Scene* scene;
    const std::string* name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool survivesSceneLoad = false;
    bool destroying = false; // Scene::Destroy is under way: hooks that destroy it again do nothing
    Node* parent = nullptr;
    NodeList children;
    PooledVector<std::unique_ptr<Component>> components;

    Vec3 localPosition{0.0f};
    Quat localRotation = IdentityRotation;
    Vec3 localScale{1.0f};
    mutable Mat4 localToWorld{1.0f};
    mutable Quat worldRotation = IdentityRotation;
    mutable bool worldDirty = true;
};

template <typename T>
T* Component::GetComponent() const
{
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace engine
