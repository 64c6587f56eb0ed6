#include "app/screen_sight.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_tree.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/player_move_controller.h"
#include "game/obstacles/dangerous_obstacle_controller.h"

namespace app
{

namespace
{

/// The tags of what kills, shocks or throws a robot that a rope drags into it.
constexpr std::array<std::string_view, 4> DeadlyTags = {"Deadly", "Electricity", "ElectricShock", "Trampoline"};

/// How far beyond the deck's edge a deadly thing still counts as part of it (a fence on the rim).
constexpr float DeckMargin = 1.5f;
/// Fixed scenery farther than this from the deck is out of a rope's reach for dragging a robot off it.
constexpr float AnchorReach = 8.0f;
/// A rim point lies this far inside the deck's edge, so that the tap's ray meets the deck's top.
constexpr float RimInset = 0.25f;
/// A rim point nearer than this to a robot would not move it.
constexpr float RimNearest = 1.5f;
/// A platform's top this near the deck's height is one a dragged robot lands on.
constexpr float PlatformLevel = 0.3f;

bool IsDeadly(const engine::Node& node)
{
    for (std::string_view tag : DeadlyTags)
    {
        if (node.CompareTag(tag))
        {
            return true;
        }
    }
    return false;
}

bool IsDeadlyBelow(const engine::Node& node)
{
    for (const engine::Node* up = node.Parent(); up; up = up->Parent())
    {
        if (IsDeadly(*up))
        {
            return true;
        }
    }
    return false;
}

bool Owns(const engine::Node& owner, const engine::Node* node)
{
    return node && (node == &owner || node->IsChildOf(&owner));
}

std::uintptr_t IdOf(const void* thing)
{
    return reinterpret_cast<std::uintptr_t>(thing);
}

/// Everything a look needs from the frame: the camera, the physics world, the scene.
class Looker
{
public:
    Looker(engine::Scene& scene, const engine::Camera& camera, engine::PhysicsWorld* world)
        : scene(scene), camera(camera), world(world)
    {
    }

    Sight Look()
    {
        FindPlayerAndDeck();
        LookAtRobots();
        LookAtDeadlyThings();
        LookAtRollingDangers();
        LookAtScenery();
        return std::move(sight);
    }

private:
    /// Whether a tap at the screen point would meet `owner` first (its own collider or a part of it); rope ends
    /// and other volumes on the way do not count, as a tap and a flying rope end pass through them.
    bool Reaches(engine::Vec2 screen, const engine::Node& owner, engine::QueryTriggers triggers) const
    {
        if (!world)
        {
            return false;
        }
        const engine::Ray ray = camera.ScreenPointToRay(screen);
        for (const engine::RayHit& hit : world->RayCastAll(ray.origin, ray.direction, 60.0f, std::nullopt, triggers))
        {
            if (!hit.node || hit.node->CompareTag("End Of Rope"))
            {
                continue;
            }
            if (Owns(owner, hit.node))
            {
                return true;
            }
            if (!hit.collider || !hit.collider->IsTrigger())
            {
                return false;
            }
        }
        return false;
    }

    /// The screen point of a world point in view, clear of buttons, that a tap would bring to `owner`.
    std::optional<engine::Vec2> Tappable(engine::Vec3 world, const engine::Node* owner,
                                         engine::QueryTriggers triggers = engine::QueryTriggers::Ignore) const
    {
        std::optional<engine::Vec2> screen = ScreenSight::InView(camera, world);
        if (!screen || ScreenSight::ButtonAt(scene, *screen))
        {
            return std::nullopt;
        }
        if (owner && !Reaches(*screen, *owner, triggers))
        {
            return std::nullopt;
        }
        return screen;
    }

