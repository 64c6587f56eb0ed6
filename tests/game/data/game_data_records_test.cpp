/*
 * Checks the content records and the play progress snapshot one at a time, without the progression
 * manager. Shipped assets are loaded to confirm their amounts, and scratch assets with one thing
 * wrong each must fail with an error naming file and field. Other tests cover the saved flags of a
 * hands record, the pixels of generated pictures, and the snapshot's JSON text on its way to the
 * save store and back. Tests that write assets switch to the scratch folder before loading.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/resources.h"
#include "framework/core/save_manager.h"
#include "game/data/current_game_play_progress.h"
#include "game/data/hands_data.h"
#include "game/data/locations_after_end_game_data.h"
#include "game/data/materials_platforms_data.h"
#include "game/data/notifications_data.h"
#include "game/data/special_enemy_skin_data.h"
#include "game/data/special_rope_skin_data.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using GameDataRecords = testsupport::GameDataTest;

// The base for the damaged hands assets below, which are made by finding a fragment of this text
// and replacing it. The spelling and spacing of `"HandsRarityType": 1`, `ring`, `"RopeColor"` and
// `0.6, 1]` therefore matter: if a fragment is not found, `replace` throws.
const char* const ValidHands = R"({
    "HandsRarityType": 1, "HandsTemplate": "Hands/Hands Preview", "HandsMesh": "Gloves",
    "SkinIcon": {"bottom": [0, 0, 0, 1], "top": [1, 1, 1, 1], "accent": [1, 0, 0, 1], "shape": "ring"},
    "Materials": [{"name": "Glove", "color": [0.5, 0.5, 0.5, 1]}],
    "RopeColor": [0.2, 0.4, 0.6, 1]
})";

TEST_F(GameDataRecords, ShippedContentLoadsWithThePromisedAmounts)
{
    int byRarity[3] = {};
    for (const std::string& path : engine::Resources::List("Hands"))
    {
        const auto hands = engine::Resources::Load<game::HandsData>(path);
        ASSERT_TRUE(hands) << hands.Error();
        // The rarity is used as an array index two lines down, so these two must be `ASSERT`s: a
        // value outside 0..2 ends the test before it can write past the three counters.
        ASSERT_GE(int(hands->GetHandsRarityType()), 0);
        ASSERT_LE(int(hands->GetHandsRarityType()), 2);
        ++byRarity[int(hands->GetHandsRarityType())];
    }
    EXPECT_GE(byRarity[0], 8);
    EXPECT_GE(byRarity[1], 5);
    EXPECT_GE(byRarity[2], 4);

    const auto enemySkins = engine::Resources::List("Special Enemy Skins");
    EXPECT_GE(enemySkins.size(), 4u);
    for (const std::string& path : enemySkins)
    {
        const auto skin = engine::Resources::Load<game::SpecialEnemySkinData>(path);
        EXPECT_TRUE(skin) << skin.Error();
    }
    const auto ropes = engine::Resources::List("Special Rope Skins");
    // An exact comparison, so it also fixes what `List` returns: paths with the folder and without
    // the extension, in name order.
    EXPECT_EQ(ropes, (std::vector<std::string>{"Special Rope Skins/Dart", "Special Rope Skins/Electric",
                                               "Special Rope Skins/Fire", "Special Rope Skins/Ice"}));
    for (const std::string& path : ropes)
    {
        const auto rope = engine::Resources::Load<game::SpecialRopeSkinData>(path);
        ASSERT_TRUE(rope) << rope.Error();
        EXPECT_FALSE(rope->TemplateNote.empty()) << "the stand-in template says so";
    }

    const auto cycle = engine::Resources::Load<game::LocationsAfterEndGameData>("LocationsAfterEndGame");
    ASSERT_TRUE(cycle) << cycle.Error();
    EXPECT_GE(cycle->LocationsAfterEndGame.size(), 20u);
    const auto texts = engine::Resources::Load<game::NotificationsData>("Notifications Data");
    ASSERT_TRUE(texts) << texts.Error();
    EXPECT_GE(texts->DefaultNotifications.size(), 4u);
    const auto materials = engine::Resources::Load<game::MaterialsPlatformsData>("Materials Data");
    EXPECT_TRUE(materials) << materials.Error();
}

TEST_F(GameDataRecords, HandsFieldsAreRead)
{
    UseScratchContent();
    WriteAsset("Hands/Pilot", ValidHands);
    const auto hands = engine::Resources::Load<game::HandsData>("Hands/Pilot");
    ASSERT_TRUE(hands) << hands.Error();
    EXPECT_EQ(hands->GetHandsRarityType(), game::HandsRarityType::Rare);
    EXPECT_EQ(hands->HandsMesh(), "Gloves");
    EXPECT_EQ(hands->SkinIcon().Shape, "ring");
    ASSERT_EQ(hands->Materials().size(), 1u);
    // The material in the asset has a colour and no texture, which must load as a plain coloured
    // one.
    EXPECT_FALSE(hands->Materials()[0].HasTexture);
    // The channels are read in order, so `y` is the second number of `[0.2, 0.4, 0.6, 1]`.
    EXPECT_FLOAT_EQ(hands->RopeColor().y, 0.4f);
}

TEST_F(GameDataRecords, ContentFaultsNameTheFileAndTheField)
{
    UseScratchContent();
    struct Fault
    {
        const char* what;
        std::function<std::string()> load;
        const char* field;
    };
    // Builds a deferred load of one record type. The value of `tag` is never used, only its type,
    // which `decltype` turns into the template argument of `Load`. Nothing is read until the loop
    // below calls the returned function, by which time all the assets have been written.
    const auto load = [](auto tag, const char* path)
    {
        return [path, tag]()
        {
            const auto result = engine::Resources::Load<decltype(tag)>(path);
            // A load that wrongly succeeds returns "loaded", which contains neither `.json: ` nor
            // a field name, so both expectations fail.
            return result ? std::string("loaded") : result.Error();
        };
    };
    std::string fiveReminders = R"("DefaultNotifications": [)";
    const std::string text = R"({"Title": "T", "Body": "B"})";
    // An object left open: the brace and the four single notifications, ending in a comma. Each
    // user must append the `DefaultNotifications` array and the closing brace.
    const std::string fixed = R"({"UnlockNewSkinNotification": )" + text + R"(, "EnemySkinNotification": )" + text +
                              R"(, "SpecialRopeNotification": )" + text + R"(, "BossNotification": )" + text + ", ";
    // 91 is one above the highest accepted location. It sits between two good entries, so the
    // error has to give its index, 1.
    WriteAsset("Cycle High", R"({"LocationsAfterEndGame": [12, 91, 3]})");
    WriteAsset("Cycle Zero", R"({"LocationsAfterEndGame": [0]})");
    WriteAsset("Cycle Empty", R"({"LocationsAfterEndGame": []})");
    WriteAsset("Cycle Missing", R"({"Locations": [3]})");
    WriteAsset("Three Reminders", fixed + R"("DefaultNotifications": [)" + text + "," + text + "," + text + "]}");
    // Three good reminders and a fourth with an empty body. Four are enough for the amount check,
    // so the fault must come from the body at index 3.
    WriteAsset("Empty Body", fixed + R"("DefaultNotifications": [)" + text + "," + text + "," + text +
                                 R"(, {"Title": "T", "Body": ""}]})");
    // Only the first notification is present, so the error names the next one that is read,
    // `EnemySkinNotification`.
    WriteAsset("No Boss", R"({"UnlockNewSkinNotification": )" + text + "}");
    std::string noRope = ValidHands;
    // 11 is the length of `"RopeColor"` with its quotes. The new key is an unknown name, so the
    // colour counts as missing.
    noRope.replace(noRope.find(R"("RopeColor")"), 11, R"("RopeColour")");
    WriteAsset("Hands/No Rope", noRope);
    std::string badShape = ValidHands;
    badShape.replace(badShape.find("ring"), 4, "hexagon");
    WriteAsset("Hands/Bad Shape", badShape);
    std::string brightChannel = ValidHands;
    // Replaces the end of the rope colour, turning the third channel from 0.6 into 1.6, above the
    // limit of 1.
    brightChannel.replace(brightChannel.find("0.6, 1]"), 7, "1.6, 1]");
    WriteAsset("Hands/Bright", brightChannel);
    std::string legendary = ValidHands;
    // 3 is the first value past epic, which is 2.
    legendary.replace(legendary.find(R"("HandsRarityType": 1)"), 20, R"("HandsRarityType": 3)");
    WriteAsset("Hands/Legendary", legendary);
    // The preview is complete and within range, which leaves the empty template as the only thing
    // to report.
    WriteAsset("Rope/Empty", R"({"SpecialSkinPreview": {"bottom": [0,0,0,1], "top": [0,0,0,1],
        "accent": [0,0,0,1], "shape": "none"}, "RopeTemplate": ""})");
    WriteAsset("Materials Short", R"({"PortMaterialPort": {"name": "a", "color": [1, 1, 1, 1]}})");

    const Fault faults[] = {
        {"entry above 90", load(game::LocationsAfterEndGameData{}, "Cycle High"), "LocationsAfterEndGame[1]"},
        {"entry below 1", load(game::LocationsAfterEndGameData{}, "Cycle Zero"), "LocationsAfterEndGame[0]"},
        {"empty cycle", load(game::LocationsAfterEndGameData{}, "Cycle Empty"), "LocationsAfterEndGame: expected"},
        {"missing cycle", load(game::LocationsAfterEndGameData{}, "Cycle Missing"), "LocationsAfterEndGame: missing"},
        {"three reminders", load(game::NotificationsData{}, "Three Reminders"), "DefaultNotifications: expected at"},
        {"empty body", load(game::NotificationsData{}, "Empty Body"), "DefaultNotifications[3].Body"},
        {"missing text", load(game::NotificationsData{}, "No Boss"), "EnemySkinNotification: missing"},
        {"missing rope colour", load(game::HandsData{}, "Hands/No Rope"), "RopeColor: missing"},
        {"unknown icon shape", load(game::HandsData{}, "Hands/Bad Shape"), "SkinIcon.shape"},
        {"channel above 1", load(game::HandsData{}, "Hands/Bright"), "RopeColor: every channel"},
        {"rarity outside 0..2", load(game::HandsData{}, "Hands/Legendary"), "HandsRarityType: must be"},
        {"empty rope template", load(game::SpecialRopeSkinData{}, "Rope/Empty"), "RopeTemplate: must not"},
        {"missing material", load(game::MaterialsPlatformsData{}, "Materials Short"), "PortMaterialCity: missing"},
    };
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(fault.what);
        const std::string error = fault.load();
        // File and field are looked for separately, so the wording between and after them can
        // change without breaking the test.
        EXPECT_NE(error.find(".json: "), std::string::npos) << error;
        EXPECT_NE(error.find(fault.field), std::string::npos) << error;
    }
}

TEST_F(GameDataRecords, HandsFlagsDefaultSaveAndFollowTheAssetName)
{
    // Built by hand and not loaded from an asset, so the name has to be set before `Initialize`:
    // the save keys are made from it, as in `OpenedPilot` and `UnlockedPilot`.
    game::HandsData hands;
    hands.SetName("Pilot");
    hands.Initialize();
    EXPECT_TRUE(hands.Opened());
    EXPECT_FALSE(hands.Unlocked());
    // Reading the defaults must not write them, otherwise these keys would exist after the first
    // launch.
    EXPECT_FALSE(vantrel::SaveManager::Exists("OpenedPilot"));
    EXPECT_FALSE(vantrel::SaveManager::Exists("UnlockedPilot"));

    hands.Unlock();
    // The second call checks that unlocking an already unlocked skin changes nothing.
    hands.Unlock();
    EXPECT_TRUE(vantrel::SaveManager::Load<bool>("UnlockedPilot", false));
    EXPECT_FALSE(vantrel::SaveManager::Exists("OpenedPilot")) << "unlocking leaves the other flag alone";

    // A separate object with the same name finds the saved flag, so the state lives in the store
    // and not in the record.
    game::HandsData again;
    again.SetName("Pilot");
    again.Initialize();
    EXPECT_TRUE(again.Unlocked());

    game::HandsData renamed;
    renamed.SetName("Pilot 2");
    renamed.Initialize();
    EXPECT_FALSE(renamed.Unlocked()) << "a renamed asset reads as never saved";
}

} // namespace

namespace
{

// Blue, green and red are used for bottom, top and accent so that a single channel tells them
// apart: the gradient contains no red, so a high `x` can only be the accent.
TEST(GeneratedPictures, ShapesAreDrawnInTheAccentOverTheGradient)
{
    game::GeneratedPicture picture;
    picture.Bottom = engine::Vec4(0, 0, 1, 1);
    picture.Top = engine::Vec4(0, 1, 0, 1);
    picture.Accent = engine::Vec4(1, 0, 0, 1);
    struct Case
    {
        const char* shape;
        bool centreIsAccent;
    };
    for (const Case c : {Case{"circle", true}, Case{"star", true}, Case{"ring", false}, Case{"none", false}})
    {
        SCOPED_TRACE(c.shape);
        picture.Shape = c.shape;
        const engine::Raster raster = game::DrawPicture(picture, 64);
        ASSERT_EQ(raster.Width(), 64);
        // The centre of a 64 pixel picture is covered by the circle and the star, while the ring
        // is hollow there and "none" draws no shape.
        EXPECT_EQ(raster.At(32, 32).x > 0.9f, c.centreIsAccent);
        // Row 1 is near the bottom colour and row 62 near the top one, so rows count upwards. The
        // pixels are not quite at the ends of the gradient, hence 0.9 and not 1. Column 1 lies
        // outside the shapes.
        EXPECT_GT(raster.At(1, 1).z, 0.9f) << "the gradient starts at the bottom colour";
        EXPECT_GT(raster.At(1, 62).y, 0.9f) << "and ends at the top colour";
    }
    picture.Shape = "ring";
    // 19 pixels to the right of the centre, at column 51, the sample falls on the band of the
    // ring.
    EXPECT_GT(game::DrawPicture(picture, 64).At(32 + 19, 32).x, 0.9f) << "the ring itself";
}

} // namespace

namespace
{

using ProgressSnapshot = testsupport::GameDataTest;

// The snapshot is written by hand (it is saved every few seconds of play, and allocates nothing): byte for byte what
// the JSON library writes, escapes included, and it reads back.
TEST_F(ProgressSnapshot, IsWrittenAsTheJsonLibraryWritesIt)
{
    game::CurrentGamePlayProgress progress;
    progress.Level_number = -7;
    // Covers a quote, a backslash, short escapes, a control character without a short escape, and
    // a two-byte UTF-8 letter, which the library writes unchanged by default.
    progress.Level_name = "quote \" slash \\ line\n tab\t bell\x07 caf\xc3\xa9";
    progress.Level_count = 2147483647;
    // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
    // `int` literal.
    progress.Time = -2147483647 - 1;
    progress.Level_type = "";
    // `ordered_json` keeps the order of insertion, where plain `json` would sort the keys. The
    // assignments below must therefore follow the order in which `ToJsonText` writes its fields.
    nlohmann::ordered_json json;
    json["Level_number"] = progress.Level_number;
    json["Level_name"] = progress.Level_name;
    json["Level_count"] = progress.Level_count;
    json["Result"] = progress.Result;
    json["Time"] = progress.Time;
    json["Progress"] = progress.Progress;
    json["Continue"] = progress.Continue;
    json["Level_loop"] = progress.Level_loop;
    json["Level_type"] = progress.Level_type;
    // `dump()` without arguments gives compact text, so a single extra space in the handwritten
    // form fails here.
    EXPECT_EQ(progress.ToJsonText(), json.dump());
    const auto loaded = game::CurrentGamePlayProgress::FromJsonText(progress.ToJsonText());
    ASSERT_TRUE(loaded.has_value());
    // Reading the text back shows that the escapes are undone as well as written.
    EXPECT_EQ(loaded->Level_name, progress.Level_name);
}

TEST_F(ProgressSnapshot, RoundTripsThroughTheSaveStoreAndRefusesDamage)
{
    log.ExpectErrors();
    game::CurrentGamePlayProgress progress;
    progress.Level_number = 12;
    progress.Level_name = "level_12";
    progress.Level_count = 30;
    progress.Time = 41;
    progress.Progress = 50;
    progress.Continue = 1;
    progress.Level_loop = 1;
    progress.Level_type = "boss";
    vantrel::SaveManager::SaveRecord("CurrentGamePlayProgress", progress.ToJsonText());
    const auto text = vantrel::SaveManager::LoadRecord("CurrentGamePlayProgress");
    ASSERT_TRUE(text.has_value());
    // Position 0 makes this a check of the prefix. `Result` was never set above, so it also fixes
    // the default, "lose".
    EXPECT_EQ(text->find(R"({"Level_number":12,"Level_name":"level_12","Level_count":30,"Result":"lose")"), 0u);
    const auto loaded = game::CurrentGamePlayProgress::FromJsonText(*text);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Level_type, "boss");
    EXPECT_EQ(loaded->Time, 41);
    EXPECT_EQ(loaded->Continue, 1);

    // Three kinds of damage, each giving an empty result: valid JSON that is not an object, text
    // that does not parse, and an object that stops after its first field.
    EXPECT_FALSE(game::CurrentGamePlayProgress::FromJsonText("null").has_value());
    EXPECT_FALSE(game::CurrentGamePlayProgress::FromJsonText("{not json").has_value());
    EXPECT_FALSE(game::CurrentGamePlayProgress::FromJsonText(R"({"Level_number": 3})").has_value());
    // `Level_number` was present in the last text, so the log must name the field after it.
    EXPECT_TRUE(log.Contains("CurrentGamePlayProgress: Level_name: missing"));
}

} // namespace
