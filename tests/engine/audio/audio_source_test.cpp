/*
 * Checks how an audio source plays one-shots and its main clip through a device, and how a device
 * is opened. Most tests write a short silent WAV, load it through the device under test, and drive
 * a source on a node. With the null device, sound time moves only when a test calls Update, so the
 * moment a clip ends can be checked exactly. The mixer test runs on SDL's dummy driver, and the
 * last test covers the fallback when no driver can be opened.
 */
#include "engine/audio/audio_source.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/mixer_audio_device.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/node.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

using namespace engine;

namespace
{

/// Writes a mono 16-bit WAV of silence lasting `seconds`.
std::filesystem::path WriteWav(const testsupport::TempDir& dir, const std::string& name, double seconds)
{
    const std::uint32_t rate = 22050;
    // The frame count is cut to a whole number before it is doubled for two-byte samples: 0.25 s
    // gives 5512 frames and 11024 bytes. The length read back is therefore slightly short, and
    // tests compare it with a tolerance.
    const std::uint32_t dataBytes = std::uint32_t(seconds * rate) * 2;
    const std::filesystem::path file = dir.Path() / (name + ".wav");
    std::ofstream out(file, std::ios::binary);
    // Both helpers write the bytes in host order, which matches WAV on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(rate);
    // Bytes per second, then bytes per frame, then bits per sample; one channel of two bytes makes
    // the first twice the rate.
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    const std::string silence(dataBytes, '\0');
    out.write(silence.data(), std::streamsize(silence.size()));
    return file;
}

/// A runtime, a source on a node, and a device made current for the test.
class AudioFixture : public ::testing::Test
{
protected:
    // Makes the device current before the source exists. The device stays owned by the test.
    void Use(AudioDevice& device)
    {
        Audio::SetDevice(&device);
        source = Node::Create("Speaker")->AddComponent<AudioSource>();
    }
    // Runs before the fixture's members are destroyed, so the runtime is torn down with no device
    // set.
    void TearDown() override { Audio::SetDevice(nullptr); }

    // Members are destroyed in reverse order, so the folder with the WAV files outlives the
    // runtime.
    testsupport::TempDir dir;
    Runtime runtime;
    AudioSource* source = nullptr;
};

TEST_F(AudioFixture, OneShotsOverlapAtTheSourceVolumeTimesTheirScaleAndEndAfterTheirLength)
{
    NullAudioDevice device;
    Use(device);
    const AudioClipPtr click = device.LoadClip(WriteWav(dir, "Click", 0.25));
    ASSERT_TRUE(click);
    EXPECT_EQ(click->Name(), "Click");
    EXPECT_NEAR(click->Length(), 0.25, 1e-3);

    source->SetVolume(0.5f);
    source->PlayOneShot(click, 1.0f);
    device.Update(0.1);
    source->PlayOneShot(click, 0.5f);
    source->PlayOneShot(nullptr, 1.0f); // an absent clip is ignored
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_FLOAT_EQ(device.Plays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(device.Plays()[1].volume, 0.25f);
    EXPECT_EQ(source->PlayingOneShotCount(), 2u); // the second did not cut the first

    source->SetVolume(1.0f); // live one-shots follow the source volume, keeping their scale
    EXPECT_EQ(device.LiveVoiceCount(), 2u);
    // By now 0.3 s have passed for the first one-shot but only 0.2 s for the second. The next 0.1
    // s takes the second past 0.25 s as well.
    device.Update(0.2); // the first has played its 0.25 s
    EXPECT_EQ(source->PlayingOneShotCount(), 1u);
    device.Update(0.1);
    EXPECT_EQ(source->PlayingOneShotCount(), 0u);
    EXPECT_FALSE(source->IsPlaying()); // one-shots are not the main sound
}

TEST_F(AudioFixture, ALoopingSourcePausesResumesStopsAndFollowsItsVolume)
{
    NullAudioDevice device;
    Use(device);
    source->SetClip(device.LoadClip(WriteWav(dir, "Music", 0.1)));
    source->SetLoop(true);
    source->SetVolume(0.25f);
    EXPECT_FALSE(source->IsPlaying()); // never plays on creation
    source->Play();
    device.Update(5.0); // far past the clip's length: it loops
    EXPECT_TRUE(source->IsPlaying());
    source->SetVolume(0.0f);
    // Plays() holds the volume a sound started with, so the later change to zero does not show
    // here.
    EXPECT_EQ(device.Plays().back().volume, 0.25f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(device.LiveVoiceCount(), 0u);

    source->Play();
    source->GetNode()->SetActive(false); // disabling stops what the source plays
    EXPECT_EQ(device.LiveVoiceCount(), 0u);
}

TEST_F(AudioFixture, AMissingFileGivesNoClipAndAnErrorNamingIt)
{
    testsupport::LogCapture log;
    NullAudioDevice device;
    Use(device);
    EXPECT_EQ(device.LoadClip(dir.Path() / "Nothing.wav"), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Nothing.wav"), std::string::npos);
}

TEST_F(AudioFixture, TheMixerDeviceOverlapsOneShotsOnTheDummyDriver)
{
    // SDL picks its audio driver from this variable when audio is opened, so it must be set before
    // Open. The dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto device = MixerAudioDevice::Open(error);
    ASSERT_TRUE(device) << error;
    Use(*device);
    const AudioClipPtr click = device->LoadClip(WriteWav(dir, "Click", 1.0));
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->Length(), 1.0, 0.01);
    source->PlayOneShot(click);
    source->PlayOneShot(click, 0.3f);
    EXPECT_EQ(source->PlayingOneShotCount(), 2u);
    // The same clip now serves as the main sound while its one-shots are still playing.
    source->SetClip(click);
    source->SetLoop(true);
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // The local device is destroyed when the body ends, before TearDown runs, so it is unset here
    // while it still exists.
    Audio::SetDevice(nullptr);
}

TEST(AudioDeviceOpening, NoSoundDeviceFallsBackToTheNullDeviceWithOneWarning)
{
    testsupport::LogCapture log;
    // An unknown driver name makes SDL fail to open audio, which forces the fallback.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const auto device = Audio::OpenDevice(true);
    // Restored at once, before any assertion can leave the test, so later tests in this process do
    // not inherit the bad name.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(device);
    EXPECT_STREQ(device->Name(), "null");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("without sound"), std::string::npos);

    log.Clear();
    EXPECT_STREQ(Audio::OpenDevice(false)->Name(), "null"); // headless: silent, and no warning
    EXPECT_TRUE(log.lines.empty());
}

} // namespace
