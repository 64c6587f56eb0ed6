// Robot-like ragdolls (11 capsule bodies, 10 cone-twist joints each) dropped on the ground, stepped
// through our physics world and through plain Bullet: the same shapes, masses, damping, sleeping,
// joint frames and limits, the same 0.02-s step. Each iteration is one step; every 100 steps (2 s:
// the fall, the landing, the tumble and most of the settling) the scene is built again, untimed.
//
// Ours/Step calls PhysicsWorld::Step (node sync, Bullet, node write-back, contact delivery);
// Ours/Frame runs the runtime's whole frame (scene hooks over every component included).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/runtime.h"

namespace
{

using engine::Quat;
using engine::Vec3;

// Ragdolls rebuilds its scene after this many steps and Episode divides its time by it, so the
// per-step figures of both cover the same stretch of the fall.
constexpr int EpisodeSteps = 100;
constexpr float Step = 0.02f;
// Radians in one degree: the limits in Part are in degrees and Bullet takes radians, so 30 becomes
// about 0.524.
constexpr float Degrees = 0.017453292f;

/// One bone of the robot: a capsule along its node's x or y axis, joined to its parent.
struct Part
{
    // Index into Robot(), or -1 for the root. It must be lower than the part's own index, since
    // both AddRobot methods look the parent up among the parts already made.
    int parent;
    Vec3 position; // robot frame, standing
    float radius;
    float height; // caps included
    bool alongX;
    Vec3 joint; // anchor, robot frame
    Vec3 twist; // twist axis, robot frame
    Vec3 swing; // first swing axis
    // Degrees. The twist runs from low to high; each swing limit is the angle allowed to either
    // side.
    float lowTwist, highTwist, swing1, swing2;
};

// Built once on the first call and then shared by both scenes, so a change to a row changes both
// sides of the comparison.
const std::vector<Part>& Robot()
{
    static const std::vector<Part> parts = {
        {-1, {0.0f, 1.0f, 0.0f}, 0.15f, 0.45f, false, {}, {}, {}, 0, 0, 0, 0}, // pelvis
        {0,
         {0.0f, 1.45f, 0.0f},
         0.15f,
         0.5f,
         false,
         {0.0f, 1.22f, 0.0f},
         {0, 1, 0},
         {0, 0, 1},
         -30,
         30,
         30,
         30},                                                                                                   // spine
        {1, {0.0f, 1.9f, 0.0f}, 0.1f, 0.3f, false, {0.0f, 1.72f, 0.0f}, {0, 1, 0}, {0, 0, 1}, -45, 45, 40, 40}, // head
        {0, {-0.12f, 0.65f, 0.0f}, 0.07f, 0.5f, false, {-0.12f, 0.9f, 0.0f}, {0, 1, 0}, {0, 0, 1}, -20, 20, 60, 30},
        {3, {-0.12f, 0.2f, 0.0f}, 0.06f, 0.45f, false, {-0.12f, 0.42f, 0.0f}, {0, 1, 0}, {1, 0, 0}, -5, 5, 80, 5},
        {0, {0.12f, 0.65f, 0.0f}, 0.07f, 0.5f, false, {0.12f, 0.9f, 0.0f}, {0, 1, 0}, {0, 0, 1}, -20, 20, 60, 30},
        {5, {0.12f, 0.2f, 0.0f}, 0.06f, 0.45f, false, {0.12f, 0.42f, 0.0f}, {0, 1, 0}, {1, 0, 0}, -5, 5, 80, 5},
        {1, {-0.38f, 1.55f, 0.0f}, 0.05f, 0.4f, true, {-0.17f, 1.55f, 0.0f}, {1, 0, 0}, {0, 0, 1}, -40, 40, 70, 70},
        {7, {-0.78f, 1.55f, 0.0f}, 0.04f, 0.38f, true, {-0.58f, 1.55f, 0.0f}, {1, 0, 0}, {0, 1, 0}, -5, 5, 80, 5},
        {1, {0.38f, 1.55f, 0.0f}, 0.05f, 0.4f, true, {0.17f, 1.55f, 0.0f}, {1, 0, 0}, {0, 0, 1}, -40, 40, 70, 70},
        {9, {0.78f, 1.55f, 0.0f}, 0.04f, 0.38f, true, {0.58f, 1.55f, 0.0f}, {1, 0, 0}, {0, 1, 0}, -5, 5, 80, 5},
    };
    return parts;
}

/// Where robot `index` of `count` stands: a grid 2.5 apart, dropped from 0.6 up, each turned and
/// tipped its own way so that they land differently.
void Placement(int index, int count, Vec3& origin, Quat& rotation)
{
    // The smallest square grid that holds them all: for 5 robots the side is 3, so robot 4 stands
    // in column 1, row 1, at (2.5, 0.6, 2.5).
    const int side = int(std::ceil(std::sqrt(float(count))));
    origin = Vec3(2.5f * float(index % side), 0.6f, 2.5f * float(index / side));
    rotation = engine::EulerDegrees(25.0f + 7.0f * float(index), 40.0f * float(index), 10.0f * float(index % 3));
}

btVector3 ToBullet(Vec3 v)
{
    return btVector3(v.x, v.y, v.z);
}

/// The joint frame in the world: x along the twist axis, z along the swing axis.
btTransform JointFrame(Vec3 anchor, Vec3 twist, Vec3 swing)
{
    // Twist and swing need not be perpendicular, but they must not be parallel: the next steps
    // remove from z its share along x, and nothing would be left to normalize.
    const btVector3 x = ToBullet(glm::normalize(twist));
    btVector3 z = ToBullet(swing);
    z = (z - x * x.dot(z)).normalized();
    // x and z are perpendicular unit vectors by now, so y has unit length already, and this order
    // of the product makes the frame right-handed.
    const btVector3 y = z.cross(x);
    // btMatrix3x3 takes its elements row by row, so this listing puts the three axes in the
    // columns.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    return btTransform(basis, ToBullet(anchor));
}

// The reference side, written straight against Bullet. The world holds only raw pointers; the
// scene owns the shapes, bodies and joints and has to take them out of the world before they are
// freed.
class PlainScene
{
public:
    explicit PlainScene(int robots)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration)
    {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        // A global of Bullet, not a setting of this world: how long a body must stay below its
        // sleeping thresholds before it may sleep. The value stays in force after this scene is
        // gone.
        gDeactivationTime = 0.8f;
        // Bullet takes half extents, so this is the 200 x 1 x 200 box of OurScene; centred at
        // -0.5, its top lies at height 0.
        auto& groundShape = shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(100.0f, 0.5f, 100.0f)));
        // Zero mass makes the body static.
        btRigidBody::btRigidBodyConstructionInfo groundInfo(0.0f, nullptr, groundShape.get());
        groundInfo.m_startWorldTransform.setOrigin(btVector3(0.0f, -0.5f, 0.0f));
        world.addRigidBody(bodies.emplace_back(std::make_unique<btRigidBody>(groundInfo)).get());
        for (int r = 0; r < robots; ++r)
        {
            AddRobot(r, robots);
        }
    }

    // The members below are destroyed in reverse order, so joints and bodies go before the world.
    // Without these removals the world would be left with dangling pointers; joints come first
    // because they refer to the bodies.
    ~PlainScene()
    {
        for (auto& joint : joints)
        {
            world.removeConstraint(joint.get());
        }
        for (auto& body : bodies)
        {
            world.removeRigidBody(body.get());
        }
    }

    // With zero as the maximum of substeps, Bullet keeps no time accumulator and makes one step of
    // exactly the given length per call.
    void Advance() { world.stepSimulation(Step, 0, Step); }
    int Awake() const
    {
        int awake = 0;
        for (const auto& body : bodies)
        {
            // The inverse mass of the static ground is zero, which keeps it out of the count.
            awake += body->getInvMass() > 0.0f && body->isActive() ? 1 : 0;
        }
        return awake;
    }

