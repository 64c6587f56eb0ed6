/*
 * Loads JSON assets from a temporary content folder and checks the values, the defaults and the
 * error texts that come back. A test writes a file, Resources::Load parses it and fills a Settings
 * through ReadAsset, and the Result holds either that Settings or an error. ReadAsset shares a
 * namespace with Settings so that argument-dependent lookup finds it from the template. The
 * content root is shared static state, which the fixture swaps for the length of each test.
 */
#include "engine/core/resources.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_dir.h"

namespace asset_test
{

struct Wave
{
    std::int32_t size = 0;
    float delay = 0.5f;
};

// The initialisers are what an optional field keeps when the JSON lacks it. count and title are
// required, so their initial values never stand in for a missing field in a successful load.
struct Settings
{
    std::int32_t count = 0;
    std::string title;
    float speed = 1.5f;
    bool enabled = true;
    double ratio = 0.25;
    std::string mode = "calm";
    std::int32_t maxRopes = 3;
    std::vector<Wave> waves;
};

// Reading does not stop at the first problem: the calls run on, and the reader's Ok() gives the
// verdict at the end. Failures met by the child readers below must fail the whole load too.
bool ReadAsset(engine::DataReader& reader, Settings& settings)
{
    reader.Read("count", settings.count);
    reader.Read("title", settings.title);
    reader.ReadOptional("speed", settings.speed);
    reader.ReadOptional("enabled", settings.enabled);
    reader.ReadOptional("ratio", settings.ratio);
    reader.ReadOptional("mode", settings.mode);
    // The limits object may be absent as a whole, but once present it must hold maxRopes.
    if (reader.Has("limits"))
    {
        engine::DataReader limits = reader.Child("limits");
        limits.Read("maxRopes", settings.maxRopes);
        if (settings.maxRopes < 1)
        {
            // Refuses a value of the right type but outside the allowed range. The child reader
            // knows its place, so the error names limits.maxRopes and not just maxRopes.
            limits.Fail("maxRopes", "must be at least 1");
        }
    }
    if (reader.Has("waves"))
    {
        engine::DataReader waves = reader.Child("waves");
        for (std::size_t i = 0; i < waves.Size(); ++i)
        {
            // The element's reader carries its index, which is how a second wave without a size is
            // reported as waves[1].size.
            engine::DataReader entry = waves.At(i);
            Wave wave;
            entry.Read("size", wave.size);
            entry.ReadOptional("delay", wave.delay);
            // Appended even when size could not be read; the failed load keeps such a half-filled
            // list from the caller.
            settings.waves.push_back(wave);
        }
    }
    return reader.Ok();
}

} // namespace asset_test

namespace
{

using asset_test::Settings;
using engine::Resources;

/// Points Resources at a fresh folder for the test and back at the real content afterwards.
class ResourceLoading : public testing::Test
{
protected:
    // previousRoot is initialised before the body runs, so it holds the old root and not the
    // temporary folder.
    ResourceLoading() : previousRoot(Resources::ContentRoot()) { Resources::SetContentRoot(folder.Path()); }
    // The destructor body runs before the members are destroyed, so Resources no longer points at
    // the folder when its TempDir goes.
    ~ResourceLoading() override { Resources::SetContentRoot(previousRoot); }

    // Takes a resource path without extension: "Game/Settings" becomes Game/Settings.json under
    // the temporary folder, with missing parent folders created.
    std::string Write(const std::string& resourcePath, const std::string& text)
    {
        const std::filesystem::path file = folder.Path() / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // load follows.
        std::ofstream(file) << text;
        return file.string();
    }

    testsupport::TempDir folder;
    std::filesystem::path previousRoot;
};

} // namespace

