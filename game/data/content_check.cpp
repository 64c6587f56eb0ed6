#include "game/data/content_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/resources.h"
#include "game/data/hands_data.h"
#include "game/data/locations_after_end_game_data.h"
#include "game/data/materials_platforms_data.h"
#include "game/data/notifications_data.h"
#include "game/data/special_enemy_skin_data.h"
#include "game/data/special_rope_skin_data.h"

namespace game
{

namespace
{

template <typename T>
void Check(const std::string& path, std::vector<std::string>& faults)
{
    const auto loaded = engine::Resources::Load<T>(path);
    if (!loaded)
    {
        faults.push_back(loaded.Error());
    }
}

template <typename T>
void CheckFolder(const std::string& folder, std::size_t fewest, std::vector<std::string>& faults)
{
    const std::vector<std::string> paths = engine::Resources::List(folder);
    if (paths.size() < fewest)
    {
        faults.push_back((engine::Resources::ContentRoot() / folder).string() + ": expected at least " +
                         std::to_string(fewest) + " assets, found " + std::to_string(paths.size()));
    }
    for (const std::string& path : paths)
    {
        Check<T>(path, faults);
    }
}

/// Every JSON file under the content folder, so that a malformed settings asset is caught too.
void CheckEveryFileParses(std::vector<std::string>& faults)
{
    const std::filesystem::path& root = engine::Resources::ContentRoot();
    std::error_code error;
    std::vector<std::string> paths;
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file() && it->path().extension() == ".json")
        {
            std::filesystem::path relative = std::filesystem::relative(it->path(), root);
            paths.push_back(relative.replace_extension().generic_string());
        }
    }
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        const auto json = engine::Resources::LoadJson(path);
        if (!json)
        {
            faults.push_back(json.Error());
        }
    }
}

} // namespace

std::vector<std::string> ContentCheck::Run()
{
    std::vector<std::string> faults;
    CheckEveryFileParses(faults);
    CheckFolder<HandsData>("Hands", 1, faults);
    CheckFolder<SpecialEnemySkinData>("Special Enemy Skins", 1, faults);
    CheckFolder<SpecialRopeSkinData>("Special Rope Skins", 1, faults);
    Check<LocationsAfterEndGameData>("LocationsAfterEndGame", faults);
    Check<MaterialsPlatformsData>("Materials Data", faults);
    Check<NotificationsData>("Notifications Data", faults);
    return faults;
}

} // namespace game
