/*
 * Runs play scripts through the real executable and checks what they print: the state written by
 * each `dump`, or an error naming the line that failed. The fixture writes each script to a file
 * and starts the game on it with a fixed seed and fresh folders, which makes runs repeatable. The
 * first tests play through walking, shopping, ropes and the special skin; the later ones cover
 * scripts that fail while running, cannot be parsed or take too long. Expected line numbers count
 * from 1, so adding a line to a script shifts them.
 */
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

/// Two platforms, no enemies: the player walks from the pier onto the deck and past its last stop.
constexpr const char* WalkLocation = R"({
    "locationData": "Location Data/Port",
    "platforms": [
        {"name": "Pier", "position": [0, 0, 0], "shape": {"kind": "Port", "size": [5, 2, 6]},
         "pathPoints": [{"type": "Move", "position": [0, 0, -1]}]},
        {"name": "Deck", "position": [0, 0, 9], "shape": {"kind": "City", "size": [6, 2, 10]},
         "pathPoints": [{"type": "Jump", "position": [0, 0, -3]}, {"type": "Move", "position": [0, 0, 3]}]}
    ]
})";

// Gives each test one temporary folder and a way to run scripts in it. The counter keeps the runs
// inside that folder apart.
class PlayScriptRun : public ::testing::Test
{
protected:
    // Runs a script from a clean start: the number raised here goes into the script, save and
    // state names, so a second call with the same text does not continue the first one's save. The
    // seed stays 7, so such a pair should play out alike.
    testsupport::ProcessResult Run(const std::string& script)
    {
        const std::string file = dir / ("script-" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << script;
        return testsupport::RunGame({"--headless", "--script", file, "--seed", "7", "--save-dir",
                                     dir / ("save-" + std::to_string(runs)), "--state-dir",
                                     dir / ("state-" + std::to_string(runs))});
    }

    // Writes the walking location and returns its path for use in a script. Calling it again
    // rewrites the same file with the same content, so the path may be put into several scripts of
    // a test.
    std::string LocationFile()
    {
        const std::string file = dir / "walk.json";
        std::ofstream(file) << WalkLocation;
        return file;
    }

    testsupport::TempDir dir;
    // Counts the runs of this test. It is raised before use, so the first files are numbered 1.
    int runs = 0;
};

TEST_F(PlayScriptRun, WalksAnEnemyFreeLocationFromTheMenuToLevelCompleteTheSameWayTwice)
{
    // The script dumps three times: in the menu, half a second into play and on the complete
    // screen. The checks on the first run look for these states.
    const std::string script = "expect state Menu\n"
                               "location-file \"" +
                               LocationFile() +
                               "\"\n"
                               "dump\n"
                               "play            # presses the menu's play button\n"
                               "wait 0.5\n"
                               "dump\n"
                               "wait-until state LevelComplete 10\n"
                               "expect state LevelComplete\n"
                               "expect level 2  # the complete screen has made the next level current\n"
                               "dump\n";
    const testsupport::ProcessResult first = Run(script);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find(R"("state":"Menu")"), std::string::npos) << first.output;
    EXPECT_NE(first.output.find(R"("state":"Game","level":1,"location":0,"platform":1)"), std::string::npos)
        << first.output;
    EXPECT_NE(first.output.find(R"("state":"LevelComplete")"), std::string::npos) << first.output;
    const testsupport::ProcessResult second = Run(script);
    // The two runs use differently numbered script and save paths, so equal output means both that
    // play repeated exactly and that none of those paths are printed.
    EXPECT_EQ(second.output, first.output);
}

TEST_F(PlayScriptRun, BuysASkinInTheShopThroughItsButtonsAndThePlayerWearsIt)
{
    const std::string shop = "Game Scene/Screens/Main Menu/Shop";
    // Buys by tapping nodes on the screen, not by setting the skin directly, so the shop has to be
    // open and taking touches at each step. The waits are part of the test: the draw takes 1.75 s,
    // and the script allows 2.5 s before it taps the return button.
    const std::string script = "expect state Menu\n"
                               "money 150\n"
                               "wait 0.6  # the screens take touches half a second after the scene starts\n"
                               "dump\n"
                               "tap node \"Game Scene/Screens/Main Menu/Main Screen/Shop Button\"\n"
                               "wait 0.5\n"
                               "expect text \"" +
                               shop +
                               "/Common/Open Common Button/Price\" \"100\"\n"
                               "tap node \"" +
                               shop +
                               "/Common/Open Common Button\"\n"
                               "wait 2.5  # seven locked skins lit one after the other: 1.75 s\n"
                               "tap node \"" +
                               shop +
                               "/Return Button\"\n"
                               "wait 0.3\n"
                               "play\n"
                               "wait 1\n"
                               "dump\n";
    const testsupport::ProcessResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The state before buying: 150 money, skin 0 and its glove colour. The later dump has to
    // differ in all three.
    const std::size_t before =
        run.output.find(R"("money":150.0,"skin":0,"hands":{"mesh":"Gloves","glove":[0.255,0.85,0.85]})");
    EXPECT_NE(before, std::string::npos) << run.output;
    // Paid 100; the skin drawn with seed 7 is the second common one, whose gloves are violet.
    EXPECT_NE(run.output.find(R"("state":"Game","level":1,"location":0,"platform":1,"pathPoint":1,"enemiesAlive":1,)"
                              R"("enemiesDead":0,"bossesDead":0,"money":50.0,"skin":1,)"
                              R"("hands":{"mesh":"Gloves","glove":[0.374,0.255,0.85]})"),
              std::string::npos)
        << run.output;
    // The second run has its own save folder, so it begins with skin 0 again and has to draw the
    // same one.
    EXPECT_EQ(Run(script).output, run.output) << "the same seed draws the same skin";
}