    /// The first point of a box, from its middle outwards, that a tap can reach: a person taps whatever part of a
    /// thing shows (the rim of a fire pit at the screen's edge). On the floor of the box for a volume walked into.
    std::optional<std::pair<engine::Vec3, engine::Vec2>>
    TappablePart(const engine::Bounds& bounds, const engine::Node* owner, bool floor,
                 engine::QueryTriggers triggers = engine::QueryTriggers::Ignore) const
    {
        const engine::Vec3 centre = bounds.Center();
        const engine::Vec3 half = bounds.Extents();
        const float y = floor ? bounds.min.y + 0.05f : centre.y;
        for (const float reach : {0.0f, 0.45f, 0.8f})
        {
            for (const engine::Vec2 way :
                 {engine::Vec2(0, 0), engine::Vec2(1, 0), engine::Vec2(-1, 0), engine::Vec2(0, 1), engine::Vec2(0, -1),
                  engine::Vec2(1, 1), engine::Vec2(-1, 1), engine::Vec2(1, -1), engine::Vec2(-1, -1)})
            {
                if ((reach == 0.0f) != (way == engine::Vec2(0, 0)))
                {
                    continue;
                }
                const engine::Vec3 point(centre.x + way.x * half.x * reach, y, centre.z + way.y * half.z * reach);
                if (std::optional<engine::Vec2> screen = Tappable(point, owner, triggers))
                {
                    return std::make_pair(point, *screen);
                }
            }
        }
        return std::nullopt;
    }

    void Add(SeenKind kind, const void* id, engine::Vec3 world, engine::Vec2 screen)
    {
        SeenThing thing;
        thing.kind = kind;
        thing.id = IdOf(id);
        thing.world = world;
        thing.screen = screen;
        sight.things.push_back(thing);
    }

    bool OnDeck(engine::Vec3 point, float margin) const { return !sight.deck || sight.deck->Holds(point, margin); }

    void FindPlayerAndDeck()
    {
        const auto players = scene.FindComponents<game::PlayerMoveController>();
        sight.player = players.empty() ? camera.GetNode()->Position() : players.front()->GetNode()->Position();
        if (!world)
        {
            return;
        }
        for (const engine::RayHit& hit :
             world->RayCastAll(sight.player + engine::Vec3(0.0f, 1.0f, 0.0f), engine::Vec3(0.0f, -1.0f, 0.0f), 4.0f))
        {
            if (hit.collider && !hit.collider->AttachedBody())
            {
                const engine::Bounds bounds = hit.collider->WorldBounds();
                sight.deck = SeenDeck{bounds.min, bounds.max, bounds.max.y};
                deckCollider = hit.collider;
                return;
            }
        }
    }

    void LookAtRobots()
    {
        for (game::EnemyController* enemy : scene.FindComponents<game::EnemyController>())
        {
            engine::RigidBody* main = enemy->MainRigidBody();
            if (!enemy->IsActiveAndEnabled() || enemy->IsDead() || !main || !main->GetNode()->ActiveInHierarchy())
            {
                continue;
            }
            const engine::Collider* collider = main->GetNode()->GetComponent<engine::Collider>();
            const engine::Vec3 aim = collider && collider->IsActiveAndEnabled() ? collider->WorldBounds().Center()
                                                                                : main->GetNode()->Position();
            // Robots standing on another platform wait there; one knocked down counts wherever it lies.
            if (enemy->IsUp() && !OnDeck(aim, 0.5f))
            {
                continue;
            }
            if (const auto part = TappableRobot(*enemy, aim))
            {
                Add(SeenKind::Robot, enemy, part->first, part->second);
                sight.things.back().lying = !enemy->IsUp();
                sight.things.back().boss = enemy->IsBoss();
                LookAtRim(sight.things.back());
            }
        }
    }

    /// Where a tap reaches a robot: its main body, else the part of it nearest to that which shows (a robot
    /// lying at the player's feet may show only an arm).
    std::optional<std::pair<engine::Vec3, engine::Vec2>> TappableRobot(const game::EnemyController& enemy,
                                                                       engine::Vec3 body) const
    {
        if (std::optional<engine::Vec2> screen = Tappable(body, enemy.GetNode()))
        {
            return std::make_pair(body, *screen);
        }
        std::vector<std::pair<float, engine::Vec3>> parts;
        std::vector<const engine::Node*> open{enemy.GetNode()};
        while (!open.empty())
        {
            const engine::Node* node = open.back();
            open.pop_back();
            for (std::size_t i = 0; i < node->ChildCount(); ++i)
            {
                open.push_back(node->Child(i));
            }
            const engine::Collider* collider = node->GetComponent<engine::Collider>();
            if (node->ActiveInHierarchy() && collider && collider->IsActiveAndEnabled() && !collider->IsTrigger())
            {
                const engine::Vec3 centre = collider->WorldBounds().Center();
                parts.emplace_back(glm::distance(centre, body), centre);
            }
        }
        std::sort(parts.begin(), parts.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, centre] : parts)
        {
            if (std::optional<engine::Vec2> screen = Tappable(centre, enemy.GetNode()))
            {
                return std::make_pair(centre, *screen);
            }
        }
        return std::nullopt;
    }

