/*
 * Builds a demonstration scene wholly in code, with its textures and sprites drawn at run time.
 * The registered builder makes a root node with a SandboxController, then runs the world, robot
 * and panel builders in turn. The world and panel builders leave references in that controller to
 * whatever it must move, fill or relabel later, so a new animated object has to be handed over the
 * same way. The robots need no such link, as each carries its own RobotShowcase.
 */
#include "app/sandbox_scene.h"

#include "app/robot_showcase.h"
#include "app/rope_drawing.h"
#include "app/sandbox_controller.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/raster.h"
#include "engine/render/render_settings.h"
#include "engine/render/rope_renderer.h"
#include "engine/rope/rope.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/widget.h"
#include "game/rigs/rig_templates.h"

namespace app
{

namespace
{

using engine::MeshFactory;
using engine::Node;
using engine::Raster;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using engine::Widget;

engine::TexturePtr FloorTexture()
{
    // Two of the four 32-pixel quarters, on one diagonal, are painted darker, so repeated copies
    // join into an unbroken checkerboard.
    Raster tile(64, 64, Vec4(0.78f, 0.80f, 0.82f, 1.0f));
    tile.RoundedRect(Vec2(0, 0), Vec2(32, 32), 0, Vec4(0.66f, 0.69f, 0.72f, 1.0f));
    tile.RoundedRect(Vec2(32, 32), Vec2(64, 64), 0, Vec4(0.66f, 0.69f, 0.72f, 1.0f));
    return engine::Texture::FromRaster(std::move(tile), engine::Texture::Filter::Linear, engine::Texture::Wrap::Repeat);
}

engine::SpritePtr RoundedSprite(float radius)
{
    // The sprite is only just larger than its corners: a radius of 28 gives 64 pixels with borders
    // of 30, leaving a 4-pixel middle to stretch when the image is sliced.
    const int size = int(radius * 2 + 8);
    Raster r(size, size);
    r.RoundedRect(Vec2(0.0f), Vec2(float(size)), radius, Vec4(1.0f));
    const float border = radius + 2;
    return engine::Sprite::Create(engine::Texture::FromRaster(std::move(r)), Vec4(border), 1.0f);
}

// Draws with whichever Raster method the caller passes, as long as it has this signature, over a
// 128-pixel square.
engine::SpritePtr IconSprite(void (Raster::*draw)(Vec2, float, Vec4), Vec4 color)
{
    Raster r(128, 128);
    (r.*draw)(Vec2(0.0f), 128.0f, color);
    return engine::Sprite::Create(engine::Texture::FromRaster(std::move(r)));
}

Node* Shape(const char* name, engine::Mesh mesh, Vec4 color, Vec3 position)
{
    Node* node = Node::Create(name);
    node->SetPosition(position);
    // Every call makes its own mesh and material, so changing one shape's material leaves the
    // others as they are.
    node->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)),
                                             engine::Material::Create(color));
    return node;
}

engine::Text* Label(const char* name, Node* parent, Vec2 position, Vec2 size, std::string text, Vec4 color)
{
    RectTransform* rect = Widget(name, parent, Vec2(0.5f), position, size);
    auto* label = rect->GetNode()->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetColor(color);
    label->SetAutoSize(true, 20, 90);
    // Text must not catch presses: the burst button's label lies on top of the button and would
    // stand in its way.
    label->SetRaycastTarget(false);
    return label;
}

