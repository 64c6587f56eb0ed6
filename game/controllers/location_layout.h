#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "game/controllers/path_point_type.h"
#include "game/controllers/platform_type.h"
#include "game/data/location_data.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// Where a placed thing stands, relative to its platform (a platform's own placement is in the world).
struct Placement
{
    engine::Vec3 position{0.0f};
    /// Euler angles in degrees.
    engine::Vec3 rotation{0.0f};
};

struct PathPointLayout
{
    PathPointType type = PathPointType::Move;
    Placement placement;
};

struct EnemyLayout
{
    /// Template resource path ("Enemies/Robot").
    std::string templatePath;
    Placement placement;
    bool isBoss = false;
    bool isStaticEnemy = false;
    /// Bones that carry an armor plate ("Head", "Spine"...); empty for none.
    std::vector<std::string> armor;
};

/// An obstacle, dangerous obstacle or piece of scenery: a template and the settings of this instance
/// (an object whose fields the template's configurator reads; empty for none).
struct ObjectLayout
{
    std::string templatePath;
    Placement placement;
    nlohmann::json settings = nlohmann::json::object();
};

struct PlatformLayout
{
    std::string name;
    Placement placement;
    /// The platform's look and its walkable block: the top face is at the platform's origin.
    PlatformType kind = PlatformType::Port;
    engine::Vec3 size{6.0f, 2.0f, 10.0f};
    std::vector<PathPointLayout> pathPoints;
    std::vector<EnemyLayout> enemies;
    std::vector<ObjectLayout> obstacles;
    std::vector<ObjectLayout> dangerousObstacles;
    std::vector<ObjectLayout> scenery;
};

/// A floating hint of the tutorial levels, shown near a world point.
struct TutorialHintLayout
{
    std::string text;
    engine::Vec3 position{0.0f};
};

/// One location file ("Locations/Location N"): its look and its platforms in visiting order.
struct LocationLayout
{
    // Limits far above any real level (ours have at most 5 platforms, 4 robots and 6 pieces of scenery on one),
    // so that no file can make loading take minutes or gigabytes; a file over one is refused.
    static constexpr std::size_t MaxPlatforms = 64;
    static constexpr std::size_t MaxPathPoints = 64;
    static constexpr std::size_t MaxEnemies = 32;
    static constexpr std::size_t MaxEnemiesInAll = 256;
    static constexpr std::size_t MaxArmorPlates = 16;
    static constexpr std::size_t MaxObstacles = 64;
    static constexpr std::size_t MaxScenery = 256;
    static constexpr std::size_t MaxTutorialHints = 16;
    /// Positions, rotations and sizes, in units or degrees.
    static constexpr double MaxCoordinate = 100000.0;

    /// Resource path of the location's look ("Location Data/Port").
    std::string locationDataPath;
    game::LocationData locationData;
    std::vector<PlatformLayout> platforms;
    std::vector<TutorialHintLayout> tutorialHints;
};

/// Reads and checks a location file; every fault names the file and the JSON path of the field. The
/// templates it names must be registered already (the game registers them before loading content).
void ReadAsset(engine::DataReader& reader, LocationLayout& layout);

} // namespace game
