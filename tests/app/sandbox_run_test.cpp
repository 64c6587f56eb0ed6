/*
 * Runs the sandbox scene as a separate process and judges it from outside, one test by the
 * screenshot it writes, the other by its log and exit code. The picture test averages colours over
 * regions given in screen fractions and holds them to loose bounds, so small differences in
 * rendering do not fail it. The tap test feeds the game a script and tells the clicks apart by the
 * number in the log line.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/render/raster.h"
#include "tests/app/game_process.h"
#include "tests/support/temp_dir.h"

namespace
{

using testsupport::ProcessResult;
using testsupport::RunGame;

struct RegionStats
{
    // Averaged for each colour channel on its own, so that x against z compares red with blue.
    engine::Vec3 mean{0.0f};
    float spread = 0; // standard deviation of the brightness
};

/// Statistics of a region given in screen fractions from the top left, as one looks at the picture.
RegionStats Region(const engine::Raster& image, float left, float top, float right, float bottom)
{
    RegionStats stats;
    double sum = 0;
    double sumSquares = 0;
    int count = 0;
    // Raster rows count up from the bottom, so the fractions are turned over. With a height of
    // 960, top 0.25 and bottom 0.28 cover rows 691 up to, but not including, 720.
    for (int y = int((1 - bottom) * float(image.Height())); y < int((1 - top) * float(image.Height())); ++y)
    {
        for (int x = int(left * float(image.Width())); x < int(right * float(image.Width())); ++x)
        {
            const engine::Vec3 c(image.At(x, y));
            stats.mean += c;
            const double brightness = (c.x + c.y + c.z) / 3.0;
            sum += brightness;
            sumSquares += brightness * brightness;
            ++count;
        }
    }
    // Both divisions by the count need a region that covers at least one pixel.
    stats.mean /= float(count);
    const double m = sum / count;
    // The mean of the squares less the square of the mean: brightnesses 0 and 1 give 0.5 - 0.25 =
    // 0.25, a spread of 0.5. In an even region rounding can take the difference just below zero,
    // and the max keeps the root from becoming NaN.
    stats.spread = float(std::sqrt(std::max(0.0, sumSquares / count - m * m)));
    return stats;
}

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SandboxRun, AnOffscreenScreenshotShowsSkyFloorAndWidgets)
{
    testsupport::TempDir dir;
    const std::string shot = dir / "sandbox.png";
    const ProcessResult run = RunGame(
        {"--sandbox", "--screenshot", shot, "--at", "1", "--save-dir", dir / "saves", "--state-dir", dir / "state"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto image = engine::Raster::LoadPng(shot);
    ASSERT_TRUE(image) << image.Error();
    EXPECT_EQ(image->Width(), 540);
    EXPECT_EQ(image->Height(), 960);

    const RegionStats whole = Region(*image, 0, 0, 1, 1);
    EXPECT_GT(whole.spread, 0.1f) << "not a blank picture";
    // Sky between the panel and the far blocks: bright, blue at least as strong as red.
    const RegionStats sky = Region(*image, 0.0f, 0.25f, 0.2f, 0.28f);
    EXPECT_GT(sky.mean.z, 0.7f);
    EXPECT_GE(sky.mean.z, sky.mean.x);
    // Floor in front of the posts: grey tiles lit from above (no colour cast, a checker's contrast; the
    // white tiles reach full brightness).
    const RegionStats floor = Region(*image, 0.0f, 0.78f, 1.0f, 0.86f);
    EXPECT_GT(floor.mean.x, 0.25f);
    EXPECT_LT(floor.mean.x, 0.96f);
    EXPECT_LT(std::abs(floor.mean.x - floor.mean.z), 0.1f);
    EXPECT_GT(floor.spread, 0.02f);
    // The panel: dark blue, translucent over the scene.
    const RegionStats panel = Region(*image, 0.1f, 0.19f, 0.9f, 0.22f);
    EXPECT_LT(panel.mean.x, 0.4f);
    EXPECT_GT(panel.mean.z, panel.mean.x);
    // The button: orange.
    const RegionStats button = Region(*image, 0.3f, 0.9f, 0.34f, 0.95f);
    EXPECT_GT(button.mean.x, 0.85f);
    EXPECT_LT(button.mean.z, 0.3f);
    EXPECT_LE(std::filesystem::file_size(shot), 200u * 1024u);
}

TEST(SandboxRun, AScriptedTapOnTheButtonClicksItInAHeadlessRun)
{
    testsupport::TempDir dir;
    {
        // The inner block closes the stream, so the whole script is on disk before the game opens
        // it.
        std::ofstream script(dir / "taps.txt");
        // A tap's y counts up from the bottom edge: 70 lies between 48 and 96, the heights of the
        // button region sampled in the screenshot test.
        script << "# the burst button sits at the bottom centre of the 540x960 screen\n"
                  "wait 0.5\n"
                  "tap screen 270 70\n"
                  "wait 0.2\n"
                  "tap screen 270 600   # on the floor: a burst, no click\n";
    }
    const ProcessResult run = RunGame({"--headless", "--sandbox", "--script", dir / "taps.txt", "--frames", "60",
                                       "--save-dir", dir / "saves", "--state-dir", dir / "state"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string log = ReadAll(dir.Path() / "state" / "tetherfall.log");
    EXPECT_NE(log.find("burst button clicked (1)"), std::string::npos) << log;
    // Clicks are numbered in the log, so the absence of a second one shows that the tap higher up
    // missed the button.
    EXPECT_EQ(log.find("burst button clicked (2)"), std::string::npos) << log;

    // No frame count is passed: the run has to end by itself, with code 1, on the script it cannot
    // read.
    const ProcessResult missing = RunGame({"--headless", "--sandbox", "--script", dir / "none.txt", "--save-dir",
                                           dir / "saves", "--state-dir", dir / "state"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("none.txt: cannot be read"), std::string::npos) << missing.output;
}

} // namespace