/// The sky, the camera, the floor and the shapes on show.
void BuildScenery(SandboxController& controller)
{
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    // Starts from the defaults, so no setting left by an earlier scene shows through.
    settings = {};
    settings.sky.top = Vec4(0.18f, 0.42f, 0.85f, 1);
    settings.sky.horizon = Vec4(0.86f, 0.90f, 0.96f, 1);
    settings.sky.bottom = Vec4(0.55f, 0.58f, 0.62f, 1);
    // Fog in the horizon's colour lets distant things melt into the sky instead of standing out
    // against it.
    settings.fogColor = settings.sky.horizon;
    settings.fogStart = 12.0f;
    settings.fogEnd = 48.0f;

    Node* cameraNode = Node::Create("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->SetPosition(Vec3(0, 4.2f, -13));
    cameraNode->LookAt(Vec3(0, 2.2f, 4));
    cameraNode->AddComponent<engine::Camera>()->SetFieldOfView(55);

    Node* floor = Shape("Floor", MeshFactory::Plane(120, 120, 4), Vec4(1.0f), Vec3(0.0f));
    auto& floorMaterial = floor->GetComponent<engine::MeshRenderer>()->GetMaterial();
    floorMaterial.SetMainTexture(FloorTexture());
    // Relies on the texture's Repeat wrap; the pattern is laid 40 times along each axis.
    floorMaterial.SetTextureScale(Vec2(40.0f));

    // The order of the rows matters: the controller spins odd and even entries in opposite
    // directions and picks the one to recolour by index. Heights rest the shapes on the floor, as
    // with the sphere of radius 0.8 at y 0.8; the torus hangs a little above it.
    const struct
    {
        const char* name;
        engine::Mesh mesh;
        Vec4 color;
        Vec3 position;
    } shapes[] = {
        {"Rounded Box", MeshFactory::RoundedBox(Vec3(1.4f), 0.3f), Vec4(0.95f, 0.45f, 0.25f, 1),
         Vec3(-2.6f, 0.7f, 1.5f)},
        {"Sphere", MeshFactory::Sphere(0.8f), Vec4(0.25f, 0.65f, 0.95f, 1), Vec3(-1.4f, 0.8f, 4)},
        {"Capsule", MeshFactory::Capsule(0.45f, 1.8f), Vec4(0.45f, 0.85f, 0.40f, 1), Vec3(0, 0.9f, 6)},
        {"Cylinder", MeshFactory::Cylinder(0.6f, 1.4f), Vec4(0.95f, 0.80f, 0.25f, 1), Vec3(1.4f, 0.7f, 4)},
        {"Cone", MeshFactory::Cone(0.7f, 1.6f), Vec4(0.80f, 0.35f, 0.80f, 1), Vec3(2.6f, 0.8f, 1.5f)},
        {"Torus", MeshFactory::Torus(0.7f, 0.25f), Vec4(0.95f, 0.30f, 0.35f, 1), Vec3(0, 1.2f, 11)},
    };
    for (const auto& s : shapes)
    {
        controller.shapes.push_back(Shape(s.name, s.mesh, s.color, s.position));
    }
    // Tilts the torus, which has to stay the last row for this. The controller applies its spin on
    // the left of the rotation, so the tilt is kept while the ring turns.
    controller.shapes.back()->SetEulerAngles(Vec3(70, 0, 0));
    for (int i = 0; i < 5; ++i)
    {
        // Heights run 4, 6, 8 and the centres 2, 3, 4, so each block stands on the floor. At z 26
        // or 34 they are 39 or 47 units beyond the camera, deep in fog that ends at 48. They are
        // not given to the controller, so they stay still.
        Shape("Far Block", MeshFactory::Box(Vec3(2, 4 + float(i % 3) * 2, 2)), Vec4(0.6f, 0.62f, 0.7f, 1),
              Vec3(-12 + float(i) * 6, 2 + float(i % 3), 26 + float(i % 2) * 8));
    }
}

/// Two posts and the simulated rope hanging between their tops (kinematic bodies: the rope pulls on them but cannot
/// move them, so it follows the swaying post).
void BuildRopeBetweenPosts(SandboxController& controller)
{
    const Vec4 postColor(0.35f, 0.33f, 0.38f, 1);
    Node* left = Shape("Left Post", MeshFactory::Box(Vec3(0.3f, 3.0f, 0.3f)), postColor, Vec3(-2.2f, 1.5f, -1.5f));
    Node* right = Shape("Right Post", MeshFactory::Box(Vec3(0.3f, 3.0f, 0.3f)), postColor, Vec3(2.2f, 1.5f, -1.5f));
    Node* leftTop = Node::Create("Top", left);
    // Half the post's height of 3 above its centre, which puts the rope's end at y 3. As a child
    // of the post, it is carried along by the sway.
    leftTop->SetLocalPosition(Vec3(0, 1.5f, 0));
    Node* rightTop = Node::Create("Top", right);
    rightTop->SetLocalPosition(Vec3(0, 1.5f, 0));
    // Only this post moves; the left one stays put.
    controller.swayingPost = right;
    Node* rope = Node::Create("Rope");
    engine::RigidBody* ends[2] = {};
    for (int i = 0; i < 2; ++i)
    {
        Node* top = i == 0 ? leftTop : rightTop;
        top->AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{.radius = 0.12f});
        ends[i] = top->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true});
    }
    // The posts stand 4.4 apart and the sway changes that by 0.6 either way, to between 3.8 and
    // 5.0. A length of 5.4 therefore always leaves some slack, and the rope sags instead of
    // pulling taut.
    auto* simulated = rope->AddComponent<engine::Rope>(engine::RopeSettings{.restLength = 5.4f});
    simulated->Attach(engine::RopeEnd::First, ends[0]);
    simulated->Attach(engine::RopeEnd::Second, ends[1]);
    // Must share the node with the rope and its renderer, since it looks for both there. It does
    // so every frame, so adding the renderer after it does no harm.
    rope->AddComponent<RopeDrawing>();
    auto* ropeRenderer = rope->AddComponent<engine::RopeRenderer>();
    ropeRenderer->SetColor(Vec4(0.95f, 0.75f, 0.20f, 1));
    ropeRenderer->SetRadius(0.06f);
}

