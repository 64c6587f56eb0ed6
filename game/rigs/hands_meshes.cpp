/*
 * Builds the fist and forearm meshes for each named glove style from primitives and hands them out
 * by name. All styles are built together on the first lookup and kept for the life of the program,
 * so callers share the same meshes. A name is turned into an index, which selects both the style
 * and its stored set.
 */
#include "game/rigs/hands_meshes.h"

#include <array>
#include <string>

#include "engine/render/mesh_factory.h"
#include "game/rigs/mesh_builder.h"

namespace game
{

namespace
{

using engine::MeshFactory;
using engine::Vec3;

// A quarter turn about X that lays upright capsules, cylinders and cones along Z.
const engine::Quat AlongZ = engine::EulerDegrees(90, 0, 0);

// The order must match Names: Find casts an index to Style when building and uses the index of a
// name when looking up.
enum class Style
{
    Gloves,
    Armoured,
    Gauntlets,
};

constexpr std::array<std::string_view, 3> Names = {"Gloves", "Armoured Gloves", "Gauntlets"};

engine::MeshPtr HandMesh(Style style, bool right)
{
    // The side on which the thumb lies: x = -0.055 for the right hand and +0.055 for the left,
    // towards the other hand in both cases.
    const float inner = right ? -1.0f : 1.0f;
    MeshBuilder b;
    if (style == Style::Gauntlets)
    {
        // Centred at half its depth, so the back of the fist lies at z = 0, where the hand node
        // joins the forearm.
        b.Add(MeshFactory::RoundedBox(Vec3(0.12f, 0.095f, 0.13f), 0.015f, 1), Vec3(0, 0, 0.065f));
        b.Add(MeshFactory::Box(Vec3(0.125f, 0.03f, 0.05f)), Vec3(0, 0.05f, 0.1f));
    }
    else
    {
        b.Add(MeshFactory::RoundedBox(Vec3(0.11f, 0.09f, 0.12f), 0.04f, 1), Vec3(0, 0, 0.06f));
    }
    // Knuckles across the front, the thumb folded over on the inner side.
    b.Add(MeshFactory::Capsule(0.025f, 0.11f, 6, 1), Vec3(0, 0.012f, 0.12f), engine::EulerDegrees(0, 0, 90));
    b.Add(MeshFactory::Capsule(0.022f, 0.08f, 6, 1), Vec3(0.055f * inner, -0.01f, 0.07f), AlongZ);
    // An extra plate on the back of the hand, over the same rounded fist that the plain gloves
    // use.
    if (style == Style::Armoured)
    {
        b.Add(MeshFactory::RoundedBox(Vec3(0.12f, 0.035f, 0.07f), 0.012f, 1), Vec3(0, 0.05f, 0.09f));
    }
    return b.Build();
}

engine::MeshPtr ArmMesh(Style style)
{
    MeshBuilder b;
    b.Add(MeshFactory::Capsule(0.042f, 0.36f, 8, 2), Vec3(0, 0, 0.16f), AlongZ);
    switch (style)
    {
    case Style::Gloves:
        b.Add(MeshFactory::Cylinder(0.056f, 0.06f, 10), Vec3(0, 0, 0.29f), AlongZ);
        break;
    case Style::Armoured:
        b.Add(MeshFactory::Cylinder(0.062f, 0.16f, 8), Vec3(0, 0, 0.24f), AlongZ);
        b.Add(MeshFactory::Box(Vec3(0.05f, 0.03f, 0.14f)), Vec3(0, 0.07f, 0.24f));
        break;
    case Style::Gauntlets:
        // The cuff flares towards the elbow.
        b.Add(MeshFactory::Cone(0.1f, 0.2f, 10), Vec3(0, 0, 0.22f), AlongZ);
        break;
    }
    return b.Build();
}

int IndexOf(std::string_view name)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
    {
        if (Names[i] == name)
        {
            return int(i);
        }
    }
    return -1;
}

struct Set
{
    engine::MeshPtr hands[2];
    engine::MeshPtr arm;
};

const Set* Find(std::string_view name)
{
    // A local static is initialised once, on the first call, even with several threads. The
    // returned pointers into it therefore stay valid.
    static const std::array<Set, 3> sets = []
    {
        std::array<Set, 3> all;
        for (std::size_t i = 0; i < all.size(); ++i)
        {
            // The right hand goes first; Hand() depends on this when it picks index 0 for right.
            all[i] = {{HandMesh(Style(i), true), HandMesh(Style(i), false)}, ArmMesh(Style(i))};
        }
        return all;
    }();
    const int index = IndexOf(name);
    return index < 0 ? nullptr : &sets[std::size_t(index)];
}

} // namespace

bool HandsMeshes::Exists(std::string_view name)
{
    return IndexOf(name) >= 0;
}

engine::MeshPtr HandsMeshes::Hand(std::string_view name, bool right)
{
    const Set* set = Find(name);
    return set ? set->hands[right ? 0 : 1] : nullptr;
}

engine::MeshPtr HandsMeshes::Arm(std::string_view name)
{
    const Set* set = Find(name);
    return set ? set->arm : nullptr;
}

} // namespace game