private:
    void AddRobot(int index, int count)
    {
        Vec3 origin;
        Quat rotation;
        Placement(index, count, origin, rotation);
        // Parent indices count from the robot's own first part, while bodies holds the ground and
        // every robot. The second robot starts at 12, so its head, whose parent is 1, finds the
        // spine at 13.
        const std::size_t first = bodies.size();
        const btQuaternion turn(rotation.x, rotation.y, rotation.z, rotation.w);
        for (const Part& part : Robot())
        {
            // Bullet wants the length between the cap centres, not the whole height: for the
            // pelvis 0.45 - 2 * 0.15 = 0.15.
            const float cylinder = part.height - 2.0f * part.radius;
            btCollisionShape* shape =
                shapes
                    .emplace_back(part.alongX
                                      ? std::unique_ptr<btCollisionShape>(new btCapsuleShapeX(part.radius, cylinder))
                                      : std::unique_ptr<btCollisionShape>(new btCapsuleShape(part.radius, cylinder)))
                    .get();
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
            info.m_startWorldTransform = btTransform(turn, ToBullet(origin + rotation * part.position));
            // A reference into the vector, valid until the next emplace_back; nothing else is
            // added to bodies within this pass.
            auto& body = bodies.emplace_back(std::make_unique<btRigidBody>(info));
            body->setDamping(0.05f, 0.85f);
            body->setSleepingThresholds(1.6f, 2.5f);
            world.addRigidBody(body.get());
            // The root has a body but no joint.
            if (part.parent < 0)
            {
                continue;
            }
            btRigidBody& parent = *bodies[first + std::size_t(part.parent)];
            const btTransform frame =
                JointFrame(origin + rotation * part.joint, rotation * part.twist, rotation * part.swing);
            // The same world frame seen from each body, so the two halves of the joint coincide in
            // the starting pose and it begins without strain.
            btTransform frameA = body->getWorldTransform().inverse() * frame;
            const btTransform frameB = parent.getWorldTransform().inverse() * frame;
            // The cone-twist constraint takes one twist span, equal on both sides of zero. A
            // lopsided range is therefore centred by turning frame A back by the midpoint: -20 to
            // 60 would give a turn of -20 and a span of 40. The ranges in Robot() are all
            // symmetric, so here the turn is zero.
            frameA = frameA *
                     btTransform(btQuaternion(btVector3(1, 0, 0), -0.5f * (part.lowTwist + part.highTwist) * Degrees));
            auto cone = std::make_unique<btConeTwistConstraint>(*body, parent, frameA, frameB);
            cone->setLimit(part.swing1 * Degrees, part.swing2 * Degrees,
                           0.5f * (part.highTwist - part.lowTwist) * Degrees);
            // True switches off collisions between the two joined bodies. Neighbouring capsules
            // overlap as placed (the pelvis reaches up to 1.225, the spine down to 1.2), and
            // contacts would push them apart against the joint.
            world.addConstraint(cone.get(), true);
            joints.push_back(std::move(cone));
        }
    }

    // The world is built from pointers to the four members above it, so they must be declared
    // first and outlive it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
};

