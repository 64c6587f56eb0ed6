/*
 * Feeds spoiled location files to the real executable and checks that it refuses them with a short
 * message naming the place and the limit. Each case starts from a small valid location, breaks one
 * thing, and is written to a temporary file that a one-line play script loads. The last test
 * spoils a copy of the shipped content instead, and runs both the content check and a launch on
 * it.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

/// A valid two-platform location; cases spoil one part of it.
nlohmann::json Location()
{
    const nlohmann::json platform = {
        {"name", "Deck"},
        {"position", {0, 0, 0}},
        {"shape", {{"kind", "Port"}, {"size", {5, 2, 6}}}},
        {"pathPoints", {{{"type", "Move"}, {"position", {0, 0, -1}}}}},
    };
    // In this JSON library, braces become an object only if each element is a pair starting with a
    // string. Two platforms in braces therefore make an array.
    return {{"locationData", "Location Data/Port"}, {"platforms", {platform, platform}}};
}

std::string Nested(std::size_t depth)
{
    // A depth of 3 gives "[[[]]]". A depth of 100,000 takes 200,000 bytes, below the file size
    // limit, so it is the nesting that gets refused.
    return std::string(depth, '[') + std::string(depth, ']');
}

class ContentLimits : public ::testing::Test
{
protected:
    /// Plays the location text through a play script in the real executable.
    testsupport::ProcessResult PlayLocation(const std::string& text)
    {
        const std::string location = dir / ("location-" + std::to_string(++runs) + ".json");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the game starts. Binary mode keeps the bytes as given, on which the expected sizes and
        // columns depend.
        std::ofstream(location, std::ios::binary) << text;
        const std::string script = dir / ("script-" + std::to_string(runs) + ".txt");
        std::ofstream(script) << "location-file \"" << location << "\"\n";
        return testsupport::RunGame(
            {"--headless", "--script", script, "--save-dir", dir / "save", "--state-dir", dir / "state"});
    }

    testsupport::TempDir dir;
    int runs = 0;
};

TEST_F(ContentLimits, ALocationFileOverALimitIsRefusedNamingTheFileAndTheLimit)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::string says;
    };
    nlohmann::json manyPlatforms = Location();
    manyPlatforms["platforms"] = nlohmann::json::array();
    // One more than the limit of 64. The enemies (33) and scenery (257) below are also one past
    // theirs.
    for (int i = 0; i < 65; ++i)
    {
        manyPlatforms["platforms"].push_back(Location()["platforms"][0]);
    }
    nlohmann::json manyEnemies = Location();
    for (int i = 0; i < 33; ++i)
    {
        // The missing "enemies" key is created as null, and the first push_back turns it into an
        // array.
        manyEnemies["platforms"][1]["enemies"].push_back({{"template", "Enemies/Robot"}, {"position", {0, 0, 0}}});
    }
    nlohmann::json manyScenery = Location();
    for (int i = 0; i < 257; ++i)
    {
        manyScenery["platforms"][0]["scenery"].push_back({{"template", "Scenery/Bollard"}, {"position", {0, 0, 0}}});
    }
    nlohmann::json hugeSize = Location();
    // 1e39 fits a double but not a float, so it passes the JSON parser and must be caught by the
    // range check. The 1e400 below overflows a double and fails in the parser itself.
    hugeSize["platforms"][0]["shape"]["size"] = {5, 1e39, 6};
    nlohmann::json deepSettings = Location();
    deepSettings["platforms"][0]["scenery"] = {{{"template", "Scenery/Bollard"},
                                                {"position", {0, 0, 0}},
                                                {"settings", nlohmann::json::parse("{\"a\":" + Nested(40) + "}")}}};
    nlohmann::json longString = Location();
    longString["platforms"][0]["name"] = 7;
    longString["locationData"] = std::string(100000, 'x');
    const Case cases[] = {
        {"nesting", "{\"platforms\": " + Nested(100000) + "}", ": line 1, column 46: nested deeper than 32"},
        {"nested settings", deepSettings.dump(), "nested deeper than 32 objects and arrays"},
        {"file size", std::string(2 * 1024 * 1024, ' ') + "{}", "2097154 bytes, over the limit of 1048576"},
        {"platforms", manyPlatforms.dump(), ": platforms: 65 elements, over the limit of 64"},
        {"enemies", manyEnemies.dump(), ": platforms[1].enemies: 33 elements, over the limit of 32"},
        {"scenery", manyScenery.dump(), ": platforms[0].scenery: 257 elements, over the limit of 256"},
        {"1e39 size", hugeSize.dump(), ": platforms[0].shape.size: every number must lie within +-100000"},
        {"1e400", "{\"platforms\": [1e400]}", ": number overflow parsing '1e400'"},
        {"syntax", "{\n  \"platforms\": [\n    {\"name\": tru}\n  ]\n}",
         ": line 3, column 17: syntax error while parsing value"},
    };
    for (const Case& c : cases)
    {
        const testsupport::ProcessResult run = PlayLocation(c.text);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.output.substr(0, 500);
        // The counter still holds the number of the run just made, so this is the name of its
        // file.
        EXPECT_NE(run.output.find("location-" + std::to_string(runs) + ".json"), std::string::npos) << c.what;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output.substr(0, 500);
        EXPECT_LT(run.output.size(), 2000u) << c.what << ": the message quotes a short excerpt only";
    }
}

TEST_F(ContentLimits, AWrongValueIsQuotedAsAShortExcerpt)
{
    const std::string longText(100000, 'x');
    struct Case
    {
        const char* field;
        nlohmann::json value;
        std::string says;
    };
    // A wrong array is named by its type alone, a long string is cut after its beginning, and a
    // short number is quoted whole.
    const Case cases[] = {
        {"name", nlohmann::json::array({longText}), "platforms[0].name: expected a string, found array"},
        {"kind", longText, "platforms[0].shape.kind: unknown value \"xxxxxxxxxx"},
        {"locationData", 12345678, "locationData: expected a string, found number 12345678"},
    };
    for (const Case& c : cases)
    {
        nlohmann::json location = Location();
        // Name and kind sit inside the first platform. Any other field is set at the top level.
        if (std::string(c.field) == "kind")
        {
            location["platforms"][0]["shape"]["kind"] = c.value;
        }
        else if (std::string(c.field) == "name")
        {
            location["platforms"][0]["name"] = c.value;
        }
        else
        {
            location[c.field] = c.value;
        }
        const testsupport::ProcessResult run = PlayLocation(location.dump());
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.field << ": " << run.output.substr(0, 500);
        EXPECT_LT(run.output.size(), 1000u) << c.field;
    }
}

TEST_F(ContentLimits, CheckContentAndTheLaunchRefuseADeeplyNestedShippedFile)
{
    // A copy of the shipped content with one settings file nested 100,000 deep.
    const std::filesystem::path content = dir.Path() / "content";
    std::filesystem::copy(TETHERFALL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    // Replaces the whole file in the copy; the shipped content stays untouched.
    std::ofstream(content / "Locations" / "Location 1.json") << Nested(100000);
    ::setenv("TETHERFALL_CONTENT", content.c_str(), 1);
    // Both runs inherit the content path from this process's environment. It is removed again
    // afterwards, so that later tests don't use the spoiled copy.
    const testsupport::ProcessResult check = testsupport::RunGame({"--check-content"});
    const testsupport::ProcessResult launch = testsupport::RunGame(
        {"--headless", "--log", "--frames", "5", "--save-dir", dir / "save", "--state-dir", dir / "state"});
    ::unsetenv("TETHERFALL_CONTENT");
    EXPECT_EQ(check.exitCode, 1) << check.output.substr(0, 500);
    EXPECT_NE(check.output.find("Location 1.json: line 1, column 33: nested deeper than 32"), std::string::npos)
        << check.output.substr(0, 500);
    // The content check must exit with 1, while the launch may end with any code but -1, as long
    // as it reports the nesting.
    EXPECT_NE(launch.exitCode, -1) << "the launch crashed: " << launch.output.substr(0, 500);
    EXPECT_NE(launch.output.find("nested deeper than 32"), std::string::npos) << launch.output.substr(0, 500);
}

} // namespace
