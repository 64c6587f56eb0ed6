/*
 * Checks how a location is read, how its faults are worded and how location names resolve to
 * files. Fault takes one valid location, changes a single field and returns the reader's error, or
 * an empty string when the read succeeds; the fault table compares these errors with their
 * expected openings. Game templates are registered before each read, because a template name in
 * the layout is looked up among the registered ones. The last two tests work on the game's own
 * resources instead.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"
#include "engine/core/resources.h"
#include "game/controllers/location_layout.h"
#include "game/controllers/location_loader.h"
#include "game/game_templates.h"
#include "tests/support/log_capture.h"

namespace
{

/// A small valid location with one field replaced (a JSON pointer and its new value; null removes it).
std::string Fault(const std::string& pointer, const nlohmann::json& value)
{
    nlohmann::json location = nlohmann::json::parse(R"({
        "locationData": "Location Data/City",
        "platforms": [
            {"name": "Start", "position": [0, 0, 0], "shape": {"kind": "Port", "size": [5, 2, 6]},
             "pathPoints": [{"type": "Move", "position": [0, 0, -1]}]},
            {"name": "Deck", "position": [0, 0, 10], "shape": {"kind": "City", "size": [7, 2, 10]},
             "pathPoints": [{"type": "Enemies", "position": [0, 0, -2], "rotation": [0, 0, 0]}],
             "enemies": [{"template": "Enemies/Robot", "position": [0, 0, 3], "boss": true,
                          "armor": [{"bone": "Head"}]}],
             "scenery": [{"template": "Scenery/Crate", "position": [2, 0, 3], "settings": {}}]}
        ]
    })");
    if (!pointer.empty())
    {
        const nlohmann::json::json_pointer at(pointer);
        // An array element is erased by index and an object member by key. For "/platforms/1" the
        // parent is the platforms array, so element 1 goes and one platform is left; for
        // "/platforms/0/position" the parent is an object and the key "position" goes.
        if (value.is_null() && location[at.parent_pointer()].is_array())
        {
            location[at.parent_pointer()].erase(std::stoul(at.back()));
        }
        else if (value.is_null())
        {
            location[at.parent_pointer()].erase(at.back());
        }
        else
        {
            location[at] = value;
        }
    }
    // The name only labels the errors; the data comes from the JSON above, not from a file.
    engine::DataReader reader(location, "Location 9.json");
    game::LocationLayout layout;
    game::ReadAsset(reader, layout);
    return reader.Ok() ? std::string() : reader.Error();
}

TEST(LocationLayout, ReadsAValidLocation)
{
    game::RegisterGameTemplates();
    // An empty pointer skips the edit, so the null here removes nothing.
    EXPECT_EQ(Fault("", nullptr), "");
}

TEST(LocationLayout, NamesTheFileAndTheFieldOfEveryFault)
{
    game::RegisterGameTemplates();
    struct Case
    {
        std::string pointer;
        nlohmann::json value;
        std::string expected;
    };
    // A faulty element may be reported on its owner: a 0 at size/1 is named as shape.size.
    const Case cases[] = {
        {"/platforms/1", nullptr, "Location 9.json: platforms: a location needs at least two platforms"},
        {"/platforms/1/pathPoints", nlohmann::json::array(),
         "Location 9.json: platforms[1].pathPoints: a platform needs at least one path point"},
        {"/platforms/1/enemies/0/template", "Enemies/Dragon",
         "Location 9.json: platforms[1].enemies[0].template: no template is registered as \"Enemies/Dragon\""},
        {"/platforms/0/pathPoints/0/type", "Fly", "Location 9.json: platforms[0].pathPoints[0].type: unknown value"},
        {"/platforms/0/shape/size", nlohmann::json::array({5, 2}),
         "Location 9.json: platforms[0].shape.size: expected an array of three numbers"},
        {"/platforms/0/shape/size/1", 0, "Location 9.json: platforms[0].shape.size: every side must be above 0"},
        {"/platforms/1/enemies/0/boss", "yes", "Location 9.json: platforms[1].enemies[0].boss"},
        {"/platforms/1/scenery/0/settings", 3, "Location 9.json: platforms[1].scenery[0].settings: expected an object"},
        {"/platforms/0/position", nullptr, "Location 9.json: platforms[0].position"},
        {"/locationData", "Location Data/Moon", "Location 9.json: locationData: "},
        {"/platforms", nullptr, "Location 9.json: platforms: missing"},
    };
    for (const Case& c : cases)
    {
        const std::string fault = Fault(c.pointer, c.value);
        // rfind from position 0 matches only at the start, so expected is a prefix: an entry may
        // stop at the field's path and leave the reason open.
        EXPECT_EQ(fault.rfind(c.expected, 0), 0u) << c.pointer << " gave: " << fault;
    }
}

TEST(LocationLayout, LocationNumbersPastTheFilesWrapRound)
{
    int made = 0;
    while (engine::Resources::Exists("Locations/Location " + std::to_string(made + 1)))
    {
        ++made;
    }
    ASSERT_GE(made, 5);
    testsupport::LogCapture log;
    EXPECT_EQ(game::LocationLoader::Resolve("Locations/Location 1"), "Locations/Location 1");
    // Numbers count from 1 and wrap past the last file. With 5 files, 7 gives 2, and 10 gives 5
    // rather than 0.
    EXPECT_EQ(game::LocationLoader::Resolve("Locations/Location " + std::to_string(made + 2)), "Locations/Location 2");
    EXPECT_EQ(game::LocationLoader::Resolve("Locations/Location " + std::to_string(2 * made)),
              "Locations/Location " + std::to_string(made));
    // A name without a number at its end comes back unchanged.
    EXPECT_EQ(game::LocationLoader::Resolve("Locations/Location x"), "Locations/Location x");
}

TEST(LocationLayout, EveryShippedLocationReads)
{
    game::RegisterGameTemplates();
    for (const std::string& path : engine::Resources::List("Locations"))
    {
        auto layout = engine::Resources::Load<game::LocationLayout>(path);
        // ASSERT, as Value below needs a layout that loaded.
        ASSERT_TRUE(layout) << layout.Error();
        EXPECT_GE(layout.Value().platforms.size(), 2u) << path;
    }
}

} // namespace