TEST_F(ResourceLoading, MalformedAssetsGiveAnErrorNamingTheFileAndTheField)
{
    struct Case
    {
        const char* what;
        std::string resourcePath;
        const char* text; // null: no file at all
        // Each of these must occur somewhere in the error; their order and the wording around them
        // are free.
        std::vector<std::string> mentions;
    };
    const std::string file = (folder.Path() / "Game/Settings.json").string();
    // Most cases break one thing in otherwise valid content, so the error can be tied to that
    // field. The out-of-range count, 4294967296, is 2 to the power 32: cut down to 32 bits it
    // would pass as 0.
    const std::vector<Case> cases = {
        {"missing field", "Game/Settings", R"({"title": "x"})", {file, "count", "missing"}},
        {"wrong type",
         "Game/Settings",
         R"({"count": "three", "title": "x"})",
         {file, "count", "expected a 32-bit integer", "string"}},
        {"fraction for an integer", "Game/Settings", R"({"count": 2.5, "title": "x"})", {file, "count"}},
        {"integer out of range", "Game/Settings", R"({"count": 4294967296, "title": "x"})", {file, "count"}},
        {"wrong type of an optional field",
         "Game/Settings",
         R"({"count": 1, "title": "x", "speed": "fast"})",
         {file, "speed", "expected a number"}},
        {"nested field",
         "Game/Settings",
         R"({"count": 1, "title": "x", "limits": {"maxRopes": true}})",
         {file, "limits.maxRopes", "expected a 32-bit integer"}},
        {"a value the reader refuses",
         "Game/Settings",
         R"({"count": 1, "title": "x", "limits": {"maxRopes": 0}})",
         {file, "limits.maxRopes", "at least 1"}},
        {"array element",
         "Game/Settings",
         R"({"count": 1, "title": "x", "waves": [{"size": 1}, {"delay": 2}]})",
         {file, "waves[1].size", "missing"}},
        {"not an object", "Game/Settings", R"([1, 2])", {file, "expected an object"}},
        {"bad JSON", "Game/Settings", "{\"count\": 1,\n \"title\": }", {file, "line 2"}},
        {"missing file", "Game/Absent", nullptr, {"Game/Absent", (folder.Path() / "Game/Absent.json").string()}},
        {"a path that climbs out", "Game/../../secret", nullptr, {"Game/../../secret", "content folder"}},
        {"an absolute path", "/etc/passwd", nullptr, {"/etc/passwd", "content folder"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (c.text)
        {
            // The cases share one fixture and its folder, so each text overwrites the
            // Game/Settings.json of the case before.
            Write(c.resourcePath, c.text);
        }
        const engine::Result<Settings> loaded = Resources::Load<Settings>(c.resourcePath);
        ASSERT_FALSE(loaded.Ok());
        for (const std::string& mention : c.mentions)
        {
            EXPECT_NE(loaded.Error().find(mention), std::string::npos) << loaded.Error() << "\nlacks: " << mention;
        }
    }
}

TEST_F(ResourceLoading, OptionalFieldsKeepTheirDefaults)
{
    Write("Game/Minimal", R"({"count": 2, "title": "Rope", "waves": [{"size": 4}]})");
    const engine::Result<Settings> minimal = Resources::Load<Settings>("Game/Minimal");
    ASSERT_TRUE(minimal.Ok()) << minimal.Error();
    EXPECT_EQ(minimal->count, 2);
    EXPECT_EQ(minimal->title, "Rope");
    EXPECT_EQ(minimal->speed, 1.5f);
    EXPECT_TRUE(minimal->enabled);
    EXPECT_EQ(minimal->ratio, 0.25);
    EXPECT_EQ(minimal->mode, "calm");
    ASSERT_EQ(minimal->waves.size(), 1u);
    EXPECT_EQ(minimal->waves[0].delay, 0.5f);

    // The speed is written as the integer 2 to show that a float field takes whole numbers. The
    // empty waves array is present but adds nothing.
    Write("Game/Full", R"({"count": -3, "title": "T", "speed": 2, "enabled": false, "ratio": 0.75,
                           "mode": "storm", "limits": {"maxRopes": 5}, "waves": []})");
    const engine::Result<Settings> full = Resources::Load<Settings>("Game/Full");
    ASSERT_TRUE(full.Ok()) << full.Error();
    EXPECT_EQ(full->count, -3);
    EXPECT_EQ(full->speed, 2.0f);
    EXPECT_FALSE(full->enabled);
    EXPECT_EQ(full->ratio, 0.75);
    EXPECT_EQ(full->mode, "storm");
    EXPECT_EQ(full->maxRopes, 5);
    EXPECT_TRUE(full->waves.empty());
}

TEST_F(ResourceLoading, FindsAssetsByResourcePath)
{
    Write("Locations/Location 2", "{}");
    Write("Locations/Location 1", "{}");
    Write("Locations/Nested/Deep", "{}");
    std::ofstream(folder.Path() / "Locations" / "notes.txt") << "not an asset";

    // Sorted although Location 2 was written first. The text file and the nested asset are left
    // out, and the entries have no extension, so they can be passed on to Exists or Load.
    EXPECT_EQ(Resources::List("Locations"), (std::vector<std::string>{"Locations/Location 1", "Locations/Location 2"}));
    EXPECT_TRUE(Resources::Exists("Locations/Location 1"));
    EXPECT_FALSE(Resources::Exists("Locations/Location 3"));
    // Would resolve to an existing file, yet a path with ".." in it is refused.
    EXPECT_FALSE(Resources::Exists("Locations/../Locations/Location 1"));
    EXPECT_EQ(Resources::FileOf("Locations/Location 1"), folder.Path() / "Locations/Location 1.json");
    // Listing outside the content folder gives an empty list, not an error to handle.
    EXPECT_TRUE(Resources::List("../").empty());

    const auto json = Resources::LoadJson("Locations/Nested/Deep");
    ASSERT_TRUE(json.Ok()) << json.Error();
    EXPECT_TRUE(json.Value()->is_object());
}
