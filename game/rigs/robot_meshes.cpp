/*
 * Models the robot from simple shapes and paints its textures in code. Small functions weld the
 * shapes of one bone with a MeshBuilder, and MakeParts lines the results up in RobotBone order;
 * Plating and Scorched draw the images that Texture uploads. The public getters keep the results
 * in function statics, so each is made on the first call that needs it and the same pointers are
 * shared afterwards. Sizes and offsets are in the bone's frame and have to agree with the
 * colliders and contacts in the bone tables.
 */
#include "game/rigs/robot_meshes.h"

#include <array>

#include "engine/render/mesh_factory.h"
#include "engine/render/raster.h"
#include "game/rigs/mesh_builder.h"

namespace game
{

namespace
{

using engine::MeshFactory;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr int Sides = 8;

const Quat FacingForward = engine::EulerDegrees(90, 0, 0); // turns a shape standing on Y to lie along Z

engine::Mesh Limb(float radius, float height)
{
    return MeshFactory::Capsule(radius, height, Sides, 1);
}

engine::MeshPtr Pelvis()
{
    MeshBuilder b;
    b.Add(MeshFactory::Box(Vec3(0.34f, 0.2f, 0.22f)), Vec3(0.0f));
    return b.Build();
}

engine::MeshPtr Torso()
{
    MeshBuilder b;
    // Centred like the spine's collider but 0.04 wider, 0.42 against 0.38.
    b.Add(MeshFactory::RoundedBox(Vec3(0.42f, 0.5f, 0.28f), 0.08f, 1), Vec3(0, 0.27f, 0));
    // Centred on the chest's front face, at half its depth of 0.28.
    b.Add(MeshFactory::Cylinder(0.075f, 0.05f, 6), Vec3(0, 0.34f, 0.14f), FacingForward);
    // Reaches from z = -0.21 to -0.13, sinking 0.01 into the chest's back at -0.14 so that no gap
    // shows.
    b.Add(MeshFactory::Box(Vec3(0.26f, 0.3f, 0.08f)), Vec3(0, 0.3f, -0.17f));
    return b.Build();
}

engine::MeshPtr Head(bool boss)
{
    MeshBuilder b;
    b.Add(MeshFactory::Cylinder(0.06f, 0.12f, 6), Vec3(0, 0.03f, 0));
    b.Add(MeshFactory::Box(Vec3(0.3f, 0.26f, 0.28f)), Vec3(0, 0.18f, 0));
    b.Add(MeshFactory::Box(Vec3(0.32f, 0.06f, 0.2f)), Vec3(0, 0.14f, -0.02f)); // ear pieces
    // Its front is at 0.135 + 0.02 = 0.155, standing 0.015 out of the face at 0.14. The eyes are
    // placed against this front.
    b.Add(MeshFactory::Box(Vec3(0.25f, 0.09f, 0.04f)), Vec3(0, 0.19f, 0.135f));
    if (boss)
    {
        for (const float x : {-1.0f, 1.0f})
        {
            // The sign of x both places the horn and tilts it: at x = -1 the turn is +30 degrees,
            // which leans the tip towards -X, so both horns point outwards.
            b.Add(MeshFactory::Cone(0.05f, 0.2f, 5), Vec3(0.15f * x, 0.33f, 0), engine::EulerDegrees(0, 0, -30 * x));
        }
    }
    else
    {
        b.Add(MeshFactory::Cylinder(0.012f, 0.16f, 4), Vec3(0.07f, 0.37f, -0.04f));
        b.Add(MeshFactory::Box(Vec3(0.05f)), Vec3(0.07f, 0.46f, -0.04f));
    }
    return b.Build();
}

engine::MeshPtr UpperArm(bool boss)
{
    MeshBuilder b;
    const float pad = boss ? 0.22f : 0.18f; // the shoulder plate
    b.Add(MeshFactory::Box(Vec3(pad, 0.1f, pad)), Vec3(0, 0.01f, 0));
    b.Add(Limb(0.07f, 0.34f), Vec3(0, -0.16f, 0));
    return b.Build();
}

engine::MeshPtr LowerArm()
{
    MeshBuilder b;
    b.Add(Limb(0.065f, 0.3f), Vec3(0, -0.13f, 0));
    b.Add(MeshFactory::Box(Vec3(0.13f, 0.13f, 0.14f)), Vec3(0, -0.32f, 0.01f));
    return b.Build();
}

engine::MeshPtr UpperLeg()
{
    MeshBuilder b;
    b.Add(Limb(0.09f, 0.46f), Vec3(0, -0.19f, 0));
    return b.Build();
}

engine::MeshPtr LowerLeg()
{
    MeshBuilder b;
    b.Add(MeshFactory::Box(Vec3(0.15f, 0.12f, 0.17f)), Vec3(0, 0.0f, 0.01f)); // the knee plate
    b.Add(Limb(0.075f, 0.38f), Vec3(0, -0.18f, 0));
    // The sole is at -0.4 - 0.05 = -0.45, the height of the bone's lowest contacts; moving one
    // without the other makes the feet sink or float in the clips.
    b.Add(MeshFactory::Box(Vec3(0.15f, 0.1f, 0.27f)), Vec3(0, -0.4f, 0.05f));
    return b.Build();
}

// The order must follow RobotBone. Left and right limbs share one mesh, which fits both because
// every shape in it is centred on x = 0.
std::array<engine::MeshPtr, RobotBoneCount> MakeParts(bool boss)
{
    const engine::MeshPtr upperArm = UpperArm(boss);
    const engine::MeshPtr lowerArm = LowerArm();
    const engine::MeshPtr upperLeg = UpperLeg();
    const engine::MeshPtr lowerLeg = LowerLeg();
    return {Pelvis(), Torso(),  Head(boss), upperArm, lowerArm, upperArm,
            lowerArm, upperLeg, lowerLeg,   upperLeg, lowerLeg};
}

/// Plates with seams and rivets, lighter at the top: reads as metal on every part's texture
/// coordinates.
engine::Raster Plating(Vec4 base, Vec4 top, Vec4 seam, Vec4 rivet)
{
    engine::Raster r(64, 64);
    r.FillGradient(base, top);
    // The seams lie 3 pixels from the bottom and top edges, so where the texture repeats they run
    // as a pair 6 pixels apart.
    r.Line(Vec2(0, 3), Vec2(64, 3), 1.2f, seam);
    r.Line(Vec2(0, 61), Vec2(64, 61), 1.2f, seam);
    for (const Vec2 at : {Vec2(8, 8), Vec2(56, 8), Vec2(8, 56), Vec2(56, 56)})
    {
        r.Circle(at, 1.5f, rivet);
    }
    return r;
}

// Plating whose seams and rivets take the soot colour, with stains and scratches drawn over it, so
// the order of the calls matters.
engine::Raster Scorched(Vec4 base, Vec4 soot)
{
    engine::Raster r = Plating(base, base * 1.25f, soot, soot);
    for (const Vec2 at : {Vec2(14, 20), Vec2(44, 46), Vec2(50, 12), Vec2(20, 54)})
    {
        // The stain takes only the soot's colour and has its own alpha of 0.55.
        r.Circle(at, 7.0f, Vec4(Vec3(soot), 0.55f));
    }
    r.Line(Vec2(10, 30), Vec2(24, 38), 1.2f, soot);
    r.Line(Vec2(40, 6), Vec2(47, 20), 1.2f, soot);
    return r;
}

engine::TexturePtr Texture(engine::Raster image)
{
    return engine::Texture::FromRaster(std::move(image), engine::Texture::Filter::Linear,
                                       engine::Texture::Wrap::Repeat);
}

} // namespace

engine::MeshPtr RobotMeshes::Part(RobotBone bone, bool boss)
{
    // The first call builds both sets, whichever is asked for. The bone is used as an index
    // without a check, so it must be one of the enum's values.
    static const std::array<engine::MeshPtr, RobotBoneCount> robot = MakeParts(false);
    static const std::array<engine::MeshPtr, RobotBoneCount> bossParts = MakeParts(true);
    return (boss ? bossParts : robot)[std::size_t(bone)];
}

engine::MeshPtr RobotMeshes::Eyes()
{
    static const engine::MeshPtr eyes = []
    {
        MeshBuilder b;
        for (const float x : {-1.0f, 1.0f})
        {
            // Spans z = 0.148 to 0.168, so the eyes start inside the visor, whose front is at
            // 0.155, and stick out by 0.013.
            b.Add(MeshFactory::Box(Vec3(0.07f, 0.045f, 0.02f)), Vec3(0.06f * x, 0.19f, 0.158f));
        }
        return b.Build();
    }();
    return eyes;
}

engine::TexturePtr RobotMeshes::LivingTexture(bool boss)
{
    // Both textures are made on the first call, and callers share them.
    static const engine::TexturePtr robot =
        Texture(Plating(Vec4(0.78f, 0.8f, 0.84f, 1), Vec4(0.96f, 0.97f, 1, 1), Vec4(0.45f, 0.48f, 0.55f, 1),
                        Vec4(0.55f, 0.58f, 0.64f, 1)));
    static const engine::TexturePtr bossTexture =
        Texture(Plating(Vec4(0.7f, 0.66f, 0.62f, 1), Vec4(0.95f, 0.9f, 0.82f, 1), Vec4(0.3f, 0.22f, 0.2f, 1),
                        Vec4(0.9f, 0.75f, 0.3f, 1)));
    return boss ? bossTexture : robot;
}

engine::TexturePtr RobotMeshes::DeadTexture(bool boss)
{
    static const engine::TexturePtr robot = Texture(Scorched(Vec4(0.3f, 0.3f, 0.32f, 1), Vec4(0.08f, 0.07f, 0.07f, 1)));
    static const engine::TexturePtr bossTexture =
        Texture(Scorched(Vec4(0.32f, 0.24f, 0.2f, 1), Vec4(0.1f, 0.05f, 0.03f, 1)));
    return boss ? bossTexture : robot;
}

} // namespace game
