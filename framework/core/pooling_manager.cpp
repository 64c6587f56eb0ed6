/*
 * Keeps idle template copies in one stack per path and reuses them before building new ones. A new
 * copy is built under the inactive staging node, stamped with its path, switched off and then
 * moved to its destination; the stamp later tells Return which stack to push it on. The root and
 * the pools are made on demand, so the other calls also work for templates that were not filled at
 * launch.
 */
#include "framework/core/pooling_manager.h"

#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/core/pooling_settings.h"

namespace vantrel
{

void PoolingManager::Initialize()
{
    pools.clear();
    // Made before the settings are read, so the root exists even when their load fails and this
    // returns early.
    PoolsRoot();
    auto loaded = engine::Resources::Load<PoolingSettings>(SettingsPath);
    if (!loaded)
    {
        engine::Log::Error(loaded.Error());
        return;
    }
    for (const PoolSettings& entry : loaded->PoolsSettings())
    {
        AddPool(entry.Original(), entry.Amount());
    }
}

engine::Node* PoolingManager::PoolsRoot()
{
    if (!poolsParent)
    {
        engine::Node* root = engine::Node::Create(PoolsRootName);
        root->MarkSurvivesSceneLoad();
        poolsParent = root;
        // A child of the root, so it survives scene loads and goes away with it; testing
        // poolsParent alone therefore covers both nodes.
        engine::Node* stage = engine::Node::Create("Staging", root);
        stage->SetActive(false);
        staging = stage;
    }
    return poolsParent.Get();
}

Pool* PoolingManager::FindPool(std::string_view original)
{
    const auto it = pools.find(original);
    if (it == pools.end())
    {
        return nullptr;
    }
    if (!it->second.PoolParent)
    {
        // Its holder went with the root (a teardown): start the pool afresh.
        pools.erase(it);
        return nullptr;
    }
    return &it->second;
}

Pool& PoolingManager::FindOrCreatePool(std::string_view original)
{
    if (Pool* pool = FindPool(original))
    {
        return *pool;
    }
    const std::string path(original);
    // The holder is named after the last path segment: "Props/Coin" gives "Coin", and a path
    // without a slash is used whole. The map key stays the full path, so equal last segments do
    // not share a pool.
    const auto slash = path.rfind('/');
    Pool pool;
    pool.PoolParent = engine::Node::Create(slash == std::string::npos ? path : path.substr(slash + 1), PoolsRoot());
    return pools[path] = std::move(pool);
}

IPoolable* PoolingManager::PoolableOf(engine::Node* node)
{
    return node ? node->GetComponent<IPoolable>() : nullptr;
}

engine::Node* PoolingManager::InstantiateClone(std::string_view original, engine::Node* parent)
{
    PoolsRoot();
    engine::Node* copy = engine::Templates::Instantiate(original, staging.Get());
    if (!copy)
    {
        return nullptr;
    }
    IPoolable* poolable = PoolableOf(copy);
    if (!poolable)
    {
        engine::Log::Error("Pool '" + std::string(original) + "': the template's copies carry no IPoolable");
        engine::Destroy(copy);
        return nullptr;
    }
    poolable->SetOriginalTemplate(std::string(original));
    // Off before it leaves staging: under an active parent it would otherwise become active at
    // once, ahead of the caller.
    copy->SetActive(false);
    copy->SetParent(parent, false);
    return copy;
}

void PoolingManager::AddPool(std::string_view original, int amount)
{
    Pool& pool = FindOrCreatePool(original);
    // Kept as its own handle, since the pool reference above dangles if a builder erases this pool
    // during the loop.
    const engine::Ref<engine::Node> holder = pool.PoolParent;
    for (int i = 0; i < amount; ++i)
    {
        engine::Node* copy = InstantiateClone(original, holder.Get());
        if (!copy)
        {
            return;
        }
        // Looked up again: a template's builder may itself touch the pools.
        FindOrCreatePool(original).Objects.push_back(copy);
    }
}

engine::Node* PoolingManager::Pop(Pool& pool)
{
    while (!pool.Objects.empty())
    {
        engine::Node* top = pool.Objects.back().Get();
        pool.Objects.pop_back();
        if (top)
        {
            return top;
        }
    }
    return nullptr;
}

engine::Node* PoolingManager::Take(std::string_view original, engine::Node* parent, const Placement* place)
{
    engine::Node* copy = nullptr;
    if (parent)
    {
        Pool* pool = FindPool(original);
        copy = pool ? Pop(*pool) : nullptr;
        if (copy)
        {
            copy->SetParent(parent, false);
        }
        else
        {
            copy = InstantiateClone(original, parent);
        }
    }
    else
    {
        Pool& pool = FindOrCreatePool(original);
        copy = Pop(pool);
        if (!copy)
        {
            // The new copy sits under the holder but is not pushed on the stack, so it does not
            // count as idle until returned.
            copy = InstantiateClone(original, FindOrCreatePool(original).PoolParent.Get());
        }
    }
    if (copy && place)
    {
        copy->SetPositionAndRotation(place->position, place->rotation);
    }
    return copy;
}

void PoolingManager::Return(engine::Node* clone)
{
    IPoolable* poolable = PoolableOf(clone);
    if (!poolable)
    {
        engine::Log::Error("PoolingManager::ReturnObject: the object is gone or carries no IPoolable");
        return;
    }
    clone->SetActive(false);
    // The path stored in the copy picks the pool, which may not exist yet if the copy was made
    // directly under a caller's parent.
    Pool& pool = FindOrCreatePool(poolable->OriginalTemplate());
    clone->SetParent(pool.PoolParent.Get(), false);
    pool.Objects.push_back(clone);
}

int PoolingManager::GetPoolSize(std::string_view original)
{
    Pool* pool = FindPool(original);
    if (!pool)
    {
        return 0;
    }
    // Entries of destroyed copies go first: 5 entries with 2 dead give 3. DestroyPool without an
    // amount relies on this, as a higher count would end in its error.
    std::erase_if(pool->Objects, [](const engine::Ref<engine::Node>& copy) { return !copy; });
    return int(pool->Objects.size());
}

void PoolingManager::DestroyPool(std::string_view original)
{
    DestroyPool(original, GetPoolSize(original));
}

void PoolingManager::DestroyPool(std::string_view original, int amount)
{
    Pool* pool = FindPool(original);
    if (!pool)
    {
        return;
    }
    for (int i = 0; i < amount; ++i)
    {
        engine::Node* copy = Pop(*pool);
        if (!copy)
        {
            engine::Log::Error("PoolingManager::DestroyPool: asked for " + std::to_string(amount) + " copies of '" +
                               std::string(original) + "', the pool held " + std::to_string(i));
            return;
        }
        engine::Destroy(copy);
    }
}

void PoolingManager::RemovePool(std::string_view original)
{
    Pool* pool = FindPool(original);
    if (!pool)
    {
        return;
    }
    while (engine::Node* copy = Pop(*pool))
    {
        engine::Destroy(copy);
    }
    engine::Destroy(pool->PoolParent.Get());
    // Erased through an iterator because find takes a string_view on this map, while erasing by
    // key needs a std::string before C++23.
    pools.erase(pools.find(original));
}

bool PoolingManager::HasPool(std::string_view original)
{
    return FindPool(original) != nullptr;
}

void PoolingManager::ResetForTests()
{
    pools.clear();
    poolsParent.Reset();
    staging.Reset();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::PoolingManager", &PoolingManager::ResetForTests);
} // namespace

} // namespace vantrel
