#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/skeleton_def.h"
#include "engine/core/pool_allocator.h"
#include "engine/core/ref.h"

namespace engine
{

class Node;

/// The bones of a skeleton as scene nodes, in hierarchy order: the root first, then depth first with
/// children in their order, which is the order the robot's two skeletons are paired by. It holds
/// weak handles: a destroyed bone reads as null. Its list lives in the object pool, so the skeletons of a
/// scene built again take the memory of the scene before.
class Skeleton
{
public:
    Skeleton() = default;

    /// Creates the definition's bones as nodes in their rest pose, the root under `parent` (a scene
    /// root when null), and returns them in hierarchy order.
    static Skeleton Build(const SkeletonDef& definition, Node* parent);
    /// `root` and every node below it, in hierarchy order (inactive ones included).
    static Skeleton Collect(Node* root);

    std::size_t BoneCount() const { return bones.size(); }
    /// The bone at that hierarchy index, or null when it was destroyed.
    Node* Bone(std::size_t index) const { return bones[index].Get(); }
    Node* Root() const { return bones.empty() ? nullptr : bones.front().Get(); }
    /// The first live bone with that name, or null.
    Node* Find(std::string_view name) const;

private:
    void CollectFrom(Node* node);

    PooledVector<Ref<Node>> bones;
};

} // namespace engine