// The same scene built from the engine's nodes and components. Sizes, poses and joint limits come
// from the same Robot() and Placement as in PlainScene.
class OurScene
{
public:
    explicit OurScene(int robots)
    {
        engine::Node* ground = engine::Node::Create("Ground");
        ground->SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        ground->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = Vec3(200.0f, 1.0f, 200.0f)});
        for (int r = 0; r < robots; ++r)
        {
            AddRobot(r, robots);
        }
        // A step of zero length, so that this work falls into the untimed construction and not
        // into the first measured step.
        world.Step(0.0f); // builds the bodies, as the first physics step of a level would
    }

    void Advance() { world.Step(Step); }
    // The frame lasts as long as one physics step, so an iteration covers the same simulated time
    // as with Advance.
    void Frame() { runtime.Frame(Step); }
    int Awake() const
    {
        int awake = 0;
        // Only the robots' bodies are listed here, so the ground needs no filter.
        for (const engine::RigidBody* body : bodies)
        {
            awake += body->IsSleeping() ? 0 : 1;
        }
        return awake;
    }

private:
    void AddRobot(int index, int count)
    {
        Vec3 origin;
        Quat rotation;
        Placement(index, count, origin, rotation);
        engine::Node* root = engine::Node::Create("Robot");
        root->SetPositionAndRotation(origin, rotation);
        std::vector<engine::Node*> nodes;
        for (const Part& part : Robot())
        {
            engine::Node* node = engine::Node::Create("Bone", part.parent < 0 ? root : nodes[std::size_t(part.parent)]);
            // The pose is computed from the robot's origin just as in PlainScene, though the nodes
            // are nested. All bones share one rotation.
            node->SetPositionAndRotation(origin + rotation * part.position, rotation);
            node->AddComponent<engine::CapsuleCollider>(
                engine::CapsuleColliderSettings{.radius = part.radius,
                                                .height = part.height,
                                                .axis = part.alongX ? engine::CapsuleAxis::X : engine::CapsuleAxis::Y});
            // No settings are passed, so mass, damping and sleeping thresholds are the component's
            // defaults, while PlainScene spells its values out. If either side changes, the other
            // must follow or the comparison loses its meaning.
            bodies.push_back(node->AddComponent<engine::RigidBody>());
            if (part.parent >= 0)
            {
                engine::Node* parent = nodes[std::size_t(part.parent)];
                // The anchor is converted to the node's own space, but the axes go in unchanged:
                // every bone has the robot's rotation, so robot-frame axes are also the bone's
                // local axes.
                node->AddComponent<engine::CharacterJoint>(engine::CharacterJointSettings{
                    .connectedBody = parent->GetComponent<engine::RigidBody>(),
                    .anchor = node->InverseTransformPoint(origin + rotation * part.joint),
                    .axis = part.twist,
                    .swingAxis = part.swing,
                    .lowTwistLimit = part.lowTwist,
                    .highTwistLimit = part.highTwist,
                    .swing1Limit = part.swing1,
                    .swing2Limit = part.swing2});
            }
            nodes.push_back(node);
        }
    }

    engine::Runtime runtime;
    // Initialized from runtime, which must stay declared above it. The physics world thus exists
    // before the constructor creates any node.
    engine::PhysicsWorld& world = runtime.AddSystem<engine::PhysicsWorld>();
    std::vector<engine::RigidBody*> bodies;
};

