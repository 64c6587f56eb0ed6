/*
 * Checks the game's sound clips twice: as raw WAV files under the content root, and as the handles
 * that GameDataManager fills at launch. The first test decodes each file with a small parser,
 * measures its length, loudness, peak and edges, and gathers the samples in a set to find
 * duplicates. The second test initialises the manager afresh, then looks at the handles and the
 * captured log.
 */
#include <cmath>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using game::GameDataManager;

/// A 16-bit PCM mono WAV file's samples; empty when the file is missing or not in that form.
std::vector<std::int16_t> ReadPcm16Mono(const std::filesystem::path& file, int& sampleRate)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto u32 = [&bytes](std::size_t at)
    {
        // Builds the little-endian value from its highest byte down: the bytes 44 AC 00 00 give 0,
        // 0, 0xAC and then 0xAC44, which is 44100.
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = v << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
        return v;
    };
    const auto u16 = [&bytes](std::size_t at)
    { return std::uint16_t(std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8); };
    // The size test comes first so that the header reads after it stay in range; a missing file
    // yields no bytes and ends here too. The last condition accepts a single data chunk that ends
    // the file: 88200 data bytes need a file of 88244.
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF" || std::string(bytes.data() + 8, 8) != "WAVEfmt " ||
        u16(20) != 1 || u16(22) != 1 || u16(34) != 16 || std::string(bytes.data() + 36, 4) != "data" ||
        44 + u32(40) != bytes.size())
    {
        return {};
    }
    sampleRate = int(u32(24));
    std::vector<std::int16_t> samples(u32(40) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(u16(44 + 2 * i));
    return samples;
}

using SoundClips = testsupport::GameDataTest;

TEST_F(SoundClips, TheBuildSynthesisesEighteenDistinctAudibleClipsAtTheExactPaths)
{
    std::set<std::vector<std::int16_t>> distinct;
    for (const std::string_view path : GameDataManager::SoundPaths())
    {
        SCOPED_TRACE(std::string("\"") + std::string(path) + "\"");
        int rate = 0;
        const auto samples = ReadPcm16Mono(engine::Resources::ContentRoot() / (std::string(path) + ".wav"), rate);
        // Stops the test before the division by the sample count and the front() and back() calls,
        // which need at least one sample.
        ASSERT_FALSE(samples.empty()) << "missing or not 16-bit PCM mono";
        EXPECT_EQ(rate, 44100);
        const double seconds = double(samples.size()) / rate;
        EXPECT_TRUE(seconds >= 0.05 && seconds <= 2.0) << seconds << " s";
        double energy = 0;
        int peak = 0;
        for (std::int16_t s : samples)
        {
            // Summed as double because a third full-scale square would already overflow a 32-bit
            // int.
            energy += double(s) * s;
            // A sample of -32768 counts as 32768, so both ends of the 16-bit range fail the
            // clipping check.
            peak = std::max(peak, std::abs(int(s)));
        }
        const double rms = std::sqrt(energy / double(samples.size())) / 32767.0;
        EXPECT_GT(rms, 0.05) << "audible";
        EXPECT_LT(peak, 32767) << "no clipping";
        EXPECT_LE(std::abs(samples.front()) + std::abs(samples.back()), 200) << "starts and ends near silence";
        distinct.insert(samples);
    }
    // Clips with identical samples collapse into one entry, so a duplicate lowers the count.
    EXPECT_EQ(distinct.size(), 18u);
}

TEST_F(SoundClips, TheLaunchLoadsEveryClipWithoutAWarning)
{
    GameDataManager::ResetForTests();
    GameDataManager::Initialize();
    for (const engine::AudioClipPtr* clip :
         {&GameDataManager::BalloonAudio, &GameDataManager::ButtonAudio, &GameDataManager::FireworksAudio,
          &GameDataManager::LevelCompleteAudio, &GameDataManager::LevelFailAudio, &GameDataManager::OpenSkinAudio,
          &GameDataManager::RandomizerAudio, &GameDataManager::RobotExplosionAudio, &GameDataManager::ShootRopeAudio,
          &GameDataManager::SkinButtonAudio, &GameDataManager::LetsGoAudio, &GameDataManager::RopeConnectAudio,
          &GameDataManager::BossDamage, &GameDataManager::ElectrocutingAudio, &GameDataManager::TrampolineAudio,
          &GameDataManager::MachineGunAudio, &GameDataManager::CatapultAudio, &GameDataManager::RobotCollision})
    {
        ASSERT_TRUE(*clip);
        EXPECT_GT((*clip)->Length(), 0.05) << (*clip)->Name();
    }
    EXPECT_EQ(GameDataManager::LetsGoAudio->Name(), "KX_Lets_Go ");
    EXPECT_FALSE(log.Contains("Sound clips missing"));
    GameDataManager::ResetForTests();
}

} // namespace
