/*
 * Stores a number outside its key's range, starts the game on that save and has a script dump the
 * state. The dump must show the default, the output must carry an error line, and the run must
 * still end with 0. Each row works in a folder of its own, so no value reaches the next.
 */
#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/save/save_store.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

TEST(SavedValues, AValueOutOfItsRangeLoadsAsItsDefaultWithAnErrorLine)
{
    struct Case
    {
        const char* key;
        double value;
        const char* dumped;
        const char* says;
    };
    // NaN needs a row of its own: it is neither below a minimum nor above a maximum, so a plain
    // pair of comparisons would let it through.
    const Case cases[] = {
        {"CurrentLevel", 0, R"("level":1,)",
         "Save key 'CurrentLevel' holds 0, outside 1 to 1000000; using the default 1"},
        {"CurrentLevel", -2147483648.0, R"("level":1,)", "Save key 'CurrentLevel' holds -2147483648"},
        {"CurrentLocationIndex", 500, R"("location":0,)", "Save key 'CurrentLocationIndex' holds 500, outside 0 to 89"},
        {"VL_CA", NAN, R"("money":0.0,)", "Save key 'VL_CA' holds nan"},
        {"VL_CA", -50, R"("money":0.0,)", "Save key 'VL_CA' holds -50"},
    };
    for (const Case& c : cases)
    {
        testsupport::TempDir dir;
        {
            // The block ends the store's life before the game opens the same folder.
            engine::SaveStore store(dir.Path() / "save");
            // The table holds doubles, but the type stored depends on the key: a float for this
            // one, a 32-bit integer for the others.
            if (std::string(c.key) == "VL_CA")
            {
                store.Save(c.key, float(c.value));
            }
            else
            {
                store.Save(c.key, std::int32_t(c.value));
            }
        }
        std::ofstream(dir / "script.txt") << "dump\n";
        const testsupport::ProcessResult run =
            testsupport::RunGame({"--headless", "--log", "--script", dir / "script.txt", "--save-dir", dir / "save",
                                  "--state-dir", dir / "state"});
        EXPECT_EQ(run.exitCode, 0) << c.key << ": " << run.output;
        EXPECT_NE(run.output.find(c.dumped), std::string::npos) << c.key << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.key << ": " << run.output;
    }
}

} // namespace