void BuildWorld(SandboxController& controller)
{
    BuildScenery(controller);
    BuildRopeBetweenPosts(controller);

    engine::ParticleEffectSettings fx;
    fx.burst = 60;
    fx.duration = 0.2f;
    fx.lifetime = Vec2(0.6f, 1.2f);
    fx.speed = Vec2(2.5f, 5.5f);
    fx.spreadDegrees = 70.0f;
    fx.acceleration = Vec3(0, -6.0f, 0);
    fx.drag = 0.8f;
    fx.startSize = Vec2(0.25f, 0.5f);
    fx.startColor = Vec4(1.0f, 0.85f, 0.35f, 1.0f);
    // Zero alpha at the end makes the particles fade out instead of vanishing at once.
    fx.endColor = Vec4(1.0f, 0.25f, 0.1f, 0.0f);
    // One effect serves all bursts; it needs no position here because BurstAt sets one before each
    // play.
    controller.burst = Node::Create("Burst")->AddComponent<engine::ParticleEffect>(fx);
}

/// A robot that walks up, attacks, is knocked over and gets up again; the boss smashing away on the
/// spot; a trampoline. The floor gets a collider for the ragdoll to land on.
void BuildRobots()
{
    // The templates have to be registered before the Instantiate calls below ask for them by path.
    game::RegisterRigTemplates();
    Node* ground = Node::Create("Floor Collider");
    // The box is 1 thick, so a centre at -0.5 puts its top at y 0, level with the visible floor.
    ground->SetPosition(Vec3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = Vec3(120, 1, 120)});

    engine::ParticleEffectSettings fx;
    fx.burst = 24;
    fx.duration = 0.1f;
    fx.lifetime = Vec2(0.2f, 0.45f);
    fx.speed = Vec2(1.5f, 3.5f);
    fx.spreadDegrees = 180.0f;
    fx.acceleration = Vec3(0, -4.0f, 0);
    fx.startSize = Vec2(0.06f, 0.14f);
    fx.startColor = Vec4(1.0f, 0.95f, 0.6f, 1.0f);
    fx.endColor = Vec4(1.0f, 0.5f, 0.1f, 0.0f);
    // Shared by the robot and the boss: a blow from either moves the effect to its own fist and
    // restarts it, even if the other's sparks are still flying.
    auto* sparks = Node::Create("Blow Sparks")->AddComponent<engine::ParticleEffect>(fx);

    // The scene camera's place at floor level; it has to be changed along with the camera, or the
    // robot will face the wrong way. Height makes no difference, as the turn ignores it.
    const Vec3 camera(0, 0, -13);
    Node* robot = engine::Templates::Instantiate(game::RobotTemplatePath, nullptr, Vec3(0.9f, 0, -3.2f),
                                                 engine::EulerDegrees(0, 200, 0));
    auto* showcase = robot->AddComponent<RobotShowcase>();
    // About 1.2 from where the robot is created, well over the 0.3 below which WalkToSpot returns
    // at once, so the first round opens with a walk.
    showcase->spot = Vec3(0.35f, 0, -4.3f);
    showcase->facing = camera;
    showcase->sparks = sparks;

    Node* boss = engine::Templates::Instantiate(game::BossRobotTemplatePath, nullptr, Vec3(-1.35f, 0, -2.9f),
                                                engine::EulerDegrees(0, 160, 0));
    auto* bossShowcase = boss->AddComponent<RobotShowcase>();
    // Naming a state keeps the boss out of the routine: it never walks or falls, so its spot and
    // facing can stay at their defaults.
    bossShowcase->standingState = "Attack 2";
    bossShowcase->standingOffset = 0.72f; // arms up while the robot's first punch lands
    bossShowcase->sparks = sparks;
    engine::Templates::Instantiate(game::TrampolineTemplatePath, nullptr, Vec3(1.75f, 0, -1.9f),
                                   engine::IdentityRotation);
}