    /// The point of the deck's rim nearest to a robot (or a loose thing) that a tap can reach (left, right or far
    /// side).
    void LookAtRim(const SeenThing& robot)
    {
        if (!sight.deck || !deckCollider)
        {
            return;
        }
        // Points along the left, right and far edges, a unit apart; the nearest one a tap reaches that is not
        // under the robot itself.
        const SeenDeck& deck = *sight.deck;
        std::vector<std::pair<float, std::pair<engine::Vec3, std::size_t>>> points;
        auto add = [&](engine::Vec3 point, std::size_t side)
        {
            const float distance = glm::distance(point, robot.world);
            if (distance >= RimNearest)
            {
                points.push_back({distance, {point, side}});
            }
        };
        for (float z = deck.min.z + 0.5f; z <= deck.max.z - 0.5f; z += 1.0f)
        {
            add(engine::Vec3(deck.min.x + RimInset, deck.top, z), 1);
            add(engine::Vec3(deck.max.x - RimInset, deck.top, z), 2);
        }
        for (float x = deck.min.x + 0.5f; x <= deck.max.x - 0.5f; x += 1.0f)
        {
            add(engine::Vec3(x, deck.top, deck.max.z - RimInset), 3);
        }
        std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [distance, point] : points)
        {
            if (std::optional<engine::Vec2> screen = Tappable(point.first, deckCollider->GetNode()))
            {
                SeenThing rim;
                rim.kind = SeenKind::Rim;
                rim.id = std::hash<std::uintptr_t>{}(robot.id) ^ point.second;
                rim.owner = robot.id;
                rim.world = point.first;
                rim.screen = *screen;
                sight.things.push_back(rim);
                return;
            }
        }
    }

    void LookAtDeadlyThings()
    {
        std::vector<engine::Node*> open;
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
        {
            open.push_back(scene.Root(i));
        }
        while (!open.empty())
        {
            engine::Node* node = open.back();
            open.pop_back();
            if (!node->ActiveInHierarchy())
            {
                continue;
            }
            for (std::size_t i = 0; i < node->ChildCount(); ++i)
            {
                open.push_back(node->Child(i));
            }
            const engine::Collider* collider = node->GetComponent<engine::Collider>();
            if (!IsDeadly(*node) || IsDeadlyBelow(*node) || !collider || !collider->IsActiveAndEnabled())
            {
                continue;
            }
            const engine::Bounds bounds = collider->WorldBounds();
            if (!OnDeck(bounds.Center(), DeckMargin))
            {
                continue;
            }
            // A volume that shocks is walked into: the tap goes to the floor inside it.
            const bool volume = collider->IsTrigger();
            if (const auto part = TappablePart(bounds, volume ? nullptr : node, volume))
            {
                Add(SeenKind::Deadly, node, part->first, part->second);
            }
        }
    }

    void LookAtRollingDangers()
    {
        for (game::DangerousObstacleController* danger : scene.FindComponents<game::DangerousObstacleController>())
        {
            const engine::Collider* collider = danger->GetNode()->GetComponentInChildren<engine::Collider>();
            if (!danger->IsActiveAndEnabled() || !collider)
            {
                continue;
            }
            const engine::Vec3 aim = collider->WorldBounds().Center();
            if (!OnDeck(aim, 0.5f))
            {
                continue;
            }
            // A stopped one lies loose where the rope left it, often right in front of the player.
            const bool loose = danger->IsNotDangerous();
            if (const auto part = TappablePart(collider->WorldBounds(), danger->GetNode(), false,
                                               loose ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide))
            {
                Add(loose ? SeenKind::Loose : SeenKind::Rolling, danger, part->first, part->second);
                if (loose)
                {
                    LookAtRim(sight.things.back());
                }
            }
        }
    }

