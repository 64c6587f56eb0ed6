/*
 * Maps resource paths to JSON files under one process-wide content folder and reads them. A path
 * is first checked by its text alone, then joined to the folder with its suffix, and only then
 * looked up on disk. Loading turns a refused path, a missing file or a parse failure into an error
 * result, while listing a refused folder just gives an empty list.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"

namespace engine
{

namespace
{

std::filesystem::path& Root()
{
    // Runs once, on first use, so changing the environment variable later has no effect. An empty
    // variable counts as unset.
    static std::filesystem::path root = []
    {
        if (const char* overridden = std::getenv("TETHERFALL_CONTENT"); overridden && *overridden)
        {
            return std::filesystem::path(overridden);
        }
        return std::filesystem::path(TETHERFALL_CONTENT_DIR);
    }();
    return root;
}

// Resource paths are relative and stay inside the content folder.
bool IsSafe(std::string_view resourcePath)
{
    const std::filesystem::path relative(resourcePath);
    if (resourcePath.empty() || relative.is_absolute() || relative.has_root_name())
    {
        return false;
    }
    return std::none_of(relative.begin(), relative.end(),
                        [](const std::filesystem::path& part) { return part == ".." || part == "."; });
}

} // namespace

const std::filesystem::path& Resources::ContentRoot()
{
    return Root();
}

void Resources::SetContentRoot(std::filesystem::path root)
{
    Root() = std::move(root);
}

std::filesystem::path Resources::FileOf(std::string_view resourcePath)
{
    // Appending to the text, rather than replacing an extension, keeps dots in the name: "ui.v2"
    // becomes "ui.v2.json".
    return Root() / (std::string(resourcePath) + ".json");
}

bool Resources::Exists(std::string_view resourcePath)
{
    // With an error_code, a file-system error reads as false instead of throwing.
    std::error_code ignored;
    return IsSafe(resourcePath) && std::filesystem::is_regular_file(FileOf(resourcePath), ignored);
}

Result<std::shared_ptr<const nlohmann::json>> Resources::LoadJson(std::string_view resourcePath)
{
    using R = Result<std::shared_ptr<const nlohmann::json>>;
    const std::string name(resourcePath);
    if (!IsSafe(resourcePath))
    {
        return R::Failure("Resource '" + name + "': not a resource path inside the content folder");
    }
    const std::filesystem::path file = FileOf(resourcePath);
    std::error_code missing;
    if (!std::filesystem::is_regular_file(file, missing))
    {
        return R::Failure("Resource '" + name + "' not found (" + file.string() + ")");
    }
    auto parsed = JsonText::LoadFile(file);
    if (!parsed)
    {
        return R::Failure(parsed.Error());
    }
    return R::Success(std::make_shared<const nlohmann::json>(std::move(parsed.Value())));
}

std::vector<std::string> Resources::List(std::string_view folder)
{
    std::vector<std::string> result;
    if (!IsSafe(folder))
    {
        return result;
    }
    std::error_code error;
    // A folder that cannot be opened sets `error` and gives the end iterator, so the list stays
    // empty.
    for (const auto& entry : std::filesystem::directory_iterator(Root() / std::string(folder), error))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".json")
        {
            // Only the last extension is dropped, the reverse of FileOf: "Ads/ui.v2.json" is
            // listed as "Ads/ui.v2".
            result.push_back(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    // Directory iteration has no specified order.
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace engine
