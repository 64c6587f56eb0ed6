/*
 * Keeps a skeleton's bones in a flat list where each parent comes before its children. AddBone
 * enforces that order and unique names, and PathOf relies on it to climb from a bone to the root
 * by parent index.
 */
#include "engine/animation/skeleton_def.h"

#include <utility>

#include "engine/core/log.h"

namespace engine
{

int SkeletonDef::AddBone(std::string name, int parent, Vec3 localPosition, Quat localRotation)
{
    const bool rootWanted = bones.empty();
    // An empty list demands a negative parent and a filled one forbids it. With 3 bones, parent 2
    // passes while 3 and -1 are refused.
    if (rootWanted != (parent < 0) || parent >= int(bones.size()))
    {
        Log::Error("Skeleton bone '" + name + "': " +
                   (rootWanted ? std::string("the first bone is the root and has no parent")
                               : "its parent must be an earlier bone (" + std::to_string(parent) + " is not)"));
        return -1;
    }
    if (Find(name) >= 0)
    {
        Log::Error("Skeleton bone '" + name + "' is defined twice");
        return -1;
    }
    bones.push_back(BoneDef{std::move(name), parent, localPosition, glm::normalize(localRotation)});
    return int(bones.size() - 1);
}

int SkeletonDef::Find(std::string_view name) const
{
    for (std::size_t i = 0; i < bones.size(); ++i)
    {
        if (bones[i].name == name)
        {
            return int(i);
        }
    }
    return -1;
}

std::string SkeletonDef::PathOf(int index) const
{
    if (index < 0 || index >= int(bones.size()))
    {
        return {};
    }
    std::string path = bones[std::size_t(index)].name;
    // Every parent index is smaller than its child's, so the climb ends at the root's negative
    // parent.
    for (int up = bones[std::size_t(index)].parent; up >= 0; up = bones[std::size_t(up)].parent)
    {
        path = bones[std::size_t(up)].name + "/" + path;
    }
    return path;
}

} // namespace engine