void BuildPanel(SandboxController& controller)
{
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<engine::Canvas>();
    Node::Create("Event System")->AddComponent<engine::EventSystem>();

    const engine::SpritePtr rounded = RoundedSprite(28);
    RectTransform* panel = Widget("Panel", canvasNode, Vec2(0.5f, 1.0f), Vec2(0, -40), Vec2(980, 420));
    // The pivot matches the anchor at the top middle, so the -40 offset is the gap between the
    // canvas's top edge and the panel's.
    panel->SetPivot(Vec2(0.5f, 1.0f));
    auto* panelImage = panel->GetNode()->AddComponent<engine::Image>();
    panelImage->SetSprite(rounded);
    panelImage->SetType(engine::Image::Type::Sliced);
    panelImage->SetColor(Vec4(0.10f, 0.12f, 0.20f, 0.78f));
    Node* p = panel->GetNode();

    Label("Title", p, Vec2(0, 150), Vec2(900, 90), "Tetherfall sandbox", Vec4(1.0f));

    RectTransform* coin = Widget("Coin", p, Vec2(0.5f), Vec2(-380, 40), Vec2(110, 110));
    auto* coinImage = coin->GetNode()->AddComponent<engine::Image>();
    coinImage->SetSprite(IconSprite(&Raster::Coin, Vec4(1.0f, 0.80f, 0.20f, 1)));
    coinImage->SetRaycastTarget(false);
    Label("Money", p, Vec2(-200, 40), Vec2(220, 80), "1250", Vec4(1.0f, 0.88f, 0.4f, 1));

    RectTransform* dial = Widget("Dial", p, Vec2(0.5f), Vec2(380, 40), Vec2(110, 110));
    auto* dialImage = dial->GetNode()->AddComponent<engine::Image>();
    Raster disc(128, 128);
    disc.Circle(Vec2(64.0f), 60.0f, Vec4(0.55f, 0.85f, 1.0f, 1));
    disc.Ring(Vec2(64.0f), 44.0f, 8.0f, Vec4(0.2f, 0.4f, 0.7f, 1));
    dialImage->SetSprite(engine::Sprite::Create(engine::Texture::FromRaster(std::move(disc))));
    dialImage->SetType(engine::Image::Type::Filled);
    // Uncovers the disc around its centre, starting from the top, by the amount the controller
    // sets each frame.
    dialImage->SetFillMethod(engine::Image::FillMethod::Radial360);
    dialImage->SetFillOrigin(engine::Image::FillOrigin::Top);
    dialImage->SetRaycastTarget(false);
    controller.dial = dialImage;

    // A progress bar: a rounded trough that masks its fill.
    RectTransform* trough = Widget("Bar", p, Vec2(0.5f), Vec2(120, -70), Vec2(620, 60));
    auto* troughImage = trough->GetNode()->AddComponent<engine::Image>();
    troughImage->SetSprite(RoundedSprite(28));
    troughImage->SetType(engine::Image::Type::Sliced);
    troughImage->SetColor(Vec4(0.02f, 0.03f, 0.06f, 0.9f));
    troughImage->SetRaycastTarget(false);
    // Clips the fill to the trough's rounded shape, which is why the fill itself gets no sprite.
    trough->GetNode()->AddComponent<engine::Mask>();
    RectTransform* fill = Widget("Fill", trough->GetNode(), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    fill->Stretch();
    // A stretched widget's size is relative to its parent: -12 leaves 6 units on each side, so the
    // fill is 608 by 48 inside the 620 by 60 trough. Set after Stretch so that it has the last
    // word on the size.
    fill->SetSizeDelta(Vec2(-12, -12));
    auto* fillImage = fill->GetNode()->AddComponent<engine::Image>();
    fillImage->SetType(engine::Image::Type::Filled);
    fillImage->SetColor(Vec4(0.30f, 0.85f, 0.45f, 1));
    fillImage->SetRaycastTarget(false);
    controller.bar = fillImage;
    // The starting text has the same form as the one the controller writes on each click, so the
    // two should be changed together.
    controller.counter = Label("Counter", p, Vec2(-320, -70), Vec2(230, 56), "Bursts: 0", Vec4(0.85f, 0.9f, 1, 1));

    // Hangs from the canvas, not the panel, and is anchored to the bottom middle, so it keeps its
    // place whatever happens to the panel.
    RectTransform* buttonRect = Widget("Burst Button", canvasNode, Vec2(0.5f, 0.0f), Vec2(0, 140), Vec2(520, 150));
    auto* buttonImage = buttonRect->GetNode()->AddComponent<engine::Image>();
    buttonImage->SetSprite(rounded);
    buttonImage->SetType(engine::Image::Type::Sliced);
    buttonImage->SetColor(Vec4(0.98f, 0.55f, 0.15f, 1));
    auto* button = buttonRect->GetNode()->AddComponent<engine::Button>();
    // Bound to this one controller, which has to be alive whenever a click arrives.
    button->OnClick.Add<&SandboxController::OnBurstButtonClick>(&controller);
    Label("Label", buttonRect->GetNode(), Vec2(0.0f), Vec2(440, 100), "BURST", Vec4(1.0f));
}

} // namespace

// Builds nothing itself: the objects are made when the engine runs the builder for this index. The
// lambda captures nothing, so it depends on no state from the time of registration.
void RegisterSandboxScene()
{
    engine::Scene::RegisterBuilder(SandboxSceneIndex,
                                   [](engine::Scene& scene)
                                   {
                                       Node* root = scene.CreateNode("Sandbox");
                                       auto* controller = root->AddComponent<SandboxController>();
                                       BuildWorld(*controller);
                                       BuildRobots();
                                       BuildPanel(*controller);
                                   });
}

} // namespace app
