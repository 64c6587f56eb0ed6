#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/pool_allocator.h"
#include "engine/core/ref.h"

namespace game
{

/// A list of gathered components that lives as long as the location it was gathered from: its memory comes
/// from the object pool, where the location loaded before left it.
template <typename T>
using GatheredList = engine::PooledVector<T*>;

/// Handles to components, kept by a component for its node's life, in pooled memory likewise.
template <typename T>
using RefList = engine::PooledVector<engine::Ref<T>>;

/// Calls `visit` with every live component of type T at or below `node`, inactive nodes included, in tree
/// order. The components are listed first in a list kept from call to call (taken out while in use, so that
/// a call made from `visit` finds it empty rather than changed under the caller's loop).
template <typename T, typename Visit>
void ForEachInChildren(const engine::Node& node, Visit&& visit)
{
    static std::vector<T*> kept;
    std::vector<T*> list = std::move(kept);
    node.GetComponentsInChildren(list, true);
    for (T* component : list)
    {
        visit(*component);
    }
    kept = std::move(list);
}

/// Every component of type T at or below `root` on nodes that are active themselves, along with every node
/// between them and `root`, in tree order (depth first, parents before children, siblings in order). Unlike
/// Node::GetComponentsInChildren it also works from a component's Awake, while the tree below is still being
/// switched on: what counts is each node's own active flag, not whether the switching has reached it yet.
template <typename T>
void GatherActive(const engine::Node& root, std::vector<T*>& out)
{
    if (!root.ActiveSelf())
    {
        return;
    }
    root.AppendComponents(out);
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
    {
        GatherActive(*root.Child(i), out);
    }
}

/// The same as a list of its own, made at its exact size.
template <typename T>
GatheredList<T> GatherActive(const engine::Node& root)
{
    // Gathered first into a list kept from call to call (the walk calls nothing that gathers again).
    static std::vector<T*> scratch;
    scratch.clear();
    GatherActive(root, scratch);
    return GatheredList<T>(scratch.begin(), scratch.end());
}

} // namespace game
