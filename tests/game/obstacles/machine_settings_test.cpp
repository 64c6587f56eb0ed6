/*
 * Feeds machine settings through the location reader and checks that good ones pass and bad ones
 * are refused with a precise message. A helper wraps one template path and one settings object in
 * a small location, reads it and returns the reader's error. The test registers the game templates
 * once, then walks a table of settings and compares each returned text with the expected start of
 * the message.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"
#include "game/controllers/location_layout.h"
#include "game/game_templates.h"

namespace
{

/// Reads a small location whose second platform holds one machine with these settings; the fault, if any.
std::string Read(const std::string& templatePath, const nlohmann::json& settings)
{
    nlohmann::json location = nlohmann::json::parse(R"({
        "locationData": "Location Data/Port",
        "platforms": [
            {"name": "Start", "position": [0, 0, 0], "shape": {"kind": "Port", "size": [5, 2, 6]},
             "pathPoints": [{"type": "Move", "position": [0, 0, -1]}]},
            {"name": "Deck", "position": [0, 0, 10], "shape": {"kind": "Port", "size": [7, 2, 10]},
             "pathPoints": [{"type": "Enemies", "position": [0, 0, -2]}],
             "obstacles": [{"template": "Scenery/Crate", "position": [2, 0, 3]}]}
        ]
    })");
    // The deck already holds a crate, so the machine becomes obstacles[1], the index written into
    // the expected paths.
    location["platforms"][1]["obstacles"].push_back(
        {{"template", templatePath}, {"position", {0, 0, 0}}, {"settings", settings}});
    engine::DataReader reader(location, "Location 7.json");
    game::LocationLayout layout;
    game::ReadAsset(reader, layout);
    // Empty text means the location was read without a fault, so an empty expected text marks the
    // cases that have to pass.
    return reader.Ok() ? std::string() : reader.Error();
}

TEST(MachineSettings, GoodSettingsReadAndEveryFaultNamesTheFileAndTheJsonPath)
{
    game::RegisterGameTemplates();
    using nlohmann::json;
    struct Case
    {
        const char* templatePath;
        json settings;
        std::string expected;
    };
    const std::string at = "Location 7.json: platforms[1].obstacles[1].settings.";
    // A fault points as deep as it can: {0, 40} fails at groundLayers[1], as layer 0 is accepted.
    // In the last case the first loop has three points and passes, so loops[1] with its two points
    // is reported, ahead of the empty loops[2] and loops[3].
    const Case cases[] = {
        {"Machines/Catapult", {{"aim", 45}}, ""},
        {"Machines/Catapult", {{"aim", 95}}, at + "aim: must be between 0 and 80 degrees"},
        {"Machines/Catapult", {{"aimm", 20}}, at + "aimm: not a setting of this template"},
        {"Machines/Gas Bottle", {{"blastRadius", 2.5}}, ""},
        {"Machines/Gas Bottle", {{"blastRadius", "big"}}, at + "blastRadius"},
        {"Machines/Mini-Gun", {{"speed", 3}}, at + "speed: not a setting of this template"},
        {"Moving Obstacles/Hopping Wheel", {{"direction", -1}, {"groundLayers", {0, 3}}}, ""},
        {"Moving Obstacles/Hopping Wheel", {{"direction", 0}}, at + "direction: must be 1 or -1"},
        {"Moving Obstacles/Hopping Wheel", {{"groundLayers", {0, 40}}}, at + "groundLayers[1]: expected a layer"},
        {"Moving Obstacles/Pendulum", {{"slide", {1.5, 0, 0}}}, ""},
        {"Moving Obstacles/Pendulum", {{"slide", {1, 0}}}, at + "slide: expected an array of three numbers"},
        {"Scenery/Plane Loops",
         {{"loops", {{{0, 9, 0}, {9, 9, 0}, {9, 9, 9}}}}},
         at + "loops: expected an array of four"},
        {"Scenery/Plane Loops",
         {{"loops", json::array({json::array({{0, 9, 0}, {9, 9, 0}, {9, 9, 9}}), json::array({{0, 9, 0}, {9, 9, 0}}),
                                 json::array(), json::array()})}},
         at + "loops[1]: expected an array of at least three"},
    };
    for (const Case& c : cases)
    {
        const std::string fault = Read(c.templatePath, c.settings);
        if (c.expected.empty())
        {
            EXPECT_EQ(fault, "") << c.templatePath << " " << c.settings.dump();
        }
        else
        {
            // Searching backwards from position 0 can match just at the start, so this is a prefix
            // test and a case may leave out the end of the message.
            EXPECT_EQ(fault.rfind(c.expected, 0), 0u)
                << c.templatePath << " " << c.settings.dump() << " gave: " << fault;
        }
    }
}

} // namespace
