/*
 * Creates bones as scene nodes and gathers a node tree into a flat list of weak handles. Build and
 * Collect both end in the same depth-first walk, CollectFrom, which is what makes their indices
 * comparable.
 */
#include "engine/animation/skeleton.h"

#include "engine/core/node.h"

namespace engine
{

Skeleton Skeleton::Build(const SkeletonDef& definition, Node* parent)
{
    PooledVector<Node*> created;
    created.reserve(definition.BoneCount());
    for (const BoneDef& bone : definition.Bones())
    {
        // Works because a definition lists parents before children: created[bone.parent] is
        // already filled.
        Node* node = Node::Create(bone.name, bone.parent >= 0 ? created[std::size_t(bone.parent)] : parent);
        node->SetLocalPosition(bone.localPosition);
        node->SetLocalRotation(bone.localRotation);
        created.push_back(node);
    }
    // The order comes from walking the nodes, not from `created`, since the definition may be
    // ordered differently: A, B under A, C under A, D under B is collected as A, B, D, C.
    Skeleton skeleton;
    if (!created.empty())
    {
        skeleton.bones.reserve(created.size());
        skeleton.CollectFrom(created.front());
    }
    return skeleton;
}

Skeleton Skeleton::Collect(Node* root)
{
    Skeleton skeleton;
    if (root)
    {
        skeleton.CollectFrom(root);
    }
    return skeleton;
}

void Skeleton::CollectFrom(Node* node)
{
    bones.emplace_back(node);
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
    {
        CollectFrom(node->Child(i));
    }
}

Node* Skeleton::Find(std::string_view name) const
{
    for (const Ref<Node>& bone : bones)
    {
        if (Node* node = bone.Get(); node && node->Name() == name)
        {
            return node;
        }
    }
    return nullptr;
}

} // namespace engine
