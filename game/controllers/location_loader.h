#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/result.h"
#include "game/controllers/location_layout.h"

namespace engine
{
class Node;
}

namespace game
{

/// Location files by resource path ("Locations/Location 3"): read and checked once, then kept, and built
/// into node trees on demand. The game's templates must be registered before a location is read.
class LocationLoader
{
public:
    using LayoutPtr = std::shared_ptr<const LocationLayout>;

    /// The checked layout of a location file, or the fault naming the file and the field.
    static engine::Result<LayoutPtr> Load(std::string_view resourcePath);
    /// Puts a layout in place of a file (tests, tools); later loads of the path return it.
    static void Register(std::string resourcePath, LocationLayout layout);
    /// Forgets every layout read or registered (the next load reads the files again).
    static void Clear();

    /// The location to place for a resource path: the path itself when its file exists (or a layout is
    /// registered under it); for a location number past the files there are, the location the numbers wrap
    /// round to ("Location 7" of 5 files is "Location 2"), so that a player beyond the last made location
    /// still plays. Other paths are returned as they are.
    static std::string Resolve(std::string_view resourcePath);

    /// A new location tree under `parent` (its root carries the LocationManager), or null with an error in
    /// the log when the location cannot be loaded.
    static engine::Node* Instantiate(std::string_view resourcePath, engine::Node* parent);
    /// Builds a layout into `root`, which the caller keeps inactive while it is built: the platforms, their
    /// stops, enemies, obstacles and scenery are laid out in the layout's order, so that gathering sees them
    /// in that order once the root is switched on.
    static void Build(engine::Node& root, const LocationLayout& layout);
};

} // namespace game
