#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/current.h"
#include "engine/core/multicast.h"
#include "engine/core/node.h"

namespace engine
{

/// The one loaded scene: its root nodes, the components it updates, and the objects destroyed
/// this frame (freed at the end of the frame). A scene is loaded by index from a registered
/// builder and reloaded as a whole; roots marked to survive scene loads are kept.
/// Main-thread use only.
class Scene
{
public:
    using Builder = std::function<void(Scene&)>;

    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    /// The scene of the running runtime; there must be one.
    static Scene& Current();
    static Scene* CurrentOrNull();

    Node* CreateNode(std::string_view name, Node* parent = nullptr);

    std::size_t RootCount() const { return roots.size(); }
    Node* Root(std::size_t index) const { return roots[index].get(); }
    /// The first node with that name, depth-first over the roots, active nodes only.
    Node* FindNode(std::string_view name) const;

    /// Every component of type T, depth-first over the roots in order: a copy of Components<T>, free to walk while
    /// the scene changes.
    template <typename T>
    std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        const auto& list = Components<std::remove_cv_t<T>>(includeInactive);
        return std::vector<T*>(list.begin(), list.end());
    }

    /// Every component of type T, depth-first over the roots in order, skipping inactive nodes unless
    /// includeInactive: the scene's own list for T, kept from call to call and gathered again only after the tree
    /// changed (a component added or destroyed, a node destroyed, moved, activated or deactivated). Asking every
    /// frame allocates nothing and walks nothing while the scene stands still. The list stays as it is until the
    /// next call for T; a walk that changes the scene and asks for T again walks a copy (FindComponents).
    template <typename T>
    const std::vector<T*>& Components(bool includeInactive = false) const
    {
        static_assert(!std::is_const_v<T>, "ask for the plain type");
        const std::size_t slot = ComponentType::Of<T>() * 2 + (includeInactive ? 1 : 0);
        if (slot >= typeLists.size())
        {
            typeLists.resize(slot + 1);
        }
        std::unique_ptr<TypeListBase>& entry = typeLists[slot];
        if (!entry)
        {
            entry = std::make_unique<TypeList<T>>();
        }
        auto& list = static_cast<TypeList<T>&>(*entry);
        if (!list.gathered || list.version != treeVersion)
        {
            list.items.clear();
            for (const auto& root : roots)
            {
                root->CollectInChildren(list.items, includeInactive);
            }
            list.version = treeVersion;
            list.gathered = true;
        }
        return list.items;
    }

    /// Destroys at once: OnDisable and OnDestroy run now, routines stop, every Ref tests as
    /// absent; the memory is freed at the end of the frame. Destroying twice does nothing.
    void Destroy(Node* node);
    void Destroy(Component* component);

    /// Registers the builder of scene `index` (replacing any earlier one).
    static void RegisterBuilder(int index, Builder builder);
    /// Asks for scene `index` to be loaded at the end of this frame.
    void Load(int index);
    /// Loads scene `index` now: destroys every root that does not survive scene loads and runs
    /// the builder. The old roots are freed at the end of the frame, like anything destroyed, so
    /// this is safe from inside a hook. Returns false (and logs an error) for an unknown index.
    bool LoadNow(int index);
    int LoadedIndex() const { return loadedIndex; }
    bool IsLoadPending() const { return pendingLoad.has_value(); }
    /// Raised after a scene has been built, with its index.
    Multicast<int> OnLoaded;

    // Frame phases, called by the runtime in frame order.
    void RunPendingStarts();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void BroadcastFocus(bool hasFocus);
    void BroadcastPause(bool paused);
    /// Frees what was destroyed this frame, then performs a requested scene load.
    void EndFrame();

    /// Components currently registered for updates (live or destroyed this frame).
    std::size_t ComponentCount() const { return components.size(); }

private:
    // First, so that it is the last to go.
    CurrentRegistration<Scene> current{this};

    friend class Node;
    friend class Component;
    friend class Runtime;

    struct TypeListBase
    {
        virtual ~TypeListBase() = default;
        std::uint64_t version = 0;
        bool gathered = false;
    };
    template <typename T>
    struct TypeList final : TypeListBase
    {
        std::vector<T*> items;
    };

    /// The tree's shape, activity or components changed: every kept list is gathered again when next asked for.
    void TreeChanged() { ++treeVersion; }
    void Register(Component* component);
    void QueueStart(Component* component);
    std::unique_ptr<Node> Detach(Node* node);
    void DestroyTree(Node* node);
    /// Destroys every root, survivors included, and frees them (teardown).
    void DestroyAll();
    void DestroyComponentNow(Component* component);
    void FreeDestroyed();

    template <typename Hook>
    void ForEachActive(Hook hook)
    {
        // Index loop: components added during the pass wait for the next one.
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            Component* c = components[i];
            if (c->started && !c->IsDestroyed() && c->enabled && c->node->activeInHierarchy)
            {
                hook(c);
            }
        }
    }

    NodeList roots;
    std::vector<Component*> components;
    std::vector<Component*> pendingStarts;
    std::vector<Component*> startBatch;
    bool runningStarts = false;
    std::vector<std::unique_ptr<Node>> deadNodes;
    std::vector<std::unique_ptr<Component>> deadComponents;
    // The lists freed last time, emptied, kept for their memory: the next frame's dead trade places with them.
    std::vector<std::unique_ptr<Node>> spareNodes;
    std::vector<std::unique_ptr<Component>> spareComponents;
    // The roots a load destroys, gathered first (kept for its memory).
    std::vector<Node*> doomedRoots;
    bool anyDestroyed = false;
    int loadedIndex = -1;
    std::optional<int> pendingLoad;
    // Components<T>'s lists, by type number (two each: active nodes only, and every node).
    mutable std::vector<std::unique_ptr<TypeListBase>> typeLists;
    std::uint64_t treeVersion = 0;
};

/// Destroys a node (with its children and components) or a component; see Scene::Destroy.
void Destroy(Node* node);
void Destroy(Component* component);

} // namespace engine