// The method to time is a template argument, so one loop serves all three benchmarks.
template <typename Scene, void (Scene::*Advance)()>
void Ragdolls(benchmark::State& state)
{
    const int robots = int(state.range(0));
    auto scene = std::make_unique<Scene>(robots);
    int steps = 0;
    double awake = 0.0;
    int episodes = 0;
    for (auto _ : state)
    {
        // Checked before the step, so an episode is counted only when another step follows it: 250
        // iterations count two episodes, and exactly 100 count none and report 0 awake.
        if (steps == EpisodeSteps)
        {
            state.PauseTiming();
            awake += scene->Awake();
            ++episodes;
            // The old scene is destroyed before the new one is built; assigning directly would
            // have both alive at once.
            scene.reset();
            scene = std::make_unique<Scene>(robots);
            steps = 0;
            state.ResumeTiming();
        }
        (scene.get()->*Advance)();
        ++steps;
    }
    // 11 is the number of rows in Robot().
    state.counters["bodies"] = double(robots * 11);
    // Bodies still awake when an episode ends: both sides should agree.
    state.counters["awake_at_2s"] = episodes > 0 ? awake / double(episodes) : 0.0;
}

void PlainBullet(benchmark::State& state)
{
    Ragdolls<PlainScene, &PlainScene::Advance>(state);
}

void OursStep(benchmark::State& state)
{
    Ragdolls<OurScene, &OurScene::Advance>(state);
}

void OursFrame(benchmark::State& state)
{
    Ragdolls<OurScene, &OurScene::Frame>(state);
}

/// One episode of `Scene`, built untimed, stepped timed; returns the mean time per step in microseconds.
template <typename Scene>
double Episode(int robots)
{
    // Built before the clock starts and destroyed after the elapsed time has been taken, so
    // neither is measured.
    Scene scene(robots);
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < EpisodeSteps; ++step)
    {
        scene.Advance();
    }
    const std::chrono::duration<double, std::micro> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / EpisodeSteps;
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count it returns the
// upper of the two middle values: 3 for 1, 2, 3, 4.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

/// Episodes of the two sides taken in turn, so that whatever else the machine does weighs on both
/// alike; the medians per step and their ratio are the figures.
void SideBySide(benchmark::State& state)
{
    const int robots = int(state.range(0));
    std::vector<double> plain;
    std::vector<double> ours;
    for (auto _ : state)
    {
        // One iteration is an episode of each side with both builds included, so the benchmark's
        // own time column is not a per-step figure; the counters are.
        plain.push_back(Episode<PlainScene>(robots));
        ours.push_back(Episode<OurScene>(robots));
    }
    state.counters["plain_us"] = Median(plain);
    state.counters["ours_us"] = Median(ours);
    // Above 1 our side is slower: 120 against 100 microseconds gives 1.2.
    state.counters["ratio"] = Median(ours) / Median(plain);
}

} // namespace

// The argument is the number of robots, from 11 bodies up to 220. The longer minimum time gathers
// more episodes for the medians.
BENCHMARK(SideBySide)
    ->Name("Ragdolls/SideBySide")
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK(PlainBullet)->Name("Ragdolls/Plain")->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursStep)->Name("Ragdolls/Ours/Step")->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(OursFrame)->Name("Ragdolls/Ours/Frame")->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
