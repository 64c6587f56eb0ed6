#include "engine/core/scene.h"

#include <algorithm>
#include <map>

#include "engine/core/log.h"
#include "engine/core/pointer_snapshot.h"

namespace engine
{

namespace
{

std::map<int, Scene::Builder>& Builders()
{
    static std::map<int, Scene::Builder> builders;
    return builders;
}

} // namespace

Scene::Scene() = default;

Scene::~Scene()
{
    DestroyAll();
}

void Scene::DestroyAll()
{
    // Everything goes, survivors included; the hooks still see a whole scene.
    while (!roots.empty())
    {
        Destroy(roots.back().get());
    }
    FreeDestroyed();
}

Scene& Scene::Current()
{
    return CurrentRegistration<Scene>::Require();
}

Scene* Scene::CurrentOrNull()
{
    return CurrentRegistration<Scene>::Get();
}

Node* Scene::CreateNode(std::string_view name, Node* parent)
{
    if (parent && (parent->scene != this || parent->IsDestroyed()))
    {
        Log::Error("Node '" + std::string(name) + "' cannot be created under a destroyed node or one of another scene");
        parent = nullptr;
    }
    std::unique_ptr<Node> node(new Node(*this, name));
    Node* raw = node.get();
    raw->parent = parent;
    if (parent)
    {
        raw->activeInHierarchy = parent->activeInHierarchy;
        if (parent->children.empty())
        {
            parent->children.reserve(Node::FirstChildren);
        }
        parent->children.push_back(std::move(node));
    }
    else
    {
        roots.push_back(std::move(node));
    }
    return raw;
}

Node* Scene::FindNode(std::string_view name) const
{
    std::vector<Node*> stack;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    {
        stack.push_back(it->get());
    }
    while (!stack.empty())
    {
        Node* n = stack.back();
        stack.pop_back();
        if (!n->activeInHierarchy)
        {
            continue;
        }
        if (*n->name == name)
        {
            return n;
        }
        for (auto it = n->children.rbegin(); it != n->children.rend(); ++it)
        {
            stack.push_back(it->get());
        }
    }
    return nullptr;
}

void Scene::Register(Component* component)
{
    components.push_back(component);
}

void Scene::QueueStart(Component* component)
{
    if (!component->started && !component->startQueued)
    {
        component->startQueued = true;
        pendingStarts.push_back(component);
    }
}

std::unique_ptr<Node> Scene::Detach(Node* node)
{
    auto& siblings = node->parent ? node->parent->children : roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [node](const auto& p) { return p.get() == node; });
    std::unique_ptr<Node> owned = std::move(*it);
    siblings.erase(it);
    return owned;
}

void Scene::Destroy(Node* node)
{
    if (!node || node->IsDestroyed() || node->destroying)
    {
        return;
    }
    node->destroying = true;
    TreeChanged();
    if (node->activeInHierarchy)
    {
        node->Deactivate();
    }
    DestroyTree(node);
    deadNodes.push_back(Detach(node));
    TreeChanged();
    anyDestroyed = true;
}

void Scene::DestroyTree(Node* node)
{
    // OnDestroy may add components to the node: go round until none is left alive.
    for (bool anyLeft = true; anyLeft;)
    {
        anyLeft = false;
        const PointerSnapshot<Component> own(node->components);
        for (Component* c : own)
        {
            if (!c->IsDestroyed())
            {
                anyLeft = true;
                DestroyComponentNow(c);
            }
        }
    }
    // Mark the node before its children so that a child destroyed by a hook stays in the tree.
    node->MarkDestroyed();
    const PointerSnapshot<Node> kids(node->children);
    for (Node* child : kids)
    {
        if (!child->IsDestroyed())
        {
            DestroyTree(child);
        }
    }
}

void Scene::DestroyComponentNow(Component* c)
{
    if (c->IsDestroyed())
    {
        return;
    }
    c->StopAllRoutines();
    const bool wasAwake = c->awoken;
    c->MarkDestroyed();
    if (wasAwake)
    {
        c->OnDestroy();
    }
    c->StopAllRoutines();
    // Again after the hook: a list gathered by it may still hold this component.
    TreeChanged();
}

