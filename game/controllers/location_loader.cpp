/*
 * Turns location layouts into node trees and keeps the layouts it has read in one map keyed by
 * resource path. Instantiate drives the work: it settles the path through Resolve, gets the layout
 * through Load, then has Build fill a root node with managers, platforms and a backdrop. Register
 * can put a layout in the map without a file, and Clear empties it. The root stays switched off
 * until the tree is complete, because the managers gather their lists when they wake.
 */
#include "game/controllers/location_loader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/gather.h"
#include "game/controllers/i_layout_settings.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/path_point.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/platform_texture_changer.h"
#include "game/controllers/tutorial_manager.h"

namespace game
{

namespace
{

// The map is created on the first call, so it is ready even for code that runs during static
// initialisation. The transparent comparator lets a string_view be looked up without building a
// string.
std::map<std::string, LocationLoader::LayoutPtr, std::less<>>& Layouts()
{
    static std::map<std::string, LocationLoader::LayoutPtr, std::less<>> layouts;
    return layouts;
}

// The placement is applied as local values, so it is relative to the platform and follows the
// platform's own position and turn. Returns null when the template gives no instance; callers must
// check.
engine::Node* Place(const std::string& templatePath, engine::Node& platform, const Placement& placement)
{
    engine::Node* instance = engine::Templates::Instantiate(templatePath, &platform);
    if (instance)
    {
        instance->SetLocalPosition(placement.position);
        instance->SetLocalEulerAngles(placement.rotation);
    }
    return instance;
}

// The block is a child of its own, so that the platform's origin can stay on the walkable surface:
// with the default height of 2 the block's centre sits at -1 and its top at 0.
void BuildPlatformBlock(engine::Node& platform, const PlatformLayout& layout)
{
    engine::Node* block = engine::Node::Create("Block", &platform);
    // The top face is the platform's origin: the walkable surface.
    block->SetLocalPosition(engine::Vec3(0.0f, -layout.size.y * 0.5f, 0.0f));
    // The corner is 0.25 unless the shorter horizontal side is under 1 unit, where it shrinks to a
    // quarter of that side: a block 0.6 wide gets 0.15.
    const float corner = std::min(0.25f, 0.25f * std::min(layout.size.x, layout.size.z));
    block->AddComponent<engine::MeshRenderer>(engine::MeshCache::RoundedBox(layout.size, corner, 1), nullptr);
    block->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = layout.size});
    // About one repeat of the deck's texture per 1.5 units of its longer side.
    const float repeats = std::max(1.0f, std::round(std::max(layout.size.x, layout.size.z) / 1.5f));
    // A block 10 units long gives 6.67, rounded to 7 repeats; one of 0.6 units would round to 0,
    // so the lower bound keeps it at 1.
    block->AddComponent<PlatformTextureChanger>(layout.kind, engine::Vec2(repeats));
}

// Fills one platform with its block, stops, enemies and objects. An unnamed platform is named by
// its place counted from one, so index 0 becomes "Platform 1". Stops are created in layout order
// because the player later walks them in gathered order.
void BuildPlatform(engine::Node& root, const PlatformLayout& layout, std::size_t index)
{
    engine::Node* platform =
        engine::Node::Create(layout.name.empty() ? "Platform " + std::to_string(index + 1) : layout.name, &root);
    platform->SetLocalPosition(layout.placement.position);
    platform->SetLocalEulerAngles(layout.placement.rotation);
    platform->AddComponent<PlatformManager>();
    BuildPlatformBlock(*platform, layout);
    for (std::size_t i = 0; i < layout.pathPoints.size(); ++i)
    {
        engine::Node* stop = engine::Node::Create("Path Point " + std::to_string(i + 1), platform);
        stop->SetLocalPosition(layout.pathPoints[i].placement.position);
        stop->SetLocalEulerAngles(layout.pathPoints[i].placement.rotation);
        stop->AddComponent<PathPoint>(layout.pathPoints[i].type);
    }
    for (const EnemyLayout& enemy : layout.enemies)
    {
        engine::Node* instance = Place(enemy.templatePath, *platform, enemy.placement);
        // Null covers both a template that gave no instance and an instance whose own node has no
        // EnemyController; in the second case the node stays on the platform without the file's
        // settings.
        EnemyController* controller = instance ? instance->GetComponent<EnemyController>() : nullptr;
        if (!controller)
        {
            engine::Log::Error("Location template \"" + enemy.templatePath + "\" has no EnemyController");
            continue;
        }
        // The file can make any robot a boss or static; it cannot undo what its template is.
        controller->SetIsBoss(controller->IsBoss() || enemy.isBoss);
        controller->SetIsStaticEnemy(controller->IsStaticEnemy() || enemy.isStaticEnemy);
        controller->SetArmorBones(enemy.armor);
    }
    // The loop goes over pointers so that the three lists are not copied. They share one
    // treatment; what makes an object dangerous comes from its template, not from this loop.
    for (const auto* list : {&layout.obstacles, &layout.dangerousObstacles, &layout.scenery})
    {
        for (const ObjectLayout& object : *list)
        {
            if (engine::Node* instance = Place(object.templatePath, *platform, object.placement))
            {
                ForEachInChildren<ILayoutSettings>(*instance, [&](ILayoutSettings& configurable)
                                                   { configurable.ApplyLayoutSettings(object.settings); });
            }
        }
    }
}

