/*
 * Finds the content folder in three steps that keep no state between them. PlacesOfThisProcess
 * gathers what the running process knows, PlacesToTry turns that into an ordered list of
 * candidates, and Find takes the first one that IsContentFolder accepts. Rejected candidates go
 * through Problem, whose wording ends up in the error text.
 */
#include "app/content_locator.h"

#include <cstdlib>

namespace app
{

namespace
{

// Find calls this after IsContentFolder has said no, so the last message is reached by
// elimination.
std::string Problem(const std::filesystem::path& folder)
{
    std::error_code error;
    if (!std::filesystem::exists(folder, error))
    {
        return "no such folder";
    }
    if (!std::filesystem::is_directory(folder, error))
    {
        return "not a folder";
    }
    return "no Locations folder inside";
}

} // namespace

std::vector<ContentLocator::Place> ContentLocator::PlacesToTry(const std::string& commandLineDir,
                                                               const char* environment,
                                                               const std::filesystem::path& executable,
                                                               const std::filesystem::path& buildTree)
{
    if (!commandLineDir.empty())
    {
        return {{std::filesystem::absolute(commandLineDir).lexically_normal(), "--content-dir"}};
    }
    // A variable that is set but empty counts as unset.
    if (environment && *environment)
    {
        return {{std::filesystem::absolute(environment).lexically_normal(), "TETHERFALL_CONTENT"}};
    }
    std::vector<Place> places;
    if (!executable.empty())
    {
        // For /usr/bin/tetherfall, a relative "../share/tetherfall" becomes /usr/share/tetherfall
        // once normalised; lexically_normal works on the text alone and does not touch the disk.
        const std::filesystem::path installed = executable.parent_path() / TETHERFALL_INSTALLED_CONTENT;
        places.push_back({installed.lexically_normal(), "installed beside " + executable.string()});
    }
    if (!buildTree.empty())
    {
        places.push_back({buildTree.lexically_normal(), "the source tree it was built from"});
    }
    return places;
}

std::vector<ContentLocator::Place> ContentLocator::PlacesOfThisProcess(const std::string& commandLineDir)
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    // A failed read_symlink passes an empty path, which makes PlacesToTry leave out the installed
    // place.
    return PlacesToTry(commandLineDir, std::getenv("TETHERFALL_CONTENT"), error ? std::filesystem::path() : executable,
                       TETHERFALL_CONTENT_DIR);
}

engine::Result<std::filesystem::path> ContentLocator::Find(const std::vector<Place>& places)
{
    std::string tried;
    for (const Place& place : places)
    {
        if (IsContentFolder(place.folder))
        {
            return engine::Result<std::filesystem::path>::Success(place.folder);
        }
        // Collected as the search goes, and dropped if a later place succeeds.
        tried += "\n  " + place.folder.string() + " (" + place.origin + "): " + Problem(place.folder);
    }
    return engine::Result<std::filesystem::path>::Failure(
        "no content folder found; tried:" + tried +
        "\nName the game's content folder with --content-dir DIR or TETHERFALL_CONTENT=DIR.");
}

bool ContentLocator::IsContentFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder / "Locations", error);
}

} // namespace app
