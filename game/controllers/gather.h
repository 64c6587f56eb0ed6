#pragma once

#include <vector>

#include "engine/core/node.h"

namespace game
{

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
    for (T* component : root.GetComponents<T>())
    {
        out.push_back(component);
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
    {
        GatherActive(*root.Child(i), out);
    }
}

template <typename T>
std::vector<T*> GatherActive(const engine::Node& root)
{
    std::vector<T*> out;
    GatherActive(root, out);
    return out;
}

} // namespace game