/// What lies far below the platforms: the harbour's water, the city's streets, the airfield's tarmac.
void BuildBackdrop(engine::Node& root, game::LocationType type)
{
    // Indexed by the numeric value of LocationType, so the order of the colours must follow that
    // enum. The clamp below keeps a value outside it within the array: 5 would take the last
    // colour.
    static constexpr engine::Vec4 Colours[] = {
        {0.16f, 0.42f, 0.62f, 1.0f}, {0.36f, 0.37f, 0.4f, 1.0f}, {0.42f, 0.45f, 0.38f, 1.0f}};
    engine::Node* backdrop = engine::Node::Create("Backdrop", &root);
    backdrop->SetLocalPosition(engine::Vec3(0.0f, -9.0f, 40.0f));
    backdrop->AddComponent<engine::MeshRenderer>(engine::MeshCache::Plane(240.0f, 240.0f),
                                                 engine::Material::Create(Colours[std::clamp(int(type), 0, 2)]));
}

} // namespace

// Answers from the map when it can. A failed read is not stored, so the next call for that path
// tries the file again.
engine::Result<LocationLoader::LayoutPtr> LocationLoader::Load(std::string_view resourcePath)
{
    auto& layouts = Layouts();
    if (auto found = layouts.find(resourcePath); found != layouts.end())
    {
        return engine::Result<LayoutPtr>::Success(found->second);
    }
    auto loaded = engine::Resources::Load<LocationLayout>(resourcePath);
    if (!loaded)
    {
        return engine::Result<LayoutPtr>::Failure(loaded.Error());
    }
    // The layout is held as shared and const: a caller's pointer stays valid after Clear, and
    // nobody can alter the copy that later calls receive.
    auto layout = std::make_shared<const LocationLayout>(std::move(loaded.Value()));
    layouts.emplace(std::string(resourcePath), layout);
    return engine::Result<LayoutPtr>::Success(std::move(layout));
}

// Assigns rather than inserts, so a layout already kept under the path is replaced. Callers still
// holding the old one keep it.
void LocationLoader::Register(std::string resourcePath, LocationLayout layout)
{
    Layouts()[std::move(resourcePath)] = std::make_shared<const LocationLayout>(std::move(layout));
}

void LocationLoader::Clear()
{
    Layouts().clear();
}

std::string LocationLoader::Resolve(std::string_view resourcePath)
{
    static constexpr std::string_view Prefix = "Locations/Location ";
    const std::string path(resourcePath);
    // A registered layout counts as much as a file, so its path is never wrapped to another
    // number.
    if (Layouts().contains(resourcePath) || engine::Resources::Exists(resourcePath) ||
        !resourcePath.starts_with(Prefix))
    {
        return path;
    }
    int number = 0;
    const std::string_view digits = resourcePath.substr(Prefix.size());
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest of the path must be a number of at least 1. "3b" stops before the end, an
    // empty rest or a number too large for int reports an error, and "-2" is below 1; all of these
    // return the path as it is.
    if (error != std::errc() || end != digits.data() + digits.size() || number < 1)
    {
        return path;
    }
    // Counts files upwards from 1 and stops at the first gap: with files 1, 2 and 4 the count is
    // 2. Registered layouts are not counted.
    int made = 0;
    while (engine::Resources::Exists(std::string(Prefix) + std::to_string(made + 1)))
    {
        ++made;
    }
    if (made == 0)
    {
        return path;
    }
    // Taking one off before the remainder and adding it after keeps the result from 1 to the
    // count: with 5 files, 10 gives 9 % 5 + 1 = 5, where a plain remainder would give 0.
    const std::string wrapped = std::string(Prefix) + std::to_string((number - 1) % made + 1);
    engine::Log::Warning("No file for \"" + path + "\": placing \"" + wrapped + "\"");
    return wrapped;
}

engine::Node* LocationLoader::Instantiate(std::string_view requestedPath, engine::Node* parent)
{
    // A location placed before is kept under the path asked for: nothing to resolve.
    std::string resolved;
    // This view may point into `resolved`, which is why that string is declared outside the branch
    // and must outlive every use of the view.
    std::string_view resourcePath = requestedPath;
    if (!Layouts().contains(requestedPath))
    {
        resolved = Resolve(requestedPath);
        resourcePath = resolved;
    }
    auto layout = Load(resourcePath);
    if (!layout)
    {
        engine::Log::Error("Cannot place the location: " + layout.Error());
        return nullptr;
    }
    // The root is named after the last part of the path. Without a slash, rfind gives npos, and
    // adding 1 wraps it to 0, so the whole path is the name.
    engine::Node* root = engine::Node::Create(std::string(resourcePath.substr(resourcePath.rfind('/') + 1)), parent);
    // Switched off before Build adds anything: LocationManager and PlatformManager are added ahead
    // of the nodes they gather, and would find nothing if they woke at once.
    root->SetActive(false);
    Build(*root, *layout.Value());
    root->SetActive(true);
    return root;
}

// Platforms are added in layout order, which becomes the visiting order in LocationManager. A
// TutorialManager is added only when there are hints.
void LocationLoader::Build(engine::Node& root, const LocationLayout& layout)
{
    root.AddComponent<LocationManager>(layout.locationData);
    if (!layout.tutorialHints.empty())
    {
        std::vector<TutorialManager::Hint> hints;
        for (const TutorialHintLayout& hint : layout.tutorialHints)
        {
            hints.push_back({hint.text, hint.position});
        }
        root.AddComponent<TutorialManager>(std::move(hints));
    }
    for (std::size_t i = 0; i < layout.platforms.size(); ++i)
    {
        BuildPlatform(root, layout.platforms[i], i);
    }
    BuildBackdrop(root, layout.locationData.LocationType);
}

namespace
{
// Initialising this constant is what registers Clear with the reset registry; its value is not
// read.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::LocationLoader", &LocationLoader::Clear);
} // namespace

} // namespace game