    /// Whether fixed scenery is a platform at the deck's height, or stands on one.
    bool IsDeckOrOnOne(const engine::Collider& collider, const engine::Bounds& bounds) const
    {
        const float top = sight.deck->top;
        const engine::Vec3 size = bounds.Size();
        if (std::abs(bounds.max.y - top) < PlatformLevel && size.x > 2.0f && size.z > 2.0f)
        {
            return true;
        }
        if (!world)
        {
            return false;
        }
        const engine::Vec3 from(bounds.Center().x, bounds.min.y + 0.05f, bounds.Center().z);
        for (const engine::RayHit& hit : world->RayCastAll(from, engine::Vec3(0.0f, -1.0f, 0.0f), 0.5f))
        {
            if (hit.collider && hit.collider != &collider && !hit.collider->AttachedBody() &&
                std::abs(hit.collider->WorldBounds().max.y - top) < PlatformLevel)
            {
                return true;
            }
        }
        return false;
    }

    /// Fixed scenery beyond the deck's edge, near enough to drag a robot to.
    void LookAtScenery()
    {
        if (!sight.deck)
        {
            return;
        }
        for (engine::Collider* collider : scene.FindComponents<engine::Collider>())
        {
            engine::Node* node = collider->GetNode();
            if (collider == deckCollider || !collider->IsActiveAndEnabled() || collider->IsTrigger() ||
                collider->AttachedBody() || IsDeadly(*node) || IsDeadlyBelow(*node) ||
                node->GetComponentInParent<game::EnemyController>() ||
                node->GetComponentInParent<game::DangerousObstacleController>())
            {
                continue;
            }
            const engine::Bounds bounds = collider->WorldBounds();
            const engine::Vec3 aim = bounds.Center();
            if (sight.deck->Holds(aim, 0.0f) && bounds.max.y > sight.deck->top - 0.5f)
            {
                continue; // on the deck: a robot dragged to it stays on the deck
            }
            if (!sight.deck->Holds(aim, AnchorReach) || IsDeckOrOnOne(*collider, bounds))
            {
                continue; // out of reach, or another platform: a robot dragged there lands on it
            }
            if (const auto part = TappablePart(bounds, node, false))
            {
                Add(SeenKind::Anchor, collider, part->first, part->second);
            }
        }
    }

    engine::Scene& scene;
    const engine::Camera& camera;
    engine::PhysicsWorld* world;
    const engine::Collider* deckCollider = nullptr;
    Sight sight;
};

} // namespace

Sight ScreenSight::Look(engine::Scene& scene)
{
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
    {
        return {};
    }
    return Looker(scene, *camera, engine::PhysicsWorld::CurrentOrNull()).Look();
}

std::optional<engine::Vec2> ScreenSight::InView(const engine::Camera& camera, engine::Vec3 world, float margin)
{
    const engine::Vec3 viewport = camera.WorldToViewportPoint(world);
    const engine::Vec2 screen(viewport.x * float(engine::Screen::Width()),
                              viewport.y * float(engine::Screen::Height()));
    if (viewport.z <= camera.NearClip() || screen.x < margin || screen.y < margin ||
        screen.x > float(engine::Screen::Width()) - margin || screen.y > float(engine::Screen::Height()) - margin)
    {
        return std::nullopt;
    }
    return screen;
}

engine::Button* ScreenSight::ButtonAt(engine::Scene& scene, engine::Vec2 point)
{
    engine::Graphic* graphic = engine::UiTree::Raycast(scene, point);
    for (engine::Node* node = graphic ? graphic->GetNode() : nullptr; node; node = node->Parent())
    {
        if (engine::Button* button = node->GetComponent<engine::Button>(); button && button->IsActiveAndEnabled())
        {
            return button;
        }
    }
    return nullptr;
}

} // namespace app
