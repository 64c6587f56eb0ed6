#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/result.h"

namespace app
{

/// Finds the game's content folder. A folder named with --content-dir, else in $TETHERFALL_CONTENT, is the
/// only place looked at; otherwise the installed content beside the executable
/// (`<executable's folder>/../share/tetherfall`), then the source tree the executable was built from.
class ContentLocator
{
public:
    struct Place
    {
        std::filesystem::path folder;
        /// Where the place comes from, for the error ("--content-dir", "beside /usr/bin/tetherfall"...).
        std::string origin;
    };

    /// The places to look, in order. `executable` may be empty (unknown), `environment` null (unset).
    static std::vector<Place> PlacesToTry(const std::string& commandLineDir, const char* environment,
                                          const std::filesystem::path& executable,
                                          const std::filesystem::path& buildTree);
    /// The places of this process: its --content-dir, $TETHERFALL_CONTENT, /proc/self/exe and its build tree.
    static std::vector<Place> PlacesOfThisProcess(const std::string& commandLineDir);

    /// The first place that is a content folder, or an error naming every place tried and what was wrong.
    static engine::Result<std::filesystem::path> Find(const std::vector<Place>& places);

    /// A folder with the game's Locations in it.
    static bool IsContentFolder(const std::filesystem::path& folder);
};

} // namespace app
