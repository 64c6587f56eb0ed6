#pragma once

#include <string>
#include <vector>

namespace game
{

/// Checks the content folder without launching: every JSON file parses, every game data asset (hands, special
/// skins, the after-end-game cycle, platform materials, reminder texts) and every framework settings asset
/// reads without a fault. Each group of assets has its own check below; a new kind of content adds its own
/// and Run calls it.
class ContentCheck
{
public:
    /// One line per fault, each naming the file and the field; empty when all is well.
    static std::vector<std::string> Run();

    /// Every JSON file under the content folder parses.
    static void CheckEveryFileParses(std::vector<std::string>& faults);
    /// The game data assets GameDataManager loads at launch.
    static void CheckGameDataAssets(std::vector<std::string>& faults);
    /// The settings assets the framework's managers load at launch, read by the managers' own readers from
    /// the managers' own resource paths (the ad units the ad settings name included).
    static void CheckFrameworkSettings(std::vector<std::string>& faults);
    /// The location looks and every location file (with the game's templates registered, so that the
    /// templates they name are known), numbered from 1 without a gap.
    static void CheckLocations(std::vector<std::string>& faults);
};

} // namespace game
