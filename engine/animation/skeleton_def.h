#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine
{

/// One bone of a skeleton definition: its name, its parent's index (-1 for the root) and its rest
/// pose relative to the parent.
struct BoneDef
{
    std::string name;
    int parent = -1;
    Vec3 localPosition{0.0f};
    Quat localRotation = IdentityRotation;
};

/// The bones of a skeleton, written once and built as many times as needed (an animated and a
/// physics skeleton of one robot are two builds of one definition, so they pair bone by bone).
/// A bone's parent is added before it; the first bone is the root and the only one without a parent.
class SkeletonDef
{
public:
    /// Adds a bone and returns its index. A second root, a parent that is not an earlier bone, or a
    /// name already used is refused with an error and returns -1.
    int AddBone(std::string name, int parent, Vec3 localPosition, Quat localRotation = IdentityRotation);

    std::size_t BoneCount() const { return bones.size(); }
    const BoneDef& Bone(std::size_t index) const { return bones[index]; }
    const std::vector<BoneDef>& Bones() const { return bones; }
    /// The index of the bone with that name, or -1.
    int Find(std::string_view name) const;
    /// The names from the root down to the bone, joined by '/' ("Pelvis/Spine/Head"): the path by
    /// which a clip names the bone when the animator sits on the root's parent.
    std::string PathOf(int index) const;

private:
    std::vector<BoneDef> bones;
};

} // namespace engine
