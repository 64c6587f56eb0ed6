#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/data_reader.h"
#include "engine/core/result.h"

namespace engine
{

/// Data assets by resource path: "Advertising System/Settings" is the JSON file
/// `<content root>/Advertising System/Settings.json`. Templates come from Templates.
class Resources
{
public:
    /// The content folder; by default $TETHERFALL_CONTENT when set, else the source tree's content/.
    static const std::filesystem::path& ContentRoot();
    static void SetContentRoot(std::filesystem::path root);

    /// The file behind a resource path (no check that it exists).
    static std::filesystem::path FileOf(std::string_view resourcePath);
    static bool Exists(std::string_view resourcePath);

    /// The parsed JSON of an asset, or an error naming the resource path and file (missing file,
    /// a path that leaves the content folder, malformed JSON with its line and column).
    static Result<std::shared_ptr<const nlohmann::json>> LoadJson(std::string_view resourcePath);

    /// Loads an asset of type T through `bool ReadAsset(DataReader&, T&)` (found by lookup in T's
    /// namespace). Errors name the file and the field.
    template <typename T>
    static Result<T> Load(std::string_view resourcePath)
    {
        auto json = LoadJson(resourcePath);
        if (!json)
        {
            return Result<T>::Failure(json.Error());
        }
        DataReader reader(*json.Value(), FileOf(resourcePath).string());
        T asset{};
        ReadAsset(reader, asset);
        if (!reader.Ok())
        {
            return Result<T>::Failure(reader.Error());
        }
        return Result<T>::Success(std::move(asset));
    }

    /// Resource paths of the assets directly inside a folder, sorted by name.
    static std::vector<std::string> List(std::string_view folder);
};

} // namespace engine