void Scene::Destroy(Component* component)
{
    if (!component || component->IsDestroyed())
    {
        return;
    }
    Node* node = component->node;
    TreeChanged();
    if (component->awoken && component->enabled && node->activeInHierarchy)
    {
        component->OnDisable();
    }
    DestroyComponentNow(component);
    if (!node->IsDestroyed())
    {
        auto& list = node->components;
        auto it = std::find_if(list.begin(), list.end(), [component](const auto& p) { return p.get() == component; });
        if (it != list.end())
        {
            deadComponents.push_back(std::move(*it));
            list.erase(it);
        }
    }
    anyDestroyed = true;
}

void Scene::FreeDestroyed()
{
    if (!anyDestroyed)
    {
        return;
    }
    anyDestroyed = false;
    std::erase_if(components, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(pendingStarts, [](Component* c) { return c->IsDestroyed(); });
    // Move the lists out first: the destructors run while the scene's own lists are consistent. The dead trade
    // places with the spare lists, so that the lists keep their memory from frame to frame.
    std::vector<std::unique_ptr<Component>> freedComponents = std::move(spareComponents);
    std::vector<std::unique_ptr<Node>> freedNodes = std::move(spareNodes);
    freedComponents.swap(deadComponents);
    freedNodes.swap(deadNodes);
    freedComponents.clear();
    freedNodes.clear();
    if (spareComponents.capacity() < freedComponents.capacity())
    {
        spareComponents = std::move(freedComponents);
    }
    if (spareNodes.capacity() < freedNodes.capacity())
    {
        spareNodes = std::move(freedNodes);
    }
}

void Scene::RegisterBuilder(int index, Builder builder)
{
    Builders()[index] = std::move(builder);
}

void Scene::Load(int index)
{
    pendingLoad = index;
}

bool Scene::LoadNow(int index)
{
    pendingLoad.reset();
    auto it = Builders().find(index);
    if (it == Builders().end())
    {
        Log::Error("Scene " + std::to_string(index) + " is not registered");
        return false;
    }
    // The scene's own list, taken for the walk (a load from a hook of this one takes a list of its own).
    std::vector<Node*> doomed = std::move(doomedRoots);
    doomed.clear();
    for (const auto& root : roots)
    {
        if (!root->survivesSceneLoad)
        {
            doomed.push_back(root.get());
        }
    }
    for (Node* root : doomed)
    {
        Destroy(root);
    }
    doomed.clear();
    doomedRoots = std::move(doomed);
    // Not freed here: a load from inside Update (or any hook) must not pull memory from under the
    // pass that is running. The old scene goes at the end of the frame, with everything destroyed.
    loadedIndex = index;
    const Builder builder = it->second;
    builder(*this);
    OnLoaded.Raise(index);
    return true;
}

void Scene::RunPendingStarts()
{
    // The batch keeps its memory from call to call (it trades places with the queue); a call from inside a
    // Start takes a list of its own.
    std::vector<Component*> nested;
    std::vector<Component*>& batch = runningStarts ? nested : startBatch;
    const bool outermost = !runningStarts;
    runningStarts = true;
    while (!pendingStarts.empty())
    {
        batch.clear();
        batch.swap(pendingStarts);
        for (Component* c : batch)
        {
            c->startQueued = false;
            if (!c->started && c->IsActiveAndEnabled())
            {
                c->started = true;
                c->Start();
            }
        }
    }
    batch.clear();
    if (outermost)
    {
        runningStarts = false;
    }
}

void Scene::FixedUpdate()
{
    ForEachActive([](Component* c) { c->FixedUpdate(); });
}

void Scene::Update()
{
    ForEachActive([](Component* c) { c->Update(); });
}

void Scene::LateUpdate()
{
    ForEachActive([](Component* c) { c->LateUpdate(); });
}

void Scene::BroadcastFocus(bool hasFocus)
{
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = components[i];
        if (c->awoken && c->IsActiveAndEnabled())
        {
            c->OnApplicationFocus(hasFocus);
        }
    }
}

void Scene::BroadcastPause(bool paused)
{
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = components[i];
        if (c->awoken && c->IsActiveAndEnabled())
        {
            c->OnApplicationPause(paused);
        }
    }
}

void Scene::EndFrame()
{
    FreeDestroyed();
    if (pendingLoad)
    {
        LoadNow(*pendingLoad);
        FreeDestroyed();
    }
}

void Destroy(Node* node)
{
    if (node)
    {
        node->GetScene().Destroy(node);
    }
}

void Destroy(Component* component)
{
    if (component && component->GetNode())
    {
        component->GetNode()->GetScene().Destroy(component);
    }
}

} // namespace engine