TEST_F(PlayScriptRun, SetsTheSavedLevelAsTheDebugConsoleDoes)
{
    const testsupport::ProcessResult run = Run("level 4\nexpect state Menu\nexpect level 4\ndump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Levels count from 1 and locations from 0, so level 4 plays location 3.
    EXPECT_NE(run.output.find(R"("state":"Menu","level":4,"location":3,)"), std::string::npos) << run.output;
}

TEST_F(PlayScriptRun, PicksASpecialRopeAsTheDebugConsoleDoesUntilTheSceneReloads)
{
    // The script ends with a rope that does not exist, so exit code 1 is expected, and the four
    // dumps before it must still be printed. Setting the level reloads the scene and brings back
    // the ordinary rope, although the variable still holds 3; the second `special-rope 3` shows
    // that giving the same value again picks the rope anew.
    const testsupport::ProcessResult run = Run("special-rope 3\ndump\nspecial-rope 0\ndump\nlevel 4\ndump\n"
                                               "special-rope 3  # the value it holds: picked again\ndump\n"
                                               "special-rope 5\n");
    EXPECT_EQ(run.exitCode, 1);
    const std::string fire = R"("rope":"Ropes/Fire Rope")";
    const std::string ordinary = R"("rope":"Ropes/Rope")";
    // Each search starts just past the previous match, so the four ropes have to appear in this
    // order, not merely somewhere in the output.
    const std::size_t first = run.output.find(fire);
    const std::size_t second = run.output.find(fire, first + 1);
    const std::size_t reloaded = run.output.find(ordinary, second + 1);
    const std::size_t again = run.output.find(fire, reloaded + 1);
    EXPECT_NE(again, std::string::npos) << "fire, fire (0 changes nothing), the ordinary rope, fire: " << run.output;
    // Rope 5 is on the script's ninth line, and the message names that line.
    EXPECT_NE(run.output.find(":9: no special rope 5 (there are 4)"), std::string::npos) << run.output;
}

TEST_F(PlayScriptRun, WinsUpToTheSpecialSkinLevelTakesTheSkinAndTheRobotsWearItWhenTheWheelStops)
{
    // The enemy-free walk takes the place of level 4's own location, so the level can be won
    // without a fight. Winning it moves the game to level 5, where the script switches to the
    // shipped location, because the skin needs robots to wear it. The two dumps after taking the
    // skin come 3.4 s and 3.6 s after the press, one on each side of the moment the wheel stops.
    const std::string script = "level 4\n"
                               "location-file \"" +
                               LocationFile() +
                               "\"\n"
                               "play\n"
                               "wait-until state LevelComplete 10\n"
                               "wait 2\n"
                               "press \"Close Button\"    # the rate-us popup\n"
                               "wait 1.5\n"
                               "press \"Next Button\"\n"
                               "wait-until state Menu 10\n"
                               "expect level 5\n"
                               "location 5                # the shipped level, robots and all\n"
                               "wait 0.5\n"
                               "play                      # opens the reward panel\n"
                               "wait 0.5\n"
                               "dump\n"
                               "press \"Get Skin Button\"\n"
                               "wait 3.4\n"
                               "dump\n"
                               "wait 0.2\n"
                               "dump\n"
                               "press \"Next Button\"\n"
                               "wait 1\n"
                               "expect state Game\n"
                               "dump\n";
    const testsupport::ProcessResult run = Run(script);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines;
    std::istringstream stream(run.output);
    for (std::string line; std::getline(stream, line);)
    {
        lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 4u) << run.output;
    EXPECT_NE(lines[0].find(R"("state":"Menu","level":5)"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(R"("buttons":["Get Skin Button","No Thanks Button"],"robotSkin":"location")"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find(R"("buttons":[],"robotSkin":"location")"), std::string::npos) << "still spinning";
    // The pattern ends after "special " without a closing quote, so it accepts any special skin,
    // whichever the wheel stops on.
    EXPECT_NE(lines[2].find(R"("buttons":["Next Button"],"robotSkin":"special )"), std::string::npos) << lines[2];
    // Takes the rest of the dump from the skin onward. Looking for it in the last dump checks that
    // the robots wear the very skin that was won, without writing its name here. Whatever follows
    // the skin in the dump has to match as well.
    const std::string worn = lines[2].substr(lines[2].find("\"robotSkin\""));
    EXPECT_NE(lines[3].find(R"("state":"Game","level":5)"), std::string::npos) << lines[3];
    EXPECT_NE(lines[3].find(worn), std::string::npos) << lines[3];
}

TEST_F(PlayScriptRun, FailsOnTheLineThatDidNotHold)
{
    const testsupport::ProcessResult run = Run("wait-frames 2\n\nexpect state Game\ndump\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(":3: expected state Game, found {\"state\":\"Menu\""), std::string::npos) << run.output;

    const testsupport::ProcessResult missing = Run("press \"Nothing Here\"\n");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find(":1: no active, interactable button \"Nothing Here\""), std::string::npos)
        << missing.output;

    // The walking location has no enemies, so there is nothing to tap. Without a number, `tap
    // enemy` means enemy number 1, as the message shows.
    const testsupport::ProcessResult noRobot = Run("location-file \"" + LocationFile() + "\"\ntap enemy\n");
    EXPECT_EQ(noRobot.exitCode, 1);
    EXPECT_NE(noRobot.output.find(":2: no visible living enemy number 1 (0 visible)"), std::string::npos)
        << noRobot.output;
}

TEST_F(PlayScriptRun, RefusesAMalformedScriptNamingTheLine)
{
    struct Case
    {
        std::string script;
        std::string expected;
    };
    // Numbers must fit their range and kind in full: 1e3 is refused where a whole number is
    // wanted, 99999999999999999999 is more than 64 bits hold, and 1e39 is more than a float holds.
    // The first row has a good line before the bad one, to show that the line is counted. A rope
    // of -1 falls outside 0 to 1000, whereas the 5 in the earlier test is within it and is refused
    // because there are four ropes.
    const Case cases[] = {
        {"wait 1\njump 3\n", ":2: unknown command \"jump\""},
        {"wait soon\n", ":1: expected a number of seconds from 0 to 86400, not \"soon\""},
        {"wait inf\n", ":1: expected a number of seconds from 0 to 86400, not \"inf\""},
        {"wait nan\n", ":1: expected a number of seconds from 0 to 86400, not \"nan\""},
        {"wait -1\n", ":1: expected a number of seconds from 0 to 86400, not \"-1\""},
        {"wait-until state Game nan\n", ":1: expected a number of seconds from 0 to 86400, not \"nan\""},
        {"wait-frames 1e3\n", ":1: expected a whole number from 0 to 5184000, not \"1e3\""},
        {"tap screen 10 1e39\n", ":1: expected a pixel from -100000 to 100000, not \"1e39\""},
        {"location -2147483648\n", ":1: expected a whole number from 1 to 90, not \"-2147483648\""},
        {"location 0\n", ":1: expected a whole number from 1 to 90, not \"0\""},
        {"location 99999999999999999999\n", ":1: expected a whole number from 1 to 90"},
        {"expect state Sleeping\n", ":1: unknown game state \"Sleeping\""},
        {"tap screen 10\n", ":1: \"tap screen\" takes 2 argument(s)"},
        {"press \"Play Button\n", ":1: a quote is not closed"},
        {"tap tag Enemy 0\n", ":1: expected a whole number from 1 to 1000, not \"0\""},
        {"tap enemy two\n", ":1: expected a whole number from 1 to 1000, not \"two\""},
        {"tap enemy 1 2\n", ":1: \"tap enemy\" takes 0 to 1 argument(s)"},
        {"level 0\n", ":1: expected a whole number from 1 to 1000000, not \"0\""},
        {"special-rope -1\n", ":1: expected a whole number from 0 to 1000, not \"-1\""},
    };
    for (const Case& c : cases)
    {
        const testsupport::ProcessResult run = Run(c.script);
        // A bad script exits with 1, unlike a bad command line, which exits with 2.
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.script << " gave: " << run.output;
    }
}

TEST_F(PlayScriptRun, StopsAScriptThatRunsPastItsLimitOfRunTime)
{
    struct Case
    {
        std::string script;
        std::string failingLine;
    };
    const Case cases[] = {
        {"wait 1\nwait 86400\ndump\n", ":2: the script ran past its limit of 3 s of run time (--script-limit)"},
        {"wait-frames 5184000\n", ":1: the script ran past its limit of 3 s"},
        {"wait-until state LevelComplete 86400\n", ":1: the script ran past its limit of 3 s"},
    };
    for (const Case& c : cases)
    {
        // Builds the command itself because Run has no way to pass --script-limit. It raises the
        // same counter, so each case still gets its own script and save folder; the state folder
        // is shared.
        const std::string file = dir / ("limited-" + std::to_string(++runs) + ".txt");
        std::ofstream(file) << c.script;
        const testsupport::ProcessResult run =
            testsupport::RunGame({"--headless", "--script", file, "--script-limit", "3", "--save-dir",
                                  dir / ("save-" + std::to_string(runs)), "--state-dir", dir / "state"});
        EXPECT_EQ(run.exitCode, 1) << c.script;
        EXPECT_NE(run.output.find(c.failingLine), std::string::npos) << c.script << " gave: " << run.output;
    }
}

} // namespace
